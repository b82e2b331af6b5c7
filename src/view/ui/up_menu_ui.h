#pragma once

#include <memory>

#include "models/dynamics/Me.h"
#include "platform/core/CallbackScope.h"
#include "platform/core/Promise.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/EventDispatcher.h"
#include "view/setup/SymbolUse.h"
#include "utils/stTimer.h"

namespace qwd {

class GameShell;
class MenuFacade;
class soundUtil;
class socialPost;

// The top menu bar: the player's nickname, level, money, magic stones,
// experience and current chapter, the stamina gauge (its stTimer), the
// chapter window behind the chapter star and the social box on the shell's
// social layer; and the magic-stone refill of stamina that other screens
// call. It follows the player as an observer. Callbacks of its requests and
// tweens reach it weakly and do nothing once it has gone.
class up_menu_ui : public MeObserver, public std::enable_shared_from_this<up_menu_ui> {
 public:
  // The full width in px of the experience bar and of the stamina bar.
  static constexpr double BAR_WIDTH_MAX = 300;
  static constexpr double SNS_CLOSED_X = 582;
  static constexpr double SNS_OPEN_X = 400;

  // Makes its sound player and stamina timer, attaches itself to the
  // player, runs `update`, builds the social box and binds the chapter star.
  static std::shared_ptr<up_menu_ui> create(std::shared_ptr<platform::DisplayObjectContainer> clip,
                                            MenuFacade* facade, GameShell* game);
  // As above with the stamina timer's period given.
  static std::shared_ptr<up_menu_ui> create(std::shared_ptr<platform::DisplayObjectContainer> clip,
                                            MenuFacade* facade, GameShell* game, double staminaPeriodMs);
  ~up_menu_ui() override;

  // Shows the player's standing.
  void update() override;

  // The magic-stone refill: with no stones or a full stamina bar it resolves
  // at once and does nothing. Otherwise the stamina timer pauses, one stone
  // buys full stamina; on success "potion_se" plays, the bar widens to 300 px
  // in 1 s and then the timer runs again and the promise resolves; on
  // failure the timer runs again, the retry dialog opens and its tap rejects
  // the promise (an Error with a null detail).
  platform::Promise<void> stoneUsed();

  // The top menu bar's children, the chapter window and the social box.
  static std::span<const SymbolUse> symbolUses();

  std::shared_ptr<stTimer> st_timer;
  const double bar_width = BAR_WIDTH_MAX;
  // The chapter window while it is open, or null.
  const std::shared_ptr<platform::DisplayObjectContainer>& chapterWindow() const { return window_; }
  const std::shared_ptr<platform::DisplayObjectContainer>& snsBox() const { return sns_; }
  socialPost* poster() const { return poster_.get(); }

  up_menu_ui(std::shared_ptr<platform::DisplayObjectContainer> clip, MenuFacade* facade, GameShell* game);

 private:
  void bindStar();
  void openChapterWindow();
  void closeChapterWindow();
  void buildSocialBox();

  std::shared_ptr<platform::DisplayObjectContainer> clip_;
  MenuFacade* facade_;
  GameShell* game_;
  std::shared_ptr<soundUtil> sound_;
  std::shared_ptr<platform::DisplayObjectContainer> window_;
  std::shared_ptr<platform::DisplayObjectContainer> sns_;
  platform::Subscription starHandler_;
  platform::Subscription windowClose_;
  platform::Subscription snsHandler_;
  // The social poster of the box's Facebook and Twitter buttons, for the whole run.
  std::unique_ptr<socialPost> poster_;
  platform::Subscription fbHandler_;
  platform::Subscription twitterHandler_;
  // The refill's and the chapter window's continuations and tweens.
  platform::CallbackScope scope_;
};

}  // namespace qwd
