#pragma once

#include <memory>
#include <string>

#include "movies/movieTimelines.h"
#include "platform/display/MovieClip.h"
#include "platform/tween/TweenEngine.h"
#include "support/StageFixture.h"
#include "view/under/tutorial/TutorialClasses.h"
#include "view/under/tutorial/display/GotoButton.h"
#include "view/under/tutorial/display/TextBoxBase.h"
#include "view/under/tutorial/util/CommentTicker.h"

namespace testtutorial {

// The bundled library with the tutorial's and the movies' classes bound, a
// stage and its driver on the manual clock.
class TutorialLibraryTest : public testsupport::StageFixture {
 protected:
  void SetUp() override {
    library.loadDirectory(assetsDir() + "/library");
    qwd::TutorialClasses::bindAll(library);
    qwd::movieTimelines::bindAll(library);
  }
  void TearDown() override { qwd::CommentTicker::resetClassState(); }

  platform::TweenEngine tweens{loop};

  template <class T = platform::MovieClip>
  std::shared_ptr<T> place(const std::string& symbol, const std::string& name) {
    auto o = library.createAs<T>(symbol);
    o->setName(name);
    stage->addChild(o);
    return o;
  }
  // Taps the centre of an object, as a finger does.
  void tapOn(const platform::DisplayObject& o) {
    const platform::Rect r = o.getBounds(stage.get());
    driver.tapAt(r.x + r.width / 2, r.y + r.height / 2);
  }
  // Taps the topmost talk box or goto button holding the stopped scene;
  // false when none holds it.
  bool tapWhatHolds(platform::MovieClip& scene) {
    const auto& children = scene.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
      if (auto* box = dynamic_cast<qwd::TextBoxBase*>(it->get())) {
        auto btn = box->getChildByName("btn");
        tapOn(btn ? *btn : **it);
        return true;
      }
      if (dynamic_cast<qwd::GotoButton*>(it->get())) {
        tapOn(**it);
        return true;
      }
    }
    return false;
  }
};

}  // namespace testtutorial
