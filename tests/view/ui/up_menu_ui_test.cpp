/*
 * Exercises the top bar: the player's figures, the stamina refill paid with a stone, the chapter
 * window behind the star and the sliding social box. Replies are Deferreds that the tests settle
 * by hand; draining the loop then runs what waits on them, and advancing the driver moves the
 * timers and tweens. Several tests stop between these steps to check the state in the middle, so
 * the order of settling, draining and advancing matters.
 */
#include "view/ui/up_menu_ui.h"

#include <gtest/gtest.h>

#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "support/MenuFixture.h"

namespace {

using namespace platform;
using qwd::Me;
using qwd::up_menu_ui;

class UpMenuTest : public testsupport::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    clip = Library::instance().createAs<MovieClip>("upMenu");
    clip->setName("up");
    layer->addChild(clip);
    shell.sns->setName("sns");
    // The bar puts its social box into this container, which must be on the stage for the box to
    // receive presses.
    stage->addChild(shell.sns);
  }
  // The default period outlasts every advance made in the tests that use it (1100 at the longest),
  // so the periodic request stays out of their way.
  std::shared_ptr<up_menu_ui> make(double period = 600000) { return up_menu_ui::create(clip, &facade, &shell, period); }
  std::string text(const char* path) { return clip->childAs<TextField>(path)->text(); }
  double stBarWidth() { return clip->child("stBar.now")->width(); }
  size_t potions() const {
    size_t n = 0;
    for (const auto& name : sounds.names()) n += name == "potion_se";
    return n;
  }
  // A modifier that answers "credit/fillStaminaMax" once the test settles it.
  void deferModifier() {
    Me::modifier = [this](const std::string& path, const Record& payload) {
      calls.push_back(path);
      EXPECT_EQ(payload.get("num"), Value(Me::my->staminaMax));
      // Each call starts a fresh Deferred, so `reply` belongs to the latest request. A test must
      // therefore start the refill before it settles `reply`.
      reply = Deferred<std::shared_ptr<Me>>();
      return reply.promise();
    };
  }

  std::shared_ptr<MovieClip> clip;
  std::vector<std::string> calls;
  Deferred<std::shared_ptr<Me>> reply;
};

TEST_F(UpMenuTest, TheBarShowsThePlayersStanding) {
  // Tags and an ampersand in a name must show as typed, not be read as markup.
  Me::my->nickName = "<b>勇者</b>&";
  auto menu = make();
  EXPECT_EQ(text("uname"), "<b>勇者</b>&");
  EXPECT_EQ(text("ulevel"), "12");
  EXPECT_EQ(text("umoney"), "3400");
  EXPECT_EQ(text("ustone"), "5");
  EXPECT_EQ(text("expBar.num"), "25/100");
  // The full bar is 300 wide, so 25 of 100 gives 75.
  EXPECT_EQ(clip->child("expBar.now")->width(), 75);
  EXPECT_EQ(text("star.num"), "3");
  EXPECT_EQ(text("stBar.num"), "60/120");

  replacePlayer([](Me& me) {
    me.money = 99;
    me.expDiff = 1;
    me.expDiffNeededForNext = 3;
  });
  EXPECT_EQ(text("umoney"), "99");
  EXPECT_EQ(clip->child("expBar.now")->width(), 100);  // floor(1/3 x 300)
}

TEST_F(UpMenuTest, TheRefillDoesNothingWithoutStonesOrWithFullStamina) {
  deferModifier();
  auto menu = make();
  struct Case {
    double free, premium, stamina;
  };
  // The first case has stamina to gain but 0 + 0 stones; the second has a stone, but its stamina
  // is already at the maximum of 120.
  const Case cases[] = {{0, 0, 10}, {1, 0, 120}};
  for (const auto& c : cases) {
    Me::my->creditsFree = c.free;
    Me::my->creditsPremium = c.premium;
    Me::my->stamina = c.stamina;
    // The player was changed in place, which tells no observer, so the timer is brought up to date
    // by hand.
    menu->st_timer->update();
    auto p = menu->stoneUsed();
    // With nothing to ask for, the promise is fulfilled at once, without a drain of the loop.
    EXPECT_TRUE(p.isFulfilled());
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(potions(), 0u);
    EXPECT_TRUE(menu->st_timer->running());
  }
}

