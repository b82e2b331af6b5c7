#pragma once

#include <functional>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/Library.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "view/setup/PageController.h"
#include "view/setup/Pages.h"

namespace qwd {

class dataController;
class pageChanger;

// The page registry: every screen by page address (category, num), with its
// page clip (a library symbol made once, when the registry is made, and
// reused on every visit) and its page-controller class (constructed anew on
// every visit, see PageController). The rows come from the lists in Pages.h,
// which also names every address (`Pages::game_city_battle`).
class contentsSetUp {
 public:
  using Clip = std::shared_ptr<platform::MovieClip>;
  using Factory = std::unique_ptr<PageController> (*)(Clip, dataController*, PageShell&);

  // One row of a category's table.
  struct Entry {
    std::string_view clip;
    Factory controller;
    // The symbols and children the controller class reads.
    std::span<const SymbolUse> (*uses)();
    // The controller class's name, as `Pages` names the row.
    std::string_view page;
  };

  // Creates the page clips of all seven tables, in table order, from the
  // symbol library. A clip the library lacks is logged as an error and
  // stands as an empty clip of that name, so its page still opens.
  contentsSetUp(PageShell& shell, pageChanger& changer, dataController* facade,
                const platform::Library& library = platform::Library::instance());
  ~contentsSetUp();
  contentsSetUp(const contentsSetUp&) = delete;
  contentsSetUp& operator=(const contentsSetUp&) = delete;

  // The seven categories in table order.
  static const std::vector<std::string_view>& categories();
  // The table of a category; empty for an unknown one.
  static std::span<const Entry> table(std::string_view category);
  // Whether (category, num) names a page: a known category and a whole num
  // inside its table.
  static bool has(std::string_view category, double num);
  // Every page clip name, in table order.
  static std::vector<std::string_view> clipNames();
  // The symbol tables of every page class, in table order.
  static std::vector<SymbolUse> symbolUses();

  // Keeps the facade and the layer, then sets up the page: the clip of the
  // address becomes `contents`, a new controller of its class, constructed
  // with (clip, facade, shell), becomes `clc`, and the clip is added to the
  // layer. The address must be one that `has` accepts (throws otherwise).
  void addContents(dataController* facade, platform::Sprite& layer, double num, std::string_view category);
  // Runs `openContents` of the current controller when it has one; otherwise
  // writes the debug line "openContentsは存在しない".
  void openCheck();
  // Runs `dataLoading` of whatever controller is current when called, when
  // it has one.
  void dataLoad();
  // The current controller's leaving step, bound to that controller (kept
  // alive by the operation), not called: it ends the controller's scope and
  // then runs its `closeContents`. Empty before the first page.
  std::function<void()> closeContents();

  // The current page controller (null before the first page) and its clip.
  PageController* clc() const { return clc_.get(); }
  const Clip& contents() const { return contents_; }
  // The clip of an address; null when `has` refuses it.
  Clip clipAt(std::string_view category, double num) const;

  // Replaces the controller class of one address for the registries made
  // from now on (tests that watch the steps); null restores the table's.
  static void setControllerFactory(std::string_view category, int num, Factory factory);
  static void setControllerFactory(PageAddress page, Factory factory) {
    setControllerFactory(page.category, page.num, factory);
  }

 private:
  PageShell& shell_;
  [[maybe_unused]] pageChanger& changer_;
  dataController* facade_;
  std::map<std::string, std::vector<Clip>, std::less<>> clips_;
  std::shared_ptr<PageController> clc_;
  Clip contents_;
  double contents_num = -1;
  platform::Sprite* layer_ = nullptr;
};

}  // namespace qwd
