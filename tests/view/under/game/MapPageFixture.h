#pragma once

#include <memory>
#include <string>

#include "platform/display/Library.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/StageDriver.h"
#include "platform/display/TextField.h"
#include "platform/media/RecordingSoundBackend.h"
#include "platform/media/Sounds.h"
#include "platform/tween/TweenEngine.h"
#include "support/FakePageShell.h"
#include "view/under/game/game_map.h"
#include "view/under/game/slideMap.h"

namespace testgame {

// The area map page on a bare stage and the manual clock, with the sounds
// recorded and a recording shell, over the facade fixture `Facade` (offline
// or against the game-server stand-in). A test puts the page's clip on the
// stage, signs in and opens the page in its own way.
template <class Facade>
class MapPageFixture : public Facade {
 protected:
  // Makes the page's clip and puts it on the stage, named `name` when one
  // is given.
  void putClip(const std::string& name = "") {
    clip = platform::Library::instance().createAs<platform::MovieClip>("gameMapPage");
    if (!name.empty()) clip->setName(name);
    stage->addChild(clip);
  }
  // The page's route navigator.
  qwd::slideMap& nav() { return *page->navigator(); }
  // Taps the middle of `o` and lets a frame pass.
  void tapOn(const std::shared_ptr<platform::DisplayObject>& o) {
    const platform::Rect r = o->getBounds(stage.get());
    driver.tapAt(r.x + r.width / 2, r.y + r.height / 2);
    driver.advance(100);
  }

  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>();
  platform::StageDriver driver{*stage, this->loop};
  platform::TweenEngine tweens{this->loop};
  platform::RecordingSoundBackend sounds;
  platform::Sounds::Scope soundScope{sounds};
  testsupport::FakePageShell shell;
  std::shared_ptr<platform::MovieClip> clip;
  std::unique_ptr<qwd::game_map> page;
};

}  // namespace testgame