TEST_F(UpMenuTest, ASuccessfulRefillWidensTheBarAndPausesTheTimerMeanwhile) {
  deferModifier();
  // With a period of 500, the advance of 2000 below spans four periods, so a timer left running
  // would show up in `fills`.
  auto menu = make(500);
  auto p = menu->stoneUsed();
  ASSERT_EQ(calls, std::vector<std::string>{"credit/fillStaminaMax"});
  EXPECT_FALSE(menu->st_timer->running());
  driver.advance(2000);
  EXPECT_EQ(facade.fills, 0);  // no periodic request during the refill

  // The reply is a copy, so the current player keeps its old values until the reply arrives.
  auto next = std::make_shared<Me>(*Me::my);
  next->stamina = next->staminaMax;
  next->creditsFree -= 1;
  reply.resolve(next);
  loop.drain();
  EXPECT_EQ(text("ustone"), "4");  // the observers were told
  EXPECT_EQ(text("stBar.num"), "120/120");
  EXPECT_EQ(potions(), 1u);
  // The timer stays paused after the reply until the bar has finished widening; only then is the
  // promise fulfilled and the timer started again.
  EXPECT_FALSE(menu->st_timer->running());
  driver.advance(1100);
  EXPECT_EQ(stBarWidth(), 300);
  EXPECT_TRUE(p.isFulfilled());
  EXPECT_TRUE(menu->st_timer->running());
  EXPECT_FALSE(tweens.isTweening(*clip->child("stBar.now")));
}

TEST_F(UpMenuTest, AFailedRefillRunsTheTimerAgainAndItsRetryDialogRejects) {
  deferModifier();
  auto menu = make();
  auto p = menu->stoneUsed();
  reply.reject(Error("通信エラー"));
  loop.drain();
  // The timer runs again as soon as the request fails, but the promise stays pending until the
  // retry dialog's callback is called, which rejects it with an error that carries no detail.
  EXPECT_TRUE(menu->st_timer->running());
  EXPECT_TRUE(p.isPending());
  ASSERT_EQ(shell.retries.size(), 1u);
  ASSERT_TRUE(shell.retries[0]);
  EXPECT_EQ(text("stBar.num"), "60/120");
  shell.retries[0]();
  loop.drain();
  ASSERT_TRUE(p.isRejected());
  EXPECT_TRUE(p.error().detail().isNull());
  EXPECT_EQ(potions(), 0u);
}

// This test installs no modifier, so the refill is worked out on the spot: stamina goes from 60 to
// 120 and the stones from 5 to 4.
TEST_F(UpMenuTest, TheOfflineRefillSpendsAStoneLocally) {
  auto menu = make();
  auto p = menu->stoneUsed();
  loop.drain();
  EXPECT_EQ(Me::my->stamina, 120);
  EXPECT_EQ(Me::my->credits(), 4);
  driver.advance(1100);
  EXPECT_TRUE(p.isFulfilled());
}

