#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "cevent/endMcEvent.h"
#include "movies/movieTimelines.h"
#include "platform/core/Subscription.h"
#include "platform/display/MovieClip.h"
#include "platform/media/RecordingSoundBackend.h"
#include "platform/media/Sounds.h"
#include "support/StageFixture.h"
#include "support/AssetsDir.h"

namespace testsupport {

// The bundled library with the movies' timeline classes, a stage on the
// manual clock and a recording sound output. `host` plays a movie as its
// hosts do: added to the stage, watched by an endMcEvent, played from "start".
class MovieFixture : public StageFixture {
 protected:
  platform::RecordingSoundBackend sounds;
  platform::Sounds::Scope soundScope{sounds};
  qwd::endMcEvent watcher;
  int completions = 0;
  platform::Subscription completed =
      watcher.addEventListener(qwd::AnimationEvent::ANIMATION_COMPLETE,
                               [this](platform::Event&) { ++completions; });

  void SetUp() override {
    library.loadDirectory(qwd::test::assetsDir() / "library");
    qwd::movieTimelines::bindAll(library);
  }

  template <class T>
  std::shared_ptr<T> make(std::string_view name) {
    auto mc = library.createAs<T>(name);
    mc->setName("movie");
    return mc;
  }
  // Adds `mc` to the stage, watches it and plays it from "start".
  void host(const std::shared_ptr<platform::MovieClip>& mc) {
    stage->addChild(mc);
    watcher.setMc(mc);
    mc->gotoAndPlay("start");
  }
  // Steps frame ticks until `mc` stands on `frame` (at most `limit` ticks).
  void stepTo(platform::MovieClip& mc, int frame, int limit = 2000) {
    for (int i = 0; i < limit && mc.currentFrame() != frame; ++i) loop.stepFrames(1);
    ASSERT_EQ(mc.currentFrame(), frame);
  }
};

}  // namespace testsupport
