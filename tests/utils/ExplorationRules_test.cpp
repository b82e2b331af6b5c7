// The exploration page's rules beside the step's and the floor end's: the HP
// as shown and its tint, a step's text and poison, what follows an event,
// the potions, the whistles, the partner's notice and the doll's tears.
#include "utils/ExplorationRules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "models/statics/ItemType.h"

namespace {

using qwd::BattleAilment;
using qwd::ExplorationRules;
using AfterEvent = ExplorationRules::AfterEvent;
using Potion = ExplorationRules::Potion;

// Stands for a run that holds no HP of its own; the rules then treat the party as being at full
// HP.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();

TEST(ExplorationRulesHp, TheShownHpIsTheRunsWithinTheMaximum) {
  struct Case {
    double runHp;
    double hp, barWidth;
    const char* text;
  };
  // The full bar is 400 wide, so 99.9 of 300 HP gives a whole 133. The text rounds up instead, to
  // 100/300, so a party with a fraction of a point left never reads as 0. Values outside 0 to 300
  // are brought back to the ends.
  for (Case c : {Case{kNone, 300, 400, "300/300"}, Case{150.2, 150.2, 200, "151/300"},
                 Case{99.9, 99.9, 133, "100/300"}, Case{-5, 0, 0, "0/300"}, Case{500, 300, 400, "300/300"}}) {
    SCOPED_TRACE(c.runHp);
    const auto shown = ExplorationRules::hpShown(c.runHp, 300);
    EXPECT_DOUBLE_EQ(shown.hp, c.hp);
    EXPECT_EQ(shown.barWidth, c.barWidth);
    EXPECT_EQ(shown.text, c.text);
  }
}

TEST(ExplorationRulesHp, TheTintDeepensBelowAHalfAndAThird) {
  struct Case {
    double runHp;
    std::string_view frame;
  };
  // Both limits are strict: exactly a third, 100 of 300, is already attention, and exactly half,
  // 150, is normal.
  for (Case c : {Case{0, "denger"}, Case{99.9, "denger"}, Case{100, "attention"}, Case{149.9, "attention"},
                 Case{150, "normal"}, Case{300, "normal"}, Case{kNone, "normal"}}) {
    SCOPED_TRACE(c.runHp);
    EXPECT_EQ(ExplorationRules::danger(c.runHp, 300), c.frame);
  }
}

TEST(ExplorationRulesStep, TheTextNamesWhatWasPickedUp) {
  // Nothing picked up leaves the plain text, without a line break after it.
  EXPECT_EQ(ExplorationRules::stepText({"money", 0, ""}), ExplorationRules::STEP_TEXT);
  EXPECT_EQ(ExplorationRules::stepText({"crystal", 1, "水晶片を1個拾った"}),
            std::string(ExplorationRules::STEP_TEXT) + "<br>水晶片を1個拾った");
}

TEST(ExplorationRulesStep, APoisonDecaysByKindFasterWithAPriestAndEnds) {
  qwd::CardOwnedObject fighter;
  fighter.style = "fighter";
  fighter.stars = "★★★";
  qwd::CardOwnedObject priest;
  priest.style = "priest";
  // Stars are a text of star signs on an owned card, unlike the number a BattleFighter carries.
  priest.stars = "★★";
  struct Case {
    const char* name;
    std::optional<BattleAilment> held;
    std::vector<qwd::CardOwnedObject> team;
    std::optional<BattleAilment> after;
  };
  // The second number of an ailment is the time it has left. A plain poison loses 3 a step; the
  // two-star priest raises that to 4 and doubles it, so 30 - 8 = 22. The deadly one at 1 reaches 0
  // and is dropped, not kept with no time left.
  const std::vector<Case> cases = {
      {"a plain poison falls by 3", BattleAilment{1, 30}, {fighter}, BattleAilment{1, 27}},
      {"the deadly one by 1", BattleAilment{3, 30}, {fighter}, BattleAilment{3, 29}},
      {"a two-star priest makes it 4 × 2", BattleAilment{1, 30}, {fighter, priest}, BattleAilment{1, 22}},
      {"it ends once its time runs out", BattleAilment{3, 1}, {fighter}, std::nullopt},
      {"no poison stays none", std::nullopt, {priest}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ExplorationRules::poisonAfterStep(c.held, c.team), c.after);
  }
}

TEST(ExplorationRulesEvent, AWipedOutPartyIsOfferedTheReviveOnlyWithStones) {
  struct Case {
    double hp, credits;
    AfterEvent after;
  };
  // The party walks on from 1 HP upwards, so 0.9 counts as wiped out even though it is above zero.
  // Stones matter only after that: one is enough for the offer, none means defeat.
  for (Case c : {Case{1, 0, AfterEvent::Walk}, Case{120, 5, AfterEvent::Walk}, Case{kNone, 0, AfterEvent::Walk},
                 Case{0.9, 1, AfterEvent::ReviveOffer}, Case{0, 3, AfterEvent::ReviveOffer},
                 Case{0, 0, AfterEvent::Defeat}, Case{-20, 0, AfterEvent::Defeat}}) {
    SCOPED_TRACE(testing::Message() << c.hp << " HP, " << c.credits << " stones");
    EXPECT_EQ(ExplorationRules::afterEvent(c.hp, c.credits), c.after);
  }
}

TEST(ExplorationRulesItems, PotionsHealShortBarsAndTheReviveOnlyThose) {
  struct Case {
    Potion potion;
    double bar;
    std::optional<double> target;
  };
  // Potions work on the bar's width, 400 being full. The half potion adds 200, so 10 becomes 210
  // and 250 stops at 400. A full bar gives no target.
  for (Case c : {Case{Potion::Full, 10, 400}, Case{Potion::Full, 399, 400}, Case{Potion::Full, 400, std::nullopt},
                 Case{Potion::Half, 10, 210}, Case{Potion::Half, 250, 400}, Case{Potion::Half, 400, std::nullopt}}) {
    SCOPED_TRACE(c.bar);
    EXPECT_EQ(ExplorationRules::potionTarget(c.potion, c.bar), c.target);
    // The revive follows the same condition as the potions: it applies just where a potion would
    // have a target.
    EXPECT_EQ(ExplorationRules::revives(c.bar), c.target.has_value());
  }
}

TEST(ExplorationRulesWhistle, EachKindCallsItsPartnerForItsTerm) {
  struct Case {
    const char* sid;
    qwd::PartnerTerm term;
    bool friendChosen;
  };
  for (Case c : {Case{qwd::ItemType::WOOD_WHISTLE, qwd::PartnerTerm::A_BATTLE, false},
                 Case{qwd::ItemType::IRON_WHISTLE, qwd::PartnerTerm::A_BATTLE, true},
                 Case{qwd::ItemType::REINFORCEMENTS_WHISTLE, qwd::PartnerTerm::A_QUEST, true}}) {
    SCOPED_TRACE(c.sid);
    const auto* whistle = ExplorationRules::whistle(c.sid);
    // Stops here on null, since the next lines read through the pointer.
    ASSERT_NE(whistle, nullptr);
    EXPECT_EQ(whistle->term, c.term);
    EXPECT_EQ(whistle->friendChosen, c.friendChosen);
  }
  // An item that is no whistle gives null, so callers have to check before use.
  EXPECT_EQ(ExplorationRules::whistle(qwd::ItemType::CREDIT), nullptr);
  EXPECT_TRUE(ExplorationRules::whistleCalls("dungeon"));
  EXPECT_TRUE(ExplorationRules::whistleCalls("road"));
  EXPECT_FALSE(ExplorationRules::whistleCalls("colosseo"));
}

TEST(ExplorationRulesWhistle, ThePartnersNoticeEscapesOtherPlayersText) {
  // The names are escaped while the notice's own line breaks stay markup. Level, attack and
  // defence are rounded up: 12.2 reads as 13 and 340.5 as 341.
  EXPECT_EQ(ExplorationRules::partnerJoined("<b>Ann&Bo</b>", "剣士<i>", 12.2, 340.5, 99),
            "&lt;b&gt;Ann&amp;Bo&lt;/b&gt;のリーダー<br>剣士&lt;i&gt;Lv.13が援軍に駆け付けた！<br>攻撃力:341"
            "\u3000防御力:99");
}

TEST(ExplorationRulesWhistle, TheOffersRowIsCentredWithGaps) {
  // Gaps are 10 wide. Two offers of 100 take 210, so the row starts at (400 - 210) / 2 = 95 and
  // the second stands at 95 + 100 + 10 = 205.
  EXPECT_EQ(ExplorationRules::whistleRow(400, {100, 100}), (std::vector<double>{95, 205}));
  EXPECT_EQ(ExplorationRules::whistleRow(600, {80, 100, 60}), (std::vector<double>{170, 260, 370}));
  EXPECT_TRUE(ExplorationRules::whistleRow(600, {}).empty());
}

TEST(ExplorationRulesDoll, TheTearsDrawAKindAndPoisonOnlyAnUnpoisonedParty) {
  qwd::BattleFighter thief;
  thief.style = "thief";
  thief.stars = 1;  // chance type × 25 / 2
  int hits = 0, misses = 0;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    // A second generator with the same seed foretells the draws, so the expected kind and hit are
    // worked out apart from the rules.
    platform::SeededRandom twin(seed);
    const double kindDraw = twin.next();
    const double rollDraw = twin.next();
    const int kind = 1 + std::min(2, static_cast<int>(std::floor(kindDraw * 3)));
    // For this one-star thief the chance is 12.5 for kind 1, which rolls 0 to 12 meet, and 37.5
    // for kind 3, which rolls 0 to 37 meet.
    const bool hit = std::floor(rollDraw * 100) < kind * 25.0 / 2;
    ++(hit ? hits : misses);

    platform::SeededRandom fresh(seed);
    const auto t = ExplorationRules::tears(false, thief, fresh);
    EXPECT_EQ(t.kind, kind);
    EXPECT_EQ(t.poison, hit ? std::optional<BattleAilment>(BattleAilment{kind, 30}) : std::nullopt);
    // The generators agree on the next number only if tears() took exactly two draws, even when
    // the poison missed.
    EXPECT_EQ(fresh.next(), twin.next()) << "two draws";

    platform::SeededRandom poisoned(seed);
    const auto spared = ExplorationRules::tears(true, thief, poisoned);
    EXPECT_EQ(spared.kind, kind);
    EXPECT_FALSE(spared.poison);
    // A poisoned party draws the kind but makes no roll, so the next number is the one the roll
    // would have used.
    EXPECT_EQ(poisoned.next(), rollDraw) << "one draw";
  }
  // Makes sure the 40 seeds covered both branches; otherwise the poison check above could pass
  // with one of them never tried.
  EXPECT_GT(hits, 0);
  EXPECT_GT(misses, 0);
}

}  // namespace