TEST_F(UpMenuTest, TheChapterWindowMarksThePlayedStoryEvents) {
  auto menu = make();
  driver.tap("menu.up.star");
  driver.tap("menu.up.star");  // the handler went with the first press
  EXPECT_EQ(facade.chapterAsks, 1);
  // The press only asks for the chapter; the window waits for the reply.
  EXPECT_FALSE(menu->chapterWindow());

  facade.played = {"E2", "E4"};
  qwd::ChapterView chapter;
  chapter.number = 3;
  chapter.name = "第三章 砂の王国";
  chapter.outlineText = "砂漠の向こうに王国がある。";
  chapter.storyEvents = {"E1", "E2", "E3", "E4"};
  chapter.image = std::make_shared<BitmapData>(270, 204);
  facade.chapter.resolve(chapter);
  loop.drain();
  auto window = menu->chapterWindow();
  ASSERT_TRUE(window);
  EXPECT_EQ(window->parent(), clip.get());
  EXPECT_EQ(window->childAs<TextField>("title")->text(), "第三章 砂の王国");
  EXPECT_EQ(window->childAs<TextField>("comment")->text(), "砂漠の向こうに王国がある。");
  EXPECT_EQ(window->childAs<TextField>("bar.icon.num")->text(), "4");
  auto back = window->childAs<DisplayObjectContainer>("bar.bar.back");
  // Four story events give three marks, at x 100, 200 and 300.
  ASSERT_EQ(back->numChildren(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(back->getChildAt(i)->x(), 100.0 * static_cast<double>(i + 1));
    EXPECT_EQ(back->getChildAt(i)->y(), 10);
  }
  EXPECT_EQ(window->child("bar.bar.kate")->x(), 200);
  auto picture = window->childAs<DisplayObjectContainer>("img")->getChildAt(0);
  // The picture of 270 x 204 is shown at twice its size.
  EXPECT_EQ(picture->width(), 540);
  EXPECT_EQ(picture->height(), 408);

  tapObject(window->child("clbtn"));
  EXPECT_FALSE(menu->chapterWindow());
  EXPECT_EQ(window->parent(), nullptr);
  // Closing the window binds the star again, so this press asks a second time.
  driver.tap("menu.up.star");
  EXPECT_EQ(facade.chapterAsks, 2);
  EXPECT_EQ(tapSounds(), 3u);  // star, close, star
}

TEST_F(UpMenuTest, AChapterWithoutStoryEventsOpensWithoutMarks) {
  auto menu = make();
  driver.tap("menu.up.star");
  qwd::ChapterView chapter;
  chapter.name = "序章";
  facade.chapter.resolve(chapter);
  loop.drain();
  ASSERT_TRUE(menu->chapterWindow());
  EXPECT_EQ(menu->chapterWindow()->childAs<DisplayObjectContainer>("bar.bar.back")->numChildren(), 0u);
  // Without events the bar has nothing to divide: no marks are added and this clip stays at 0.
  EXPECT_EQ(menu->chapterWindow()->child("bar.bar.kate")->x(), 0);
}

TEST_F(UpMenuTest, AChapterThatCannotBeHadLeavesTheStarBound) {
  auto menu = make();
  driver.tap("menu.up.star");
  facade.chapter.reject(Error("no picture"));
  loop.drain();
  EXPECT_FALSE(menu->chapterWindow());
  // A Deferred settles only once, so the second press needs a new one to wait on.
  facade.chapter = Deferred<qwd::ChapterView>();
  driver.tap("menu.up.star");
  EXPECT_EQ(facade.chapterAsks, 2);
}

TEST_F(UpMenuTest, TheSocialBoxSlidesOpenAndClosed) {
  auto menu = make();
  auto box = menu->snsBox();
  ASSERT_EQ(box->parent(), shell.sns.get());
  EXPECT_EQ(box->x(), 582);
  EXPECT_EQ(box->y(), 0);
  tapObject(box);
  driver.advance(300);
  // The box slides 182 to the left to open and returns to 582 on the next press.
  EXPECT_EQ(box->x(), 400);
  EXPECT_FALSE(tweens.isTweening(*box));
  tapObject(box->getChildAt(0));  // a press on one of its buttons reaches the box
  driver.advance(300);
  EXPECT_EQ(box->x(), 582);
}

// The bar is dropped with a refill and a chapter request still open and a timer of period 1000.
// Both replies then arrive, and the advance of 3000 would cover three periods, so a callback still
// holding the bar would run here. The social box must leave the shell's container as well.
TEST_F(UpMenuTest, ADroppedBarLeavesNoCallbacksBehind) {
  deferModifier();
  auto menu = make(1000);
  auto p = menu->stoneUsed();
  driver.tap("menu.up.star");
  menu.reset();
  auto next = std::make_shared<Me>(*Me::my);
  next->stamina = next->staminaMax;
  reply.resolve(next);
  facade.chapter.resolve(qwd::ChapterView{});
  EXPECT_NO_THROW(driver.advance(3000));
  EXPECT_EQ(potions(), 0u);
  EXPECT_EQ(facade.fills, 0);
  EXPECT_EQ(shell.sns->numChildren(), 0u);
}

}  // namespace
