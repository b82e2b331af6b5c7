#include "view/up/top_page.h"

#include <gtest/gtest.h>

#include "models/ModelManager.h"
#include "models/dynamics/Me.h"
#include "platform/display/Event.h"
#include "platform/display/TextField.h"
#include "support/FakePageShell.h"
#include "support/StageFixture.h"

namespace {

using qwd::top_page;

// The title page on a bare stage with a fake shell: no master data, no Game.
class TopPageTest : public testsupport::StageFixture {
 protected:
  void SetUp() override {
    library.loadDirectory(assetsDir() + "/library");
    clip = library.createAs<platform::MovieClip>("topPage");
    clip->setName("topPage");
    stage->addChild(clip);
    qwd::ModelManager::syncRemote = false;
  }
  void TearDown() override {
    qwd::ModelManager::syncRemote = true;
    qwd::Me::my.reset();
  }
  // One visit: a new controller opened on the same clip.
  std::unique_ptr<top_page> visit() {
    auto page = std::make_unique<top_page>(clip, nullptr, shell);
    page->openContents();
    return page;
  }
  void leave(top_page& page) {
    page.endVisit();
    page.closeContents();
  }

  testsupport::FakePageShell shell;
  std::shared_ptr<platform::MovieClip> clip;
};

TEST_F(TopPageTest, TheFirstPressStartsTheSignInAndLaterOnesDoNothing) {
  auto page = visit();
  EXPECT_EQ(clip->childAs<platform::TextField>("btnText")->text(), "ゲームを始める");
  EXPECT_FALSE(page->signingIn());
  driver.tap("topPage.btn0");
  EXPECT_TRUE(page->signingIn());
  EXPECT_FALSE(clip->getChildByName("btn0")->hasEventListener(platform::PointerEvent::MOUSE_DOWN))
      << "the press handler went at the first press";
  driver.tap("topPage.btn0");
  ASSERT_TRUE(loop.runUntil([&] { return !shell.calls.empty(); }, 5000));
  driver.advance(1000);
  EXPECT_EQ(shell.calls.size(), 1u) << "one sign-in, one outcome (its page or its retry dialog)";
}

TEST_F(TopPageTest, ARevisitListensAgainAndTheLeftPageHearsNothing) {
  auto first = visit();
  leave(*first);
  auto button = clip->getChildByName("btn0");
  EXPECT_FALSE(button->hasEventListener(platform::PointerEvent::MOUSE_DOWN));
  driver.tap("topPage.btn0");
  EXPECT_FALSE(first->signingIn()) << "a press after the visit ended";

  auto second = visit();
  driver.tap("topPage.btn0");
  EXPECT_TRUE(second->signingIn());
  EXPECT_FALSE(first->signingIn());
}

}  // namespace
