#include "view/setup/PageController.h"

#include <gtest/gtest.h>

#include "platform/core/Promise.h"
#include "platform/display/Event.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenVars.h"
#include "support/ShellFixture.h"

namespace {

using platform::Event;
using testsupport::makeProbe;

// What the binding page's callbacks have done, by kind.
struct Heard {
  int listener = 0, frameScript = 0, frames = 0, interval = 0, tweenDone = 0, continuation = 0;
  friend bool operator==(const Heard&, const Heard&) = default;
};

Heard heard;
platform::Deferred<void>* reply = nullptr;
// Whether the scope had ended when `closeContents` ran, at the last close.
bool endedBeforeClose = false;

// A page that binds one of each kind through its scope and forgets them all
// in `closeContents`: its page clip is shown again on the next visit.
class BindingPage final : public qwd::PageController {
 public:
  using PageController::PageController;
  bool hasOpenContents() const override { return true; }
  void openContents() override {
    scope_.own(clip_->addEventListener("ping", [](Event&) { ++heard.listener; }));
    auto tab = qwd::Game::instance->underMenu()->childAs<platform::MovieClip>("btn5");
    scope_.own(tab->attachFrameScript("over", [] { ++heard.frameScript; }));
    scope_.own(platform::EventLoop::current().onFrame([] { ++heard.frames; }));
    scope_.setInterval(100, [] { ++heard.interval; });
    scope_.tween(*clip_, platform::TweenVars().to("rotation", 90).time(5).onComplete(scope_.guard([] {
      ++heard.tweenDone;
    })));
    reply->promise().then(scope_.guard([] { ++heard.continuation; }));
  }
  void closeContents() override { endedBeforeClose = visitEnded(); }
};

std::unique_ptr<qwd::PageController> makeBinding(qwd::PageController::Clip clip, qwd::dataController* facade,
                                                 qwd::PageShell& game) {
  return std::make_unique<BindingPage>(std::move(clip), facade, game);
}

class PageControllerTest : public testsupport::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    heard = {};
    endedBeforeClose = false;
    reply = &firstReply;
    qwd::contentsSetUp::setControllerFactory(qwd::Pages::game_city, &makeBinding);
    qwd::contentsSetUp::setControllerFactory(qwd::Pages::game_map, &makeProbe<true, true>);
  }
  void TearDown() override {
    ShellFixture::TearDown();
    reply = nullptr;
  }
  void go(qwd::PageAddress page) {
    game->autoPageChange(page);
    driver.advance(700);
    ASSERT_TRUE(game->changeLock());
  }
  // Pings the page clip and moves the shell's tab into its frame "over".
  void poke() {
    Event ping("ping");
    game->setup->clipAt("game", qwd::Pages::game_city.num)->dispatchEvent(ping);
    auto tab = game->underMenu()->childAs<platform::MovieClip>("btn5");
    tab->gotoAndStop("out");
    tab->gotoAndStop("over");
  }

  platform::Deferred<void> firstReply;
  platform::Deferred<void> secondReply;
};

TEST_F(PageControllerTest, NothingAPageBoundOutlivesItsVisit) {
  launchToTitle();
  go(qwd::Pages::game_city);
  auto clip = game->setup->contents();
  heard = {};
  poke();
  driver.advance(100);
  EXPECT_EQ(heard.listener, 1);
  EXPECT_EQ(heard.frameScript, 1);
  EXPECT_EQ(heard.interval, 1);
  EXPECT_GE(heard.frames, 3);
  EXPECT_TRUE(platform::TweenEngine::current().isTweening(*clip));

  go(qwd::Pages::game_map);
  EXPECT_TRUE(endedBeforeClose) << "the shell ends the scope before closeContents";
  EXPECT_FALSE(platform::TweenEngine::current().isTweening(*clip)) << "the page's tween ended with the visit";
  heard = {};
  poke();
  firstReply.resolve();
  driver.advance(6000);
  EXPECT_EQ(heard, Heard{}) << "a callback of the left page ran";
  EXPECT_FALSE(clip->hasEventListener("ping"));

  // The same clip on the next visit: only the new controller's bindings.
  reply = &secondReply;
  go(qwd::Pages::game_city);
  ASSERT_EQ(game->setup->contents(), clip);
  heard = {};
  poke();
  driver.advance(100);
  EXPECT_EQ(heard.listener, 1);
  EXPECT_EQ(heard.frameScript, 1);
  EXPECT_EQ(heard.interval, 1);
  secondReply.resolve();
  driver.advance(10);
  EXPECT_EQ(heard.continuation, 1);
}

}  // namespace
