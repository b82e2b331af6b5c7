// The trap event on the exploration page, on the headless stage and the
// manual clock, against the game-server stand-in: a trap found and disarmed
// (with the hunter's job mastery counter sent once, retried after a fault),
// the retry dialog, a trap not found, the escape, the pendulum gauge, the
// firing table (chute, alarms, teleporter, poison) and the poison tick.
#include "view/under/game/dungeonTrapEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DungeonFixture.h"
#include "utils/battle/ScriptedRandom.h"
#include "utils/lifeGaugeMath.h"
#include "utils/random/RandomUniformedPercent.h"
#include "view/under/game/dungeonEventController.h"
#include "support/AssetsDir.h"

namespace {

using devserver::FaultSwitch;
using platform::Value;
using qwd::dungeonTrapEvent;
using qwd::game_dungeons;
using qwd::Me;
using qwd::TempStore;

qwd::StepRules::Member card(const char* style, double luck, double agility, double intelligence) {
  return {style, luck, agility, intelligence, 0};
}

// A chooser whose first draw with `weights` gives `wanted`.
std::shared_ptr<qwd::RandomUniformedPercent> chooserDrawing(const std::vector<double>& weights, int wanted) {
  for (double seed = 1; seed < 10000; ++seed) {
    qwd::RandomUniformedPercent probe{Value(seed)};
    if (probe.get(weights) == wanted) return std::make_shared<qwd::RandomUniformedPercent>(Value(seed));
  }
  return nullptr;
}

class TrapEventTest : public testgame::DungeonFixture {
 protected:
  ScriptedRandom* draws = nullptr;

  void SetUp() override {
    DungeonFixture::SetUp();
    signIn();
  }

