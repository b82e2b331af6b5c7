#pragma once

#include <memory>
#include <optional>
#include <span>

#include "models/app/PartyObject.h"
#include "platform/core/Value.h"
#include "view/setup/PageController.h"

namespace qwd {

class commentUtil;
class profileCard;

// Page ("game", 9), another player's profile, on the clip `gameDetailProf`:
// the player met in the bar's list or the ranking (page parameters
// `select_item_id` and `setting`, the party object in
// `TempStore::selectedPlayer`), with one action, asking him for friendship
// under the request rules, written on the compose page. Leaving hands the
// parameters back, so the list or the ranking finds its state again.
class game_detail_prof final : public PageController {
 public:
  static constexpr const char* LOADING_TITLE = "詳細";
  static constexpr double COMMENT_Y = 785;

  game_detail_prof(Clip clip, dataController* facade, PageShell& game);
  ~game_detail_prof() override;

  bool hasOpenContents() const override { return true; }
  void openContents() override;
  void closeContents() override;

  static std::span<const SymbolUse> symbolUses();

  bool ready() const { return ready_; }
  const profileCard* card() const { return card_.get(); }

 private:
  void shown(const PartyObject& party);
  void request();
  void handBack();

  std::unique_ptr<commentUtil> comment_;
  std::unique_ptr<profileCard> card_;
  platform::Record params_;
  std::optional<PartyObject> party_;
  bool ready_ = false;
};

}  // namespace qwd
