#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "models/TasksFacadeFixture.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/display/StageDriver.h"
#include "platform/display/TextField.h"
#include "platform/media/RecordingSoundBackend.h"
#include "platform/media/Sounds.h"
#include "platform/tween/TweenEngine.h"
#include "support/FakePageShell.h"

namespace testtasks {

// A page shell whose menu layer is on the test's stage and whose retry
// dialog is a stored function the test runs as the tap would.
class MenuLayerShell : public testsupport::FakePageShell {
 public:
  std::shared_ptr<platform::Sprite> menu = std::make_shared<platform::Sprite>();
  std::vector<std::function<void()>> retries;

  MenuLayerShell() { menu->setName("menu_layer"); }
  platform::DisplayObjectContainer& menuLayer() override { return *menu; }
  void loadingOut(std::function<void()> retry) override {
    calls.push_back("loadingOut");
    retries.push_back(std::move(retry));
  }
  // Taps the last retry dialog.
  bool tapRetry() {
    if (retries.empty()) return false;
    auto r = std::move(retries.back());
    retries.pop_back();
    if (r) r();
    return true;
  }
};

// The tasks facade with a stage, tweens, recorded sounds and the shell's
// menu layer, and a driver that plays a pipeline run to its end the way a
// player would: closing each sheet and tapping away each reward message.
class TaskPipelineFixture : public TasksFacadeFixture {
 protected:
  std::shared_ptr<platform::Stage> stage = std::make_shared<platform::Stage>();
  platform::StageDriver driver{*stage, loop};
  platform::TweenEngine tweens{loop};
  platform::RecordingSoundBackend sounds;
  platform::Sounds::Scope soundScope{sounds};
  MenuLayerShell shell;
  // The title of every sheet opened, in order.
  std::vector<std::string> sheetTitles;

  void SetUp() override {
    TasksFacadeFixture::SetUp();
    sheetTitles.clear();
    shell.calls.clear();
    shell.retries.clear();
    shell.menu->removeChildren();
    stage->addChild(shell.menu);
  }

  // The sheet on the menu layer, or null.
  std::shared_ptr<platform::DisplayObjectContainer> sheet() const {
    return std::dynamic_pointer_cast<platform::DisplayObjectContainer>(shell.menu->getChildByName("strategyTaskMc"));
  }

  // Plays the run until `p` settles (or the step bound runs out), moving
  // real I/O and the manual clock by turns. With `retryFailures` every retry
  // dialog is tapped as it opens.
  template <class T>
  bool play(const platform::Promise<T>& p, bool retryFailures = false, int steps = 600) {
    std::shared_ptr<platform::DisplayObjectContainer> seen;
    for (int i = 0; i < steps && p.isPending(); ++i) {
      loop.runUntil([&] { return !p.isPending(); }, 20);
      loop.advance(100);
      if (retryFailures) shell.tapRetry();
      auto s = sheet();
      if (s && s != seen) {
        seen = s;
        sheetTitles.push_back(
            std::dynamic_pointer_cast<platform::TextField>(s->findChild("ts.title"))->text());
      }
      if (!s) continue;
      try {
        driver.tap("menu_layer.strategyTaskMc.ts.clBtn");
      } catch (const platform::Error&) {
        driver.tapAt(320, 480);  // a reward message covers the sheet
      }
    }
    return !p.isPending();
  }
};

}  // namespace testtasks