  // The page open on `floor` of `placeSID` and ready for steps, with `team`
  // as the main team the events read and `script` as the rolls' draws.
  void start(const std::string& placeSID, double floor, qwd::StepRules::Team team,
             std::vector<double> script) {
    ASSERT_NO_FATAL_FAILURE(startAt(placeSID, floor, 5));
    loop.advance(100);
    ASSERT_TRUE(until([&] { return engine().ready(); }));
    engine().setTeam(std::move(team));
    auto random = std::make_unique<ScriptedRandom>(std::move(script));
    draws = random.get();
    engine().traps().setRandom(std::move(random));
  }
  qwd::dungeonEventController& engine() { return *page->engine(); }
  dungeonTrapEvent& traps() { return engine().traps(); }
  // `text` as the page's HTML gives it; a line break reads as a new line.
  bool showing(std::string text) const {
    for (size_t at; (at = text.find("<br>")) != std::string::npos;) text.replace(at, 4, "\n");
    return testsupport::showsVisibleText(*clip, text);
  }
  bool waitFor(const std::string& text) { return until([&] { return showing(text); }); }
  // Taps a dialog without buttons away.
  void tapAway() { driver.tapAt(320, 300); }
  // A press on the tap area whose three draws meet a trap, as a player's
  // step does.
  void stepIntoTrap() {
    const qwd::PlaceObject place = facade->currentPlaceObject();
    TempStore::meet_num = chooserDrawing({place.hit_percent, 100 - place.hit_percent}, 0);
    TempStore::event_num = chooserDrawing({place.monster_hit_num, 100 - place.monster_hit_num}, 1);
    TempStore::item_num = chooserDrawing(
        {place.box_hit_num, place.happening_hit_num, 100 - place.box_hit_num - place.happening_hit_num}, 2);
    ASSERT_TRUE(TempStore::meet_num && TempStore::event_num && TempStore::item_num);
    ASSERT_TRUE(page->takesSteps());
    driver.tapAt(300, 450);
    ASSERT_TRUE(until([&] { return showing(game_dungeons::TRAP_TEXT) || !draws || draws->used() > 0; }));
  }
  // A trap fired the way the doll fires its teleport: the give-up button
  // off, the current event's fields written, then addTrapAnimation.
  void fire(uint32_t type, uint32_t trapLevel, uint32_t holderLevel, int32_t rank) {
    page->prevBlock();
    engine().initAccident();
    engine().accidentType = type;
    engine().trapLevel = trapLevel;
    engine().accidentLevel = holderLevel;
    engine().accidentRank = rank;
    engine().addTrapAnimation(holderLevel ? "box" : "dungeon");
  }
  // The event has handed control back (the page's restartGs has run).
  bool ended() { return until([&] { return clip->childAs<platform::MovieClip>("prevBtn")->currentLabel() == "out"; }); }
  // How many calls of `path` the stand-in answered with `outcome`.
  size_t callsOf(const std::string& path, const std::string& outcome = "ok") {
    size_t n = 0;
    for (auto& c : server->calls()) n += c.path == path && c.outcome == outcome;
    return n;
  }
  double counterOf(const std::string& key) {
    return Value(Me::my->ownRecord())[Me::counterName_general][key].numberOr(0);
  }
};

TEST_F(TrapEventTest, AHunterFindsTheTrapDisarmsItAndHisMasteryIsSentOnce) {
  // Intelligence 60 and agility 80 at rank 1: the true rate is 100.
  start("A1_P2", 0, {card("hunter", 10, 80, 60)}, {0.0 /* trap 火矢 */, 0.0 /* known */, 0.5 /* disarm */});
  const double before = counterOf("stepUp/hunter");
  stepIntoTrap();
  ASSERT_TRUE(waitFor("仲間が前方に罠を発見しました！"));
  EXPECT_TRUE(showing("火矢(lv.1)"));
  EXPECT_TRUE(showing("自信:ある"));
  EXPECT_TRUE(showing("解除成功率:100%"));
  tapButton("btn0");
  ASSERT_TRUE(waitFor(dungeonTrapEvent::DISARMING));
  loop.advance(2100);
  EXPECT_TRUE(showing(std::string(dungeonTrapEvent::DISARMING) + "・・")) << "a dot a second";
  EXPECT_EQ(draws->used(), 2u) << "no disarm roll before the attempt ends";
  ASSERT_TRUE(waitFor("仲間が罠を解除した!!"));
  EXPECT_TRUE(testsupport::findVisibleNamed(*clip, "trapClear") == nullptr) << "the cleared clip is gone";
  for (double sp : TempStore::spArray) EXPECT_EQ(sp, 170);
  EXPECT_FALSE(page->takesSteps()) << "the message holds the event";
  ASSERT_TRUE(until([&] { return counterOf("stepUp/hunter") == before + 1; }));
  EXPECT_EQ(callsOf("users/addToCounter"), 1u);
  EXPECT_EQ((*TempStore::countersOfCurrentMission.numOfEachDungeonEventsDone)["stepUp/hunter"], 0)
      << "the confirmed count left the run's tally";
  tapAway();
  ASSERT_TRUE(until([&] { return page->takesSteps(); }));
  EXPECT_EQ(callsOf("users/addToCounter"), 1u);
}

TEST_F(TrapEventTest, AFailedMasteryCallIsRetriedWithTheSameAddition) {
  server->faults().set(FaultSwitch::Kind::Empty5xx, "users/addToCounter", 1);
  start("A1_P2", 0, {card("hunter", 10, 80, 60)}, {0.0, 0.0, 0.5});
  const double before = counterOf("stepUp/hunter");
  stepIntoTrap();
  ASSERT_TRUE(waitFor("仲間が前方に罠を発見しました！"));
  tapButton("btn0");
  ASSERT_TRUE(waitFor("仲間が罠を解除した!!"));
  ASSERT_TRUE(until([&] { return shell.called("loadingOut"); }));
  ASSERT_TRUE(shell.retry);
  shell.retry();
  ASSERT_TRUE(until([&] { return counterOf("stepUp/hunter") == before + 1; }));
  loop.advance(500);
  EXPECT_EQ(callsOf("users/addToCounter"), 1u);
  EXPECT_EQ(counterOf("stepUp/hunter"), before + 1) << "counted once";
}

TEST_F(TrapEventTest, AFailedDisarmOffersTheRetryAndThenTheTrapFires) {
  // A thief of luck 40 and no skill: found with 50 %, a true rate of 0, a
  // retry chance of 50 %.
  start("A1_P2", 0, {card("thief", 40, 0, 0)},
        {0.0 /* trap 火矢 */, 0.1 /* found */, 0.5 /* not known */, 0.0 /* guess 1 */, 0.0 /* disarm fails */,
         0.2 /* retry */, 0.5, 0.0, 0.0 /* disarm fails */, 0.9 /* no retry */});
  const double hp = TempStore::myHp;
  stepIntoTrap();
  ASSERT_TRUE(waitFor("仲間が前方に罠を発見しました！"));
  EXPECT_TRUE(showing("自信:・・・"));
  EXPECT_TRUE(showing("火矢(lv.1)？"));
  tapButton("btn0");
  ASSERT_TRUE(waitFor("罠は解除されていません…。"));
  EXPECT_TRUE(showing(dungeonTrapEvent::DISARM_FAILED));
  EXPECT_FALSE(page->takesSteps());
  tapButton("btn0");
  ASSERT_TRUE(until([&] { return testsupport::findVisibleNamed(*clip, "trapOut1") != nullptr; }));
  ASSERT_TRUE(waitFor("罠が発動した!!<br>ダメージを受けた!"));
  ASSERT_TRUE(until([&] { return page->takesSteps(); })) << "the event ends a second after the damage";
  EXPECT_NEAR(TempStore::myHp, hp - 30, 1.5);
  EXPECT_EQ(draws->used(), 10u);
}

TEST_F(TrapEventTest, NobodyFindsThePoisonArrowAndASecondPoisonReplacesTheFirst) {
  start("A1_P2", 0, {card("fighter", 99, 99, 99)}, {0.3 /* trap 毒矢 */});
  stepIntoTrap();
  ASSERT_TRUE(until([&] { return testsupport::findVisibleNamed(*clip, "trapOut6") != nullptr; }));
  EXPECT_EQ(TempStore::poison, (qwd::BattleAilment{1, 30}));
  ASSERT_TRUE(until([&] { return page->takesSteps(); }));
  EXPECT_TRUE(clip->child("poison")->visible());
  EXPECT_EQ(draws->used(), 1u) << "no finding roll without thieves and hunters";

  TempStore::poison->time = 4;
  fire(7, 1, 0, 1);
  EXPECT_EQ(TempStore::poison, (qwd::BattleAilment{2, 30})) << "the new poison, not the old one's time";
}

TEST_F(TrapEventTest, RefusingATrapCostsEverySpAndEndsTheEvent) {
  start("A1_P2", 0, {card("hunter", 10, 80, 60)}, {0.0, 0.0});
  TempStore::spArray.assign(TempStore::spArray.size(), 100);
  stepIntoTrap();
  ASSERT_TRUE(waitFor("罠の解除を試みますか?"));
  tapButton("btn1");
  ASSERT_TRUE(waitFor("回避する為、別の道を探すことにした"));
  EXPECT_TRUE(testsupport::findVisibleNamed(*clip, "blackOutMc"));
  ASSERT_TRUE(until([&] { return page->takesSteps(); }));
  for (double sp : TempStore::spArray) EXPECT_EQ(sp, 0);
}

// The pendulum axe of A2_P4's second floor (rank 3, level 2), found by a
// hunter of luck 40 and agility 90: rate 70, a yellow zone of 210 px.
TEST_F(TrapEventTest, ThePendulumGaugePassesOnlyWhileTheBarIsInsideTheZone) {
  struct Case {
    const char* what;
    bool pressInside;
  };
  for (const Case& c : {Case{"pressed inside", true}, Case{"pressed outside", false}}) {
    SCOPED_TRACE(c.what);
    if (page) {
      page->endVisit();
      page->closeContents();
      page.reset();
      clip->removeFromParent();
    }
    start("A2_P4", 1, {card("hunter", 40, 90, 0)}, {0.9 /* the sixth trap, 振子斧 */});
    const double hp = TempStore::myHp;
    stepIntoTrap();
    ASSERT_TRUE(waitFor("振子斧がある！"));
    EXPECT_FALSE(showing("%")) << "no rate is shown";
    EXPECT_TRUE(testsupport::findVisibleNamed(*clip, "trapOut11"));
    tapButton("btn0");
    ASSERT_TRUE(until([&] { return traps().gaugeShown(); }));
    EXPECT_TRUE(showing("移動する白いゲージが黄色の部分に達した段階で"));
    EXPECT_EQ(traps().trapLiftParecent, 70u);
    EXPECT_EQ(testsupport::findVisibleNamed(*clip, "success")->width(), 210);
    // Let the bar swing until it stands where the case presses.
    ASSERT_TRUE(until([&] {
      const double w = traps().barWidth();
      return w > 0 && (c.pressInside ? w < 150 : w > 250);
    }));
    tapButton("trapChallengeBtn");
    ASSERT_TRUE(until([&] { return !traps().gaugeShown(); }));
    if (c.pressInside) {
      ASSERT_TRUE(waitFor(dungeonTrapEvent::PASSED));
      EXPECT_TRUE(showing(dungeonTrapEvent::SP_RAISED));
      for (double sp : TempStore::spArray) EXPECT_EQ(sp, 170);
      EXPECT_EQ(TempStore::myHp, hp);
    } else {
      ASSERT_TRUE(waitFor(dungeonTrapEvent::NOT_PASSED));
      ASSERT_TRUE(until([&] { return page->takesSteps(); }));
      EXPECT_NEAR(TempStore::myHp, hp - 400, 11) << "200 × level 2, jittered";
    }
  }
}

// The gauge binds through the page's scope: once the visit ends, before the
// page is closed, its bar stands still and its button takes no press.
TEST_F(TrapEventTest, TheEndOfTheVisitStopsThePendulumGauge) {
  start("A2_P4", 1, {card("hunter", 40, 90, 0)}, {0.9 /* the sixth trap, 振子斧 */});
  stepIntoTrap();
  ASSERT_TRUE(waitFor("振子斧がある！"));
  tapButton("btn0");
  ASSERT_TRUE(until([&] { return traps().gaugeShown() && traps().barWidth() > 0; }));
  page->endVisit();
  const double width = traps().barWidth();
  for (int i = 0; i < 10; ++i) {
    loop.advance(100);
    EXPECT_EQ(traps().barWidth(), width) << i;
  }
  tapButton("trapChallengeBtn");
  loop.advance(1000);
  EXPECT_TRUE(traps().gaugeShown()) << "the press is not taken";
}

// What a fired floor or holder trap does, fired the way the doll fires its
// teleport: the current event's fields written, then addTrapAnimation.
TEST_F(TrapEventTest, TheFiringTable) {
  struct Case {
    const char* what;
    uint32_t type, trapLevel, holderLevel;
    const char* text;
    double floorAfter;
    double damage;  // expected HP lost, jittered by ±2.5 %
    bool battle;
  };
  const Case cases[] = {
      {"a floor alarm hurts nobody", 9, 1, 0, "罠が発動した!!<br>ダメージを受けた!", 0, 0, false},
      {"the chute drops a floor", 8, 1, 0, "罠が発動した!!<br>下の階に落下した!", 1, 300, false},
      {"a holder's alarm brings its party", 9, 0, 1, "警報が鳴り出した!!<br>敵が現れた!!", 0, 0, true},
      {"an attacking traveller", 30, 0, 1, "旅人が攻撃してきた!!", 0, 0, true},
  };
  start("A1_P2", 0, {card("fighter", 0, 0, 0)}, {});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempStore::mission_num = 0;
    TempStore::myHp = Me::my->totalHpOfOwnedCardsInMainTeam();
    const double hp = TempStore::myHp;
    shell.calls.clear();
    fire(c.type, c.trapLevel, c.holderLevel, 1);
    ASSERT_TRUE(waitFor(c.text));
    if (c.battle) {
      tapAway();
      ASSERT_TRUE(until([&] { return shell.called(testsupport::pageChange(qwd::Pages::game_battle)); }));
      continue;
    }
    ASSERT_TRUE(ended());
    EXPECT_EQ(TempStore::mission_num, c.floorAfter);
    if (c.floorAfter > 0) {
      EXPECT_EQ(clip->childAs<platform::TextField>("title")->text(), "地下2F");
    }
    EXPECT_NEAR(hp - TempStore::myHp, c.damage, c.damage * 0.03 + 0.5);
    EXPECT_FALSE(shell.called(testsupport::pageChange(qwd::Pages::game_battle)));
  }
}

