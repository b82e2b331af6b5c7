#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/CallbackScope.h"
#include "platform/core/Subscription.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/display/Library.h"
#include "platform/display/MovieClip.h"
#include "utils/mouseOverOut.h"
#include "utils/soundUtil.h"
#include "utils/sortMemory.h"
#include "view/setup/SymbolUse.h"

namespace qwd {

// The popup in which the player picks how a list is ordered or filtered: up
// to seven titled buttons (`btn0`..`btn6` with `title0`..`title6`), the
// current choice marked and inert, and a close button `clbtn`. It only shows
// the choices: a click on a button calls the list screen's handler for it,
// which re-sorts, keeps its choice and closes the popup with `deleteBtn`.
class sortList {
 public:
  using Handler = std::function<void(platform::Event&)>;
  static constexpr int kMaxButtons = 7;

  // The popup is added to `clip`; windows are made from `library`, which
  // must outlive this object.
  explicit sortList(std::shared_ptr<platform::DisplayObjectContainer> clip,
                    const platform::Library& library = platform::Library::instance());
  // Closes the popup (without a sound).
  ~sortList();
  sortList(const sortList&) = delete;
  sortList& operator=(const sortList&) = delete;

  // Opens the window symbol centred on the layout, closing an open popup
  // first: button i shows the set's i-th title and calls handler i, except
  // the button at `marked`, which shows its frame "select" and takes no
  // clicks (6 marks nothing when there are fewer than seven handlers).
  // Throws platform::Error, showing nothing, for an unknown symbol or set,
  // or for more handlers than the window has buttons or the set has titles.
  void addSortWindow(const std::string& symbol, std::vector<Handler> handlers, int marked = 6,
                     const std::string& titleSet = "normal");
  // The window of a list's orders: one button per key of `memory`, in its
  // order, with `current` marked. A tap stores its key in `memory`, then
  // calls `chosen` with it (guarded by `scope`), which re-orders the list and
  // closes the popup.
  using Chosen = std::function<void(const std::string& key)>;
  void addSortWindow(const std::string& symbol, const sortMemory& memory, const std::string& current,
                     const std::string& titleSet, platform::CallbackScope& scope, Chosen chosen);
  // Plays the tap sound and closes the popup (the close button's handler).
  void deleteSortPage(platform::Event* event = nullptr);
  // Closes the popup without a sound: every handler's button goes back to
  // its frame "out" and loses its handlers, and the window is removed.
  void deleteBtn();

  bool isOpen() const { return window_ != nullptr; }
  const std::shared_ptr<platform::MovieClip>& window() const { return window_; }

  // The titles of a set in button order; throws platform::Error for an
  // unknown set.
  static const std::vector<std::string>& titles(const std::string& titleSet);
  static std::vector<SymbolUse> symbolUses();

 private:
  std::shared_ptr<platform::DisplayObjectContainer> clip_;
  const platform::Library& library_;
  std::shared_ptr<platform::MovieClip> window_;
  std::vector<std::shared_ptr<platform::MovieClip>> handled_;
  std::vector<platform::Subscription> listeners_;
  mouseOverOut hover_;
  soundUtil sound_;
};

}  // namespace qwd
