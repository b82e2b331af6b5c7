#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "models/app/PartyObject.h"
#include "platform/core/Promise.h"
#include "platform/display/DisplayObjectContainer.h"
#include "utils/pagedRows.h"
#include "utils/sortMemory.h"
#include "view/setup/PageController.h"

namespace qwd {

class cardImgController;

// What the lists of players share (the friend list, the players in the
// bar): rows of `friend_list_btn` with the leader's picture, a page at a
// time through pagedList, seven orders in the sort popup kept under the
// list's context. A subclass says where the rows come from, how big a page
// is, what a tap on a row does and where back leads. Nothing reacts before
// the list has loaded; a failed load is the subclass's to handle.
class playerListPage : public PageController {
 public:
  // The scroll area stays at y 0 (the scroller moves it from there); row k
  // of a page stands at k × the row height + 200, in a view 600 px high,
  // with the page markers below it at y 810.
  static constexpr double VIEW_TOP = 200;
  static constexpr double VIEW_HEIGHT = 600;
  static constexpr double MARKERS_Y = 810;

  playerListPage(Clip clip, dataController* facade, PageShell& game, std::string sortContext, bool favouritesFirst);
  ~playerListPage() override;

  bool hasOpenContents() const override { return true; }
  bool hasDataLoading() const override { return true; }
  void dataLoading() override;
  void closeContents() override;

  static std::span<const SymbolUse> rowUses();

  // For those who look.
  const std::vector<PartyObject>& list() const { return list_; }
  const std::string& sortParam() const { return sortParam_; }
  const std::vector<std::shared_ptr<platform::DisplayObjectContainer>>& rows() const { return paged_.rows().rows(); }
  const pagedList* paging() const { return paged_.paging(); }

 protected:
  virtual platform::Promise<std::vector<PartyObject>> fetch() = 0;
  // Rows a page (0: one page of every row).
  virtual size_t perPage() const = 0;
  virtual void rowTapped(const PartyObject& row) = 0;
  virtual void back() = 0;
  // The failed load (the default offers the retry dialog).
  virtual void loadFailed();
  // After every load, once the rows are shown.
  virtual void loaded() {}
  // The frame of a row's button.
  virtual std::string rowFrame() const { return "out"; }

  void load();

 private:
  void shown();
  void addList(size_t start, size_t end);
  void removeRows();
  void sortItemList();
  void sortChange(const std::string& key);

  sortMemory memory_;
  bool favouritesFirst_;
  std::vector<PartyObject> list_;
  std::string sortParam_;
  pagedRows paged_{scope_, clip_};
  std::unique_ptr<cardImgController> pictures_;
  bool wired_ = false;
};

}  // namespace qwd