TEST_F(TrapEventTest, TheTeleporterMovesTheParty) {
  // Best luck 75 at rank 3: 50 %. The doll's teleport: level 1, type 10, rank 3.
  start("A1_P2", 0, {card("priest", 75, 0, 0)}, {0.2 /* teleported */, 0.99 /* the last floor */});
  fire(10, 1, 0, 3);
  ASSERT_TRUE(until([&] { return testsupport::findVisibleNamed(*clip, "trapOut10") != nullptr; }));
  ASSERT_TRUE(ended());
  EXPECT_TRUE(showing(dungeonTrapEvent::TELEPORT_MOVED));
  EXPECT_EQ(TempStore::mission_num, 2);
  EXPECT_EQ(clip->childAs<platform::TextField>("title")->text(), "地下3F") << "the dungeon form, even on a road";
  EXPECT_FALSE(traps().trapClipShown());
}

TEST_F(TrapEventTest, StuckInTheWallThePartyIsWipedOutAndTheClipStaysUntilARevive) {
  start("A1_P2", 0, {card("priest", 75, 0, 0)}, {0.5 /* stuck */});
  fire(10, 1, 0, 3);
  ASSERT_TRUE(waitFor(dungeonTrapEvent::STUCK));
  ASSERT_TRUE(until([&] { return TempStore::myHp == 0; }));
  EXPECT_TRUE(traps().trapClipShown());
  ASSERT_TRUE(until([&] { return holdsSymbol(*clip, "loseBattle"); })) << "the wipe-out follows";
  engine().deleteAnim();
  EXPECT_TRUE(showing(dungeonTrapEvent::UNSTUCK));
  EXPECT_FALSE(traps().trapClipShown());
}

