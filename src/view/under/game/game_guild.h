#pragma once

#include <memory>
#include <vector>

#include "view/setup/PageController.h"
#include "view/under/game/placeScene.h"

namespace qwd {

// Page ("game", 18), the thieves' guild room, on the clip `gameGuildPage`:
// the guild's picture and heading, one button per item category that has
// trades (in category order) opening the trade list ("game", 19) for that
// category, and `basecamp`, which asks before it goes back to the base camp
// ("game", 3). The place menu shows the base camp marked, and the guild's
// scene event plays in the room.
class game_guild final : public PageController {
 public:
  static constexpr const char* TITLE = "盗賊ギルド";
  static constexpr const char* BACK_QUESTION = "拠点に戻りますか？";
  static constexpr double kButtonsX = 30, kButtonsTop = 210, kButtonGap = 5;

  game_guild(Clip clip, dataController* facade, PageShell& game);
  ~game_guild() override;

  bool hasOpenContents() const override { return true; }
  void openContents() override;
  // Removes the picture, heading and buttons and closes the dialog.
  void closeContents() override;

  static std::span<const SymbolUse> symbolUses();

  const std::vector<std::shared_ptr<platform::DisplayObjectContainer>>& buttons() const { return buttons_; }

 private:
  void askBack();

  placeScene scene_;
  std::shared_ptr<platform::DisplayObject> heading_;
  std::vector<std::shared_ptr<platform::DisplayObjectContainer>> buttons_;
};

}  // namespace qwd
