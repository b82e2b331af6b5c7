/*
 * Plays hits, traps and heals on a small fight page and follows their effects over simulated time.
 * Each call changes the run state in TempStore or a bar on the page, and may float a number and
 * call back later. The tests step the driver to moments between those effects, so the order and
 * the length of the animations are part of what they fix. The run state is static and is set anew
 * for each test.
 */
#include "utils/lifeAction.h"

#include <gtest/gtest.h>

#include "models/TempStore.h"
#include "platform/display/TextField.h"
#include "platform/tween/TweenEngine.h"
#include "support/StageFixture.h"
#include "support/AssetsDir.h"

using namespace platform;
using qwd::lifeAction;
using qwd::TempStore;

namespace {

// The gauge widths, 400 for the party and 200 for an enemy, must equal the two numbers given to
// lifeAction in SetUp, since the expected bars are worked out from them.
constexpr const char* kPage = R"({
  "symbols": {
    "testFightPage": {
      "kind": "movieclip", "bounds": [0, 0, 640, 960],
      "children": [
        {"name": "mylife", "symbol": "testMyLife", "x": 100, "y": 900},
        {"name": "enemy", "symbol": "testEnemy", "x": 200, "y": 200}
      ]
    },
    "testMyLife": {
      "kind": "movieclip",
      "children": [
        {"name": "gauge", "symbol": "testLifeGauge"},
        {"name": "num", "kind": "text", "y": 20, "width": 200, "height": 30, "text": ""}
      ]
    },
    "testLifeGauge": {"kind": "movieclip", "frames": 3, "bounds": [0, 0, 400, 16],
                      "labels": {"normal": 1, "attention": 2, "denger": 3}},
    "testEnemy": {
      "kind": "movieclip", "bounds": [0, 0, 200, 300],
      "children": [{"name": "enlife", "symbol": "testEnLife", "y": 300}]
    },
    "testEnLife": {"kind": "movieclip", "children": [{"name": "gauge", "symbol": "testEnGauge"}]},
    "testEnGauge": {"kind": "movieclip", "bounds": [0, 0, 200, 10]},
    "testSpGauge": {"kind": "movieclip", "frames": 2, "bounds": [0, 0, 170, 10], "labels": {"off": 1, "on": 2}}
  }
})";

class LifeActionTest : public testsupport::StageFixture {
 protected:
  TweenEngine tweens{loop};
  std::shared_ptr<MovieClip> page;
  std::unique_ptr<lifeAction> life;
  // The test that hits every enemy replays these draws from a second generator, so the two seeds
  // must stay equal.
  SeededRandom random{7};
  int calls = 0;

  void SetUp() override {
    library.loadFile(qwd::test::assetsDir() / "library" / "components.json");
    library.loadText("life_test.json", kPage);
    page = library.createAs<MovieClip>("testFightPage");
    stage->addChild(page);
    life = std::make_unique<lifeAction>(page, 400, 200, library, random);
    // 600 HP on a bar of 400 px makes 1 HP worth 2/3 px in the tests below.
    TempStore::myHp = 600;
    TempStore::spArray.assign(6, 0.0);
  }
  // myHp is static and outlives the test. NaN spreads through any sum, so a later test that
  // forgets to set it cannot pass on a leftover value.
  void TearDown() override { TempStore::myHp = std::nan(""); }
  std::shared_ptr<DisplayObject> myBar() { return page->child("mylife.gauge"); }
  std::string lifeText() { return page->childAs<TextField>("mylife.num")->text(); }
  lifeAction::Callback counter() {
    return [this] { ++calls; };
  }
  // Counts direct children by instance name, so numbers on an enemy and numbers on the page are
  // told apart by the container passed in.
  size_t numbersOn(const DisplayObjectContainer& c) const {
    size_t n = 0;
    for (const auto& o : c.children()) n += o->name() == "damageNumber";
    return n;
  }
};

TEST_F(LifeActionTest, AHitOnOneEnemyLowersItsBarShakesItAndCallsBackAtTheEndOfTheShake) {
  auto enemy = page->childAs<MovieClip>("enemy");
  life->mattack(100, 400, enemy, counter());
  EXPECT_EQ(numbersOn(*enemy), 1u) << "the number floats on the enemy";
  driver.advance(1050);
  const double w = enemy->child("enlife.gauge")->width();
  // 100 damage is jittered to between 98 and 103, which on 400 HP and 200 px takes 49 to 51.5 px.
  // The loss is rounded, so the bar ends between 148 and 151.
  EXPECT_GE(w, 200 - 52);
  EXPECT_LE(w, 200 - 49);
  EXPECT_EQ(calls, 0);
  // 1550 ms in all: the shake is over, while at 1050 ms the bar had moved but the callback was
  // still to come.
  driver.advance(500);
  EXPECT_EQ(calls, 1);
  EXPECT_DOUBLE_EQ(enemy->x(), 200) << "the shake ends where it began";
  // A multiplier of 1 means that no tint from the hit is left on the enemy.
  EXPECT_DOUBLE_EQ(enemy->colorTransform().greenMultiplier, 1);
  driver.advance(200);
  EXPECT_EQ(numbersOn(*enemy), 0u) << "the number is gone after 1.5 s";
}