TEST_F(TrapEventTest, APoisonStepNeverTakesThePartyBelowOneHp) {
  start("A1_P2", 0, {card("fighter", 0, 0, 0)}, {0.5, 0.5});
  const double whole = Me::my->totalHpOfOwnedCardsInMainTeam();
  TempStore::myHp = whole;
  engine().poisonDamage(2);
  EXPECT_NEAR(whole - TempStore::myHp, whole / 30, whole / 30 * 0.03 + 1);
  TempStore::myHp = 30;
  engine().poisonDamage(3);
  EXPECT_EQ(TempStore::myHp, 30 - std::min(qwd::lifeGaugeMath::jitter(whole / 20, 0.5), 29.0));
  EXPECT_GE(TempStore::myHp, 1);
}

TEST(TrapEventSymbols, TheBundledManifestsHoldEveryTrapClip) {
  platform::Library library;
  ASSERT_NO_THROW(library.loadDirectory(qwd::test::assetsDir() / "library"));
  for (const auto& use : dungeonTrapEvent::symbolUses()) {
    SCOPED_TRACE(use.symbol);
    std::shared_ptr<platform::DisplayObject> made;
    ASSERT_NO_THROW(made = library.create(use.symbol));
    auto container = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(made);
    for (const auto& child : use.children) EXPECT_NO_THROW(container->child(child.path)) << child.path;
  }
}

}  // namespace
