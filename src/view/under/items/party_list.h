#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "models/app/CardOwnedObject.h"
#include "platform/display/DisplayObjectContainer.h"
#include "view/setup/PageController.h"

namespace platform {
class Shape;
}

namespace qwd {

class cardImgController;
class commentUtil;
class convertBmp;
class slideBar;
class soundUtil;

// Page ("item", 1), the parties, on the clip `partyList`: the player's teams
// one at a time in a carousel, each with its members' levels, costs and
// pictures, its cost against the capacity, its totals and its leader's
// bonus. The player makes the shown team the main team, clears a team down
// to its leader, or taps one of the six slots to fill it through the card
// picker. Going back sends "team/setMain" only for a team the player chose
// with the select button whose choice did not reach the server; a team
// merely swiped into view is not made the main team.
class party_list final : public PageController {
 public:
  static constexpr const char* TITLE = "部隊編成";
  static constexpr const char* ASK_MAIN = "この部隊を主力部隊として選択しますか?";
  static constexpr const char* ASK_RESET = "このチームを<br>リセットしますか？";
  static constexpr double kCardGap = 15;

  party_list(Clip clip, dataController* facade, PageShell& game);
  ~party_list() override;

  bool hasOpenContents() const override { return true; }
  void openContents() override;
  void closeContents() override;

  static std::span<const SymbolUse> symbolUses();

  // For those who look.
  bool ready() const { return built_; }
  double shownTeam() const { return shown_; }
  const std::vector<std::shared_ptr<platform::DisplayObjectContainer>>& cards() const { return cards_; }
  slideBar* carousel() const { return slide_.get(); }
  commentUtil* dialog() const { return comment_.get(); }
  const std::shared_ptr<platform::DisplayObject>& banner() const { return banner_; }

 private:
  void build(std::vector<std::vector<CardOwnedObject>> teams);
  void fillCard(size_t team);
  void clearSlots(size_t team, size_t from);
  void markMain(double main);
  void moved(double page);
  void askMain();
  void setMain(double team, bool leave);
  void askReset();
  void breakup(size_t team);
  void openSlot(size_t slot);
  void back();
  void showLeaderBanner();

  std::unique_ptr<soundUtil> sound_;
  std::unique_ptr<commentUtil> comment_;
  std::unique_ptr<cardImgController> pictures_;
  std::unique_ptr<slideBar> slide_;
  std::vector<std::vector<CardOwnedObject>> teams_;
  std::vector<std::shared_ptr<platform::DisplayObjectContainer>> cards_;
  // Per team and slot: the holder of the member's picture.
  std::vector<std::vector<std::shared_ptr<platform::DisplayObjectContainer>>> holders_;
  std::shared_ptr<platform::DisplayObject> banner_;
  std::unique_ptr<convertBmp> bannerPicture_;
  std::shared_ptr<platform::Shape> mask_;
  double shown_ = 0;
  // The team chosen with the select button whose "team/setMain" has not
  // gone through.
  std::optional<double> chosen_;
  bool built_ = false;
};

}  // namespace qwd
