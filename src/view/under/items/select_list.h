#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "models/app/CardOwnedObject.h"
#include "platform/core/CallbackScope.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"
#include "utils/pagedRows.h"
#include "view/setup/PageController.h"
#include "view/under/items/pickerRules.h"

namespace platform {
}

namespace qwd {

class cardImgController;
class commentUtil;
class scrollBar;
class soundUtil;

// Page ("item", 3), the card picker, on the clip `selectList`: the cards
// that may take part in one card operation (the picker type of the page
// parameters: "party", "power", "evo", "power_list_select" or "sell"), three
// to a line and 180 to a page, each tile stopped at the state that keeps it
// from being chosen. The single-pick types hand the tapped card to the
// chosen-card summary; the multi-select types collect up to their limit and
// hand the list on. The selection is a list of card ids: paging and sorting
// keep the cards already chosen on other pages.
class select_list final : public PageController {
 public:
  static constexpr size_t kPageSize = 180;
  // The caption of `max_member`: the cards listed for the operation, over
  // the card box's size.
  static constexpr const char* COUNT_TITLE = "対象数";
  static constexpr double kTop = 225;
  static constexpr double kGap = 25;

  select_list(Clip clip, dataController* facade, PageShell& game);
  ~select_list() override;

  bool hasOpenContents() const override { return true; }
  void openContents() override;
  void closeContents() override;

  static std::span<const SymbolUse> symbolUses();

  // For those who look.
  bool ready() const { return ready_; }
  const std::string& type() const { return type_; }
  const std::vector<CardOwnedObject>& cards() const { return cards_; }
  const std::vector<std::string>& selection() const { return selection_; }
  const pagedList* paging() const { return paged_.paging(); }
  // The tile of the card with that id on the shown page, or null.
  std::shared_ptr<platform::MovieClip> tileOf(const std::string& cardOwnedID) const;
  pickerRules::State stateOf(const CardOwnedObject& card) const;
  commentUtil* dialog() const { return comment_.get(); }
  sortList* sortWindow() const { return &paged_.popup(); }

 private:
  void load();
  void built();
  void showPage(size_t start, size_t end);
  void layTiles();
  void removeTiles();
  void tapped(size_t index);
  void renumber();
  void confirm();
  void back();
  void openSort();
  void choose(const std::string& key);
  const std::string& listKey() const;

  platform::Record params_;
  std::string type_;
  const pickerRules::Mode* mode_ = nullptr;
  double partyNum_ = 0, partyBoxNum_ = 0;
  std::string target_;
  std::string key_ = "init";
  std::vector<CardOwnedObject> cards_;
  std::vector<std::string> selection_;
  std::unique_ptr<soundUtil> sound_;
  std::unique_ptr<commentUtil> comment_;
  std::unique_ptr<cardImgController> pictures_;
  std::unique_ptr<scrollBar> scroll_;
  // The paging and the order popup; the tiles are kept below, not as rows.
  pagedRows paged_{scope_, clip_};
  platform::CallbackScope pageScope_{scope_};
  // The tiles of the shown page, with the index of their card.
  std::vector<std::pair<size_t, std::shared_ptr<platform::MovieClip>>> tiles_;
  std::shared_ptr<platform::DisplayObjectContainer> layer_;
  std::shared_ptr<platform::DisplayObjectContainer> bar_;
  bool ready_ = false;
};

}  // namespace qwd