TEST_F(LifeActionTest, AHitOnEveryEnemyJittersEachDamageOnItsOwnAndScalesItByThatEnemysHp) {
  std::vector<std::shared_ptr<DisplayObjectContainer>> clips;
  for (int i = 0; i < 3; ++i) {
    auto clip = library.createAs<MovieClip>("testEnemy");
    page->addChild(clip);
    clips.push_back(clip);
  }
  // Without jitter the first two bars would end at 100 px and the third at 0. Big damages let
  // different draws still differ after rounding to whole pixels.
  const std::vector<double> damages = {20000, 20000, 10000};
  const Value records = Value::fromJson(R"([{"hp": 40000}, {"hp": 40000}, {"hp": 10000}])");
  SeededRandom same{7};  // the draws the hit makes, in clip order
  std::vector<double> expected;
  for (size_t i = 0; i < clips.size(); ++i) {
    const double d = qwd::lifeGaugeMath::jitter(damages[i], same.next());
    expected.push_back(qwd::lifeGaugeMath::enemyBarAfter(200, d, records[i]["hp"].asNumber(), 200));
  }
  // With equal widths the test would also pass if one draw were shared by the whole group.
  ASSERT_NE(expected[0], expected[1]) << "the seed gives the first two enemies different draws";
  life->allattack(damages, records, clips, counter());
  driver.advance(1600);
  for (size_t i = 0; i < clips.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(clips[i]->child("enlife.gauge")->width(), expected[i]);
  }
  EXPECT_EQ(calls, 1) << "one callback, at the end of the last clip's shake";
}

TEST_F(LifeActionTest, PartyHitsKeepTheRunStateInStep) {
  auto thumb = std::make_shared<Sprite>();
  page->addChild(thumb);
  life->mdefence(150, 600, myBar(), {thumb}, counter());
  // Read before the clock moves, because the HP changes at the call and the bar follows over time.
  // The real damage is jittered, so the later checks use this difference and not 150.
  const double dealt = 600 - TempStore::myHp;
  EXPECT_GE(dealt, 146);
  EXPECT_LE(dealt, 154);
  EXPECT_EQ(lifeText(), qwd::lifeGaugeMath::lifeText(TempStore::myHp, 600));
  driver.advance(1600);
  // A loss of 148 HP, for example, takes 98.67 px and leaves 301.33, where a rounded bar would
  // stand at 301.
  EXPECT_NEAR(myBar()->width(), 400 - dealt * 400 / 600, 1e-6) << "not rounded";
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(numbersOn(*page), 0u);

  // Some 450 HP are left, so 600 damage would go below zero. The HP stops at 0 and the text and
  // frame change at once, before the bar has moved.
  life->trap(myBar(), 600, 600, true, counter());
  EXPECT_EQ(TempStore::myHp, 0);
  EXPECT_EQ(lifeText(), "0/600");
  EXPECT_EQ(page->childAs<MovieClip>("mylife.gauge")->currentLabel(), "denger");
  driver.advance(1050);
  EXPECT_EQ(myBar()->width(), 0);
  EXPECT_EQ(calls, 2) << "the trap calls back after 1 s";

  driver.advance(600);  // the fatal trap's number has faded
  life->trap(myBar(), 0, 600, false);
  EXPECT_EQ(numbersOn(*page), 0u) << "no number for no damage";
}

TEST_F(LifeActionTest, HealsAreCappedAndConvertedBackToHp) {
  TempStore::myHp = 100;
  // A bar width past the full 400 px is cut to it, and 400 px reads back as the whole 600 HP.
  life->healing(myBar(), nullptr, 500, 600, counter());
  EXPECT_EQ(TempStore::myHp, 600);
  EXPECT_EQ(page->childAs<MovieClip>("mylife.gauge")->currentLabel(), "normal");
  driver.advance(1600);
  EXPECT_EQ(myBar()->width(), 400);
  EXPECT_EQ(calls, 1);

  auto gauge = library.createAs<MovieClip>("testSpGauge");
  auto back = library.createAs<MovieClip>("testSpGauge");
  page->addChild(gauge);
  page->addChild(back);
  gauge->setWidth(160);
  // 160 + 20 would be 180, and the gauge is full at 170. The 3 names the slot of spArray, which
  // jumps to 170 at once while the gauge takes its time to grow.
  life->sphealingAll({{gauge, back, 3}}, nullptr, 20, counter());
  EXPECT_EQ(calls, 2) << "called at once";
  EXPECT_EQ(TempStore::spArray[3], 170);
  EXPECT_EQ(gauge->currentLabel(), "on");
  EXPECT_EQ(back->currentLabel(), "on");
  driver.advance(1100);
  EXPECT_NEAR(gauge->width(), 170, 1e-6);
}

TEST_F(LifeActionTest, CloseEndsEveryCallbackAndRemovesTheNumbers) {
  auto enemy = page->childAs<MovieClip>("enemy");
  life->mattack(100, 400, enemy, counter());
  life->trap(myBar(), 10, 600, false, counter());
  life->close();
  EXPECT_EQ(numbersOn(*enemy), 0u);
  EXPECT_EQ(numbersOn(*page), 0u);
  // Twice the length of the longest effect above, so a callback that had survived close would have
  // come by now.
  driver.advance(3000);
  EXPECT_EQ(calls, 0);
}

TEST_F(LifeActionTest, ANegativeNumberShowsZero) {
  life->BattleDisplayDamagePoint(-40, *page, 0);
  std::shared_ptr<MovieClip> number;
  // Looks the clip up by its symbol here, and not by the instance name that numbersOn uses.
  for (const auto& o : page->children())
    if (auto mc = std::dynamic_pointer_cast<MovieClip>(o); mc && mc->symbol() && mc->symbol()->name == "DamageMc")
      number = mc;
  ASSERT_TRUE(number);
  EXPECT_EQ(number->childAs<TextField>("num")->text(), "0");
  // Two damages against one record and no clips: lists of unequal length are refused with an
  // Error.
  EXPECT_THROW(life->allattack({1, 2}, Value::fromJson(R"([{"hp": 10}])"), {}, nullptr), Error);
}

}  // namespace
