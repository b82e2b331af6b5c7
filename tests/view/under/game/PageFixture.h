#pragma once

#include <memory>
#include <string>

#include "models/TempStore.h"
#include "models/io/JobManager.h"
#include "models/io/RESTClient.h"
#include "platform/core/Value.h"
#include "platform/display/Library.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/StageDriver.h"
#include "platform/display/TextField.h"
#include "platform/tween/TweenEngine.h"
#include "models/TasksFacadeFixture.h"
#include "support/DisplaySearch.h"
#include "support/FakePageShell.h"

namespace testgame {

// A page of the game tab on a bare stage: the facade over the bundled
// catalogue, a recording shell whose menu layer lies above the page, and
// the driver on the manual clock.
class PageFixture : public testtasks::TasksFacadeFixture {
 protected:
  void SetUp() override {
    TasksFacadeFixture::SetUp();
    stage->addChild(shell.menu);
  }
  void TearDown() override {
    if (page) {
      page->endVisit();
      page->closeContents();
    }
    page.reset();
    qwd::TempStore::resetClassState();
    TasksFacadeFixture::TearDown();
  }

  // Makes the page of class T on its clip, with `params` as the page
  // parameters, and runs its opening steps.
  template <class T>
  T& open(const std::string& clipName, const platform::Record& params = {}) {
    qwd::TempStore::setParamsForNextPage(params);
    return openOnHandedParams<T>(clipName);
  }
  // The same with the page parameters the test has handed on itself (typed
  // ones, say).
  template <class T>
  T& openOnHandedParams(const std::string& clipName) {
    clip = platform::Library::instance().createAs<platform::MovieClip>(clipName);
    clip->setName(clipName);
    stage->addChildAt(clip, 0);
    auto made = std::make_unique<T>(clip, facade.get(), shell);
    T& ref = *made;
    page = std::move(made);
    if (page->hasOpenContents()) page->openContents();
    if (page->hasDataLoading()) page->dataLoading();
    return ref;
  }

  // The first object named `name` below `root`, depth first.
  static std::shared_ptr<platform::DisplayObject> named(const platform::DisplayObjectContainer& root,
                                                        const std::string& name) {
    return testsupport::findNamed(root, name);
  }
  static bool shows(const platform::DisplayObject& root, const std::string& text) { return testsupport::showsText(root, text); }
  // The box of the open dialog below `root` (the container holding `tbox`).
  static std::shared_ptr<platform::DisplayObjectContainer> dialogBox(const platform::DisplayObjectContainer& root) {
    return testsupport::dialogBox(root);
  }
  void tapOn(const std::shared_ptr<platform::DisplayObject>& o) {
    ASSERT_TRUE(o);
    const auto r = o->getBounds(stage.get());
    driver.tapAt(r.x + r.width / 2, r.y + r.height / 2);
  }
  // Taps a button of the dialog open on `root`.
  void tapDialog(const platform::DisplayObjectContainer& root, const std::string& btn) {
    auto box = dialogBox(root);
    ASSERT_TRUE(box) << "no dialog open";
    tapOn(box->findChild(btn));
  }
  // Lets the clock run until `done` holds, or fails after `ms`.
  template <class F>
  bool until(F done, int64_t ms = 10000) {
    return loop.runUntil(
        [&] {
          driver.advance(10);
          return done();
        },
        ms);
  }
  // Whether no game-server request is running or waiting in the queue.
  static bool requestsIdle() {
    const auto& jobs = qwd::RESTClient::jobManager();
    return !jobs.isRunning() && jobs.waiting() == 0;
  }
  size_t callsTo(const std::string& path) {
    size_t n = 0;
    for (const auto& c : server->calls()) n += c.path == path;
    return n;
  }

  platform::TweenEngine tweens{loop};
  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>();
  platform::StageDriver driver{*stage, loop};
  testsupport::FakePageShell shell;
  std::shared_ptr<platform::MovieClip> clip;
  std::unique_ptr<qwd::PageController> page;
};

}  // namespace testgame
