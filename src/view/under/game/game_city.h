#pragma once

#include <memory>
#include <string>

#include "models/app/PlaceObject.h"
#include "models/app/SceneEventObject.h"
#include "view/setup/PageController.h"
#include "view/under/game/placeScene.h"

namespace qwd {

class TaskProcessor;
class cardImgController;
class getItemAnimation;
class memberChecker;

// Page ("game", 1), the city gate of the current town, on the clip
// `gameCityPage`: the place's city picture and name, the place menu with the
// city marked, and the scene event of the city played by the event player.
// Its handlers take the daily gift (`meetLadyOrUncle`) and the daily soldier
// (`meetSolider`, `meetRareSolider`): a dialog, then the reward's requests
// behind a transparent block layer, then the reward drop; a failed request
// shows the retry dialog, whose tap repeats the failed request exactly. The
// block layer stays up until the reward has been taken. A soldier met with a
// full card box opens the box-full dialog and does not answer again that
// visit.
class game_city final : public PageController {
 public:
  static constexpr const char* TITLE_SUFFIX = "の街";
  static constexpr const char* GOT_ITEM = "アイテムを入手した！";
  static constexpr const char* GOT_SOLDIER = "兵士が仲間になった!";
  static constexpr const char* SOLDIER_WORDS = "門の前に立つ兵士が声をかけてきた。兵士は仲間になった";
  static constexpr const char* STRONG_SOLDIER_WORDS =
      "門の前に立つたくましい兵士が声をかけてきた。兵士は仲間になった";

  game_city(Clip clip, dataController* facade, PageShell& game);
  ~game_city() override;

  bool hasOpenContents() const override { return true; }
  void openContents() override;
  void closeContents() override;

  static std::span<const SymbolUse> symbolUses();

  EventProcessor* events() const { return &scene_.events(); }
  bool blocked() const { return block_ != nullptr; }

 private:
  void meetLadyOrUncle(SceneEventObject& object);
  void meetSoldier(SceneEventObject& object, const char* words);
  void takeGift(SceneEventObject object);
  void dropGift(const SceneEventObject& object);
  void takeSoldier(SceneEventObject object);
  void dropSoldier(const CardObject& card);
  void rewardTaken(bool tasks);
  void putUpBlock();

  PlaceObject place_;
  placeScene scene_;
  std::unique_ptr<memberChecker> members_;
  std::unique_ptr<getItemAnimation> drop_;
  std::unique_ptr<cardImgController> cardPicture_;
  std::unique_ptr<TaskProcessor> tasks_;
  std::shared_ptr<platform::DisplayObject> block_;
};

}  // namespace qwd
