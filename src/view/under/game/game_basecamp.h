#pragma once

#include <memory>
#include <string>
#include <vector>

#include "models/app/PartyObject.h"
#include "models/app/PlaceObject.h"
#include "view/setup/PageController.h"
#include "view/under/game/placeScene.h"

namespace qwd {

class cardImgController;

// Page ("game", 3), the base camp of the current town, on the clip
// `gameBasecampPage`: the place's base-camp picture and name, the place
// menu with the base camp marked, the scene event of the base camp, and four
// buttons: the weekly team ranking, the strategy meeting ("game", 16), the
// training ground ("game", 13) and, once the guild's story event is played,
// the guild ("game", 18), each link asking first.
//
// The ranking sends the player's team total ("users/updateTotalValueOfMainTeam")
// and loads the top three teams ("player/loadTop3Team"); a failure of either
// shows the retry dialog, whose tap starts the ranking again. Rows without a
// team stay hidden; nicknames are escaped before they go into the rows. Each
// member of a team shows his picture and level in his slot; a tap on it
// opens the card detail over the page (the bottom menu out) until its close
// button is tapped.
class game_basecamp final : public PageController {
 public:
  static constexpr const char* TITLE_SUFFIX = "の拠点";
  static constexpr const char* RANKING_TITLE = "週間部隊ランキング";
  static constexpr const char* ASK_TRAINING = "訓練場に行きますか？";
  static constexpr const char* ASK_GUILD = "ギルドに行きますか？";
  static constexpr const char* ASK_STRATEGY = "作戦会議を行いますか？";
  static constexpr int kRows = 3;
  static constexpr double kPanelWidth = 525;
  static constexpr double kPanelHeight = 693;

  game_basecamp(Clip clip, dataController* facade, PageShell& game);
  ~game_basecamp() override;

  bool hasOpenContents() const override { return true; }
  void openContents() override;
  void closeContents() override;

  static std::span<const SymbolUse> symbolUses();

  // The ranking's row i: "第" + (i + 1) + "位 " and the escaped nickname.
  static std::string rankLine(size_t i, const std::string& nickName);
  // Fills the rows `thum0` to `thum2` of a ranking popup from `teams`, in
  // order; a row without a team is hidden. Member slot j of a row (`n` + j)
  // shows the member's picture drawn to the size of its `img` and his level
  // in its `lv`; slots without a member are hidden. The first slot's `img`
  // goes to frame 4, 3 and 2 in the rows 0, 1 and 2.
  static void fillRanking(platform::DisplayObjectContainer& popup, const std::vector<PartyObject>& teams);

  const std::shared_ptr<platform::MovieClip>& rankingPopup() const { return ranking_; }
  // The open card detail's panel, or null.
  const std::shared_ptr<platform::MovieClip>& cardDetail() const { return detailPanel_; }
  EventProcessor* events() const { return &scene_.events(); }

 private:
  void showScene();
  void bindButtons();
  void startRanking();
  void showRanking(const std::vector<PartyObject>& teams);
  void closeRanking();
  void bindMembers(const std::vector<PartyObject>& teams);
  void openCardDetail(const CardOwnedObject& card);
  void composeDetail(const CardOwnedObject& card);
  void closeCardDetail(bool slideMenuIn);
  void ask(const char* question, PageAddress page, bool strategy);

  PlaceObject place_;
  placeScene scene_;
  std::shared_ptr<platform::MovieClip> ranking_;
  platform::CallbackScope rankingScope_{scope_};
  std::shared_ptr<platform::DisplayObject> detailBlock_;
  std::shared_ptr<platform::MovieClip> detailPanel_;
  std::shared_ptr<platform::MovieClip> detailComment_;
  std::unique_ptr<cardImgController> detailPicture_;
  platform::CallbackScope detailScope_{scope_};
};

}  // namespace qwd
