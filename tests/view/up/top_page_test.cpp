#include "view/up/top_page.h"

#include <gtest/gtest.h>

#include "platform/display/Event.h"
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
  EXPECT_FALSE(page->signingIn());
  driver.tap("topPage.btn0");
  EXPECT_TRUE(page->signingIn());
  EXPECT_FALSE(clip->getChildByName("btn0")->hasEventListener(platform::PointerEvent::MOUSE_DOWN))
      << "the press handler went at the first press";
  EXPECT_TRUE(shell.calls.empty());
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
