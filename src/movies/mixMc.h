#pragma once

#include <memory>

#include "movies/FrameAction.h"
#include "movies/SoundMovie.h"
#include "platform/core/Subscription.h"
#include "platform/core/EventLoop.h"
#include "view/setup/SymbolUse.h"

namespace qwd {

// The power-up (fusion) movie, full variant. Frame 1 waits for the host;
// "start" arms the skip control; frame 104 starts the gauge bar
// (mixGaugeBar), which consumes `repeatNum` level by level; frames "repeat"
// to 112 loop, brightening and then fading the fodder balls, while levels
// remain; "end" starts the balls' fade timer and the skill effect; the card
// shows from frame 190 and fades over frames 266 to 275; "last" stops and
// ends it. A press on `skipBtn` sends it to "last" (once).
//
// The sounds and the balls' fade timer go on after the movie has ended and
// been removed; the timer stops itself once a ball has faded out.
class mixMc : public SoundMovie {
 public:
  static constexpr int kBalls = 5;
  static constexpr int kEndFrame = 113;
  static constexpr int kFadePeriodMs = 300;
  static constexpr const char* kPowerUpSound = "power_up_se";
  static constexpr const char* kSpinSound = "spin";

  explicit mixMc(std::shared_ptr<const platform::Symbol> symbol);
  ~mixMc() override;

  // Set by the host before playing. `repeatNum`: levels gained, with the
  // tenth of the next level reached as its first decimal.
  double repeatNum = 0;
  bool skill_up = false;
  bool battle_skill_up = false;
  bool siege_skill_up = false;
  bool excellent = false;
  // The base card's level before the fusion.
  double level = 0;
  // Levels shown so far, raised by the gauge bar.
  double count = 0;
  // The fodder balls' brightness offset, 0 to 255.
  double lightness = 0;

  bool fading() const { return fade_->id != 0; }

  static std::vector<SymbolUse> symbolUses();

  // One step of the fodder balls' light-up: each ball brightens by 5 (raising
  // `lightness`, shared by the balls) until 255, then fades by 0.1.
  static void brightenBall(platform::DisplayObject& ball, double& lightness);

 protected:
  // Arms the skip control, unless it is armed or was used already.
  void armSkip();

 private:
  void waitForHost();
  void powerUpSound();
  void startGauge();
  void repeatOrEnd();
  void ballStep();
  void endGauge();
  void showCard();
  void fadeCard();
  void last();
  void movieRemoved() override;
  static const FrameAction<mixMc> kScript[];

  // The fade timer, run by the event loop and reaching only the balls, so
  // that it outlives the movie.
  struct Fade {
    platform::TimerId id = 0;
  };
  static void fadeBalls(Fade& fade, const std::vector<std::shared_ptr<platform::DisplayObject>>& balls);

  platform::Subscription skip_;
  bool skipped_ = false;
  std::shared_ptr<Fade> fade_ = std::make_shared<Fade>();
};

}  // namespace qwd
