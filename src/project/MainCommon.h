#pragma once

#include <memory>

#include "config/Settings.h"
#include "platform/core/EventLoop.h"
#include "platform/display/Sprite.h"

namespace qwd {

class Game;
class Logger;
class soundUtil;

// The root display container. Construction makes its sound player (which
// stores the sound switches where they are absent) and sets the ambient audio
// mode; the first time the root is shown, `init` runs once: the Logger, the
// checkpoint "Main.Main", the configuration from the given settings, the
// master-data pipeline's sources (RESTClient and RemoteStore), then `setupStage`. Make it with std::make_shared and add it to the stage.
class MainCommon : public platform::Sprite {
 public:
  explicit MainCommon(Settings settings = Settings::offlineDefault());
  ~MainCommon() override;

  // Runs once, when the root is first shown.
  void init();
  // Constructs the shell on the stage, adds it to the root, and plays "pose_se"
  // once (when the sound switch of effects is on).
  void setupStage();

  // The shell, null before `setupStage`.
  const std::shared_ptr<Game>& game() const { return game_; }

 private:
  Settings settings_;
  std::unique_ptr<soundUtil> sound_util;
  std::unique_ptr<Logger> logger_;
  std::shared_ptr<Game> game_;
  bool initialised_ = false;
  platform::Subscription shown_;
};

}  // namespace qwd
