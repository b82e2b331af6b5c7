/*
 * Checks the step rules as pure functions of a team, a rank and a roll. Lookups take the best
 * value among a job's cards, rates are built from those values over the rank and stop at 100, and
 * a roll from 0 to 99 decides against the rate. Chance enters as a plain number, a callback or a
 * seeded generator, so the expected values are exact apart from the one share measured over many
 * draws. The remaining cases cover which holders may play, the dialog texts with player text
 * escaped, and the weighted amounts of the doll.
 */
#include "utils/StepRules.h"

#include <gtest/gtest.h>

#include <map>

using qwd::PlaceObject;
using qwd::RandomUniformedPercent;
using qwd::StepRules;
using Member = StepRules::Member;
using Team = StepRules::Team;

namespace {

// The numbers go in as luck, agility, intelligence, piety. All four are doubles, so swapped
// arguments would compile without a warning.
Member m(const char* style, double luck, double agility, double intelligence, double piety) {
  return Member{style, luck, agility, intelligence, piety};
}

// Two thieves show that each attribute is looked up on its own: luck 60 comes from the first card,
// agility 90 from the second. A job missing from the team gives 0, so callers need no separate
// check.
TEST(StepRulesLookups, BestOfTheJobsAndSumsOfMaximaFromDifferentCards) {
  const Team team = {m("thief", 60, 10, 120, 0), m("thief", 20, 90, 5, 0), m("knight", 5, 150, 0, 0),
                     m("priest", 50.7, 0, 0, 100)};
  EXPECT_EQ(StepRules::findStyleParam(team, "thief", StepRules::Attribute::Luck), 60);
  EXPECT_EQ(StepRules::findStyleParam(team, "thief", StepRules::Attribute::Agility), 90);
  EXPECT_EQ(StepRules::findStyleParam(team, "priest", StepRules::Attribute::Luck), 50) << "floored";
  EXPECT_EQ(StepRules::findStyleParam(team, "hunter", StepRules::Attribute::Luck), 0) << "no such job";
  // With several jobs the best card of any of them counts: the knight's 150 beats the priest's 0,
  // and the thief's 90 is not asked for.
  EXPECT_EQ(StepRules::checkParam(team, StepRules::Attribute::Agility, {"knight", "priest"}), 150);
  // Intelligence 120 of one thief plus agility 90 of the other, at rank 3.
  EXPECT_EQ(StepRules::boxRate(team, 3), 70);
}

// Up to ten friends add 3 each, and those beyond add 4: 12 friends give 30 + 2 × 4 = 38. A
// negative count is held at 0.
TEST(StepRulesWalkers, FriendChanceByActiveFriends) {
  for (auto [n, chance] : std::map<double, double>{{0, 0}, {1, 3}, {10, 30}, {11, 34}, {12, 38}, {-3, 0}})
    EXPECT_EQ(StepRules::friendChance(n), chance) << n;
}

TEST(StepRulesWalkers, WhoIsMet) {
  EXPECT_FALSE(StepRules::asksToApproach("dungeon"));
  EXPECT_TRUE(StepRules::asksToApproach("road"));
  EXPECT_TRUE(StepRules::asksToApproach("colosseo"));
  // The roll must be below the hit number. As rolls end at 99, 0 can never be met and 100 always
  // is, which the lowest and highest rolls confirm.
  for (int roll : {0, 50, 99}) {
    EXPECT_FALSE(StepRules::walkerIsPlayer(0, roll)) << "friend_hit_num 0: always a soldier";
    EXPECT_TRUE(StepRules::walkerIsPlayer(100, roll)) << "friend_hit_num 100: always a player";
  }
  EXPECT_TRUE(StepRules::asksForFriends(true, false));
  EXPECT_FALSE(StepRules::asksForFriends(false, false)) << "no friends: a stranger";
  EXPECT_FALSE(StepRules::asksForFriends(true, true)) << "a partner set: a stranger";
}

TEST(StepRulesSoldiers, SightingRatesAndRetries) {
  const Team knight = {m("knight", 0, 0, 0, 1)};
  const Team fighter = {m("fighter", 90, 0, 0, 150)};
  const Team neither = {m("priest", 60, 0, 0, 300), m("thief", 99, 99, 99, 99)};
  // Counts calls of the roll callback, to show that a roll is drawn only when the outcome depends
  // on it. An extra draw would shift later results of a shared generator.
  int asked = 0;
  const auto roll = [&asked](int r) {
    return [&asked, r] {
      ++asked;
      return r;
    };
  };
  for (int r : {0, 99}) EXPECT_TRUE(StepRules::soldierNoticed(knight, 0, 0, roll(r))) << "a knight notices all";
  // Even a base chance of 100 has no effect without a knight or a fighter, and the piety of other
  // jobs is not used.
  for (int r : {0, 99}) EXPECT_FALSE(StepRules::soldierNoticed(neither, 100, 1, roll(r))) << "nobody to notice";
  EXPECT_EQ(asked, 0) << "no roll without a fighter to notice";
  // 10 + 150 × 0.2 = 40.
  EXPECT_EQ(StepRules::soldierSightChance(fighter, 10, 0.2), 40);
  // Strictly below the chance succeeds: 39 against 40 is noticed, 40 is not. These are the only
  // two calls that reach the callback.
  EXPECT_TRUE(StepRules::soldierNoticed(fighter, 10, 0.2, roll(39)));
  EXPECT_FALSE(StepRules::soldierNoticed(fighter, 10, 0.2, roll(40)));
  EXPECT_EQ(asked, 2);

  struct Case {
    Team team;
    double rank, rate, retry;
  };
  // The fighter's luck 90 and piety 150 give 240 / 3 = 80 at rank 3, while rank 1 would give 240
  // and is capped at 100. The retry rests on the priest's luck, 60 × 2 / 3 = 40, so a team without
  // a priest has 0. Rank 0 gives 0 for both instead of dividing.
  for (const Case& c : {Case{fighter, 3, 80, 0}, Case{fighter, 1, 100, 0}, Case{{m("fighter", 300, 0, 0, 301)}, 3, 100, 0},
                        Case{{m("knight", 90, 0, 0, 150), m("priest", 60, 0, 0, 0)}, 3, 80, 40},
                        Case{neither, 3, 0, 40}, Case{fighter, 0, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << "rank " << c.rank);
    EXPECT_EQ(StepRules::soldierRate(c.team, c.rank), c.rate);
    EXPECT_EQ(StepRules::soldierRetryChance(c.team, c.rank), c.retry);
  }
}

// Rates are whole numbers capped at 100, but retry chances are neither capped nor held at 0. Thief
// luck 60 at rank 3 gives (60 − 3) × 2 / 3 = 38, luck 900 gives 598, and no thief gives −2. The
// traveller's retry has no such deduction: priest luck 50 gives 100 / 3, floored to 33.
TEST(StepRulesBoxes, RatesAndRetries) {
  struct Case {
    const char* name;
    Team team;
    double rank, box, boxRetry, traveller, travellerRetry, escape;
  };
  const Case cases[] = {
      {"thief and priest", {m("thief", 60, 90, 120, 0), m("priest", 50, 0, 0, 100)}, 3, 70, 38, 70, 33, 50},
      {"no thief, no priest", {m("fighter", 30, 150, 0, 90)}, 3, 50, -2, 30, 0, 10},
      {"thief whose luck is the rank", {m("thief", 3, 0, 1, 0)}, 3, 0, 0, 0, 0, 1},
      {"above 100 × rank", {m("thief", 900, 900, 900, 0), m("priest", 900, 0, 0, 900)}, 3, 100, 598, 100, 600, 100},
      {"thief without intelligence", {m("thief", 60, 300, 0, 0), m("hunter", 0, 60, 0, 0)}, 3, 20, 38, 0, 0, 100},
      {"priest without piety", {m("priest", 60, 0, 0, 0), m("wizard", 0, 0, 0, 90)}, 3, 0, -2, 30, 40, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StepRules::boxRate(c.team, c.rank), c.box);
    EXPECT_EQ(StepRules::boxRetryChance(c.team, c.rank), c.boxRetry);
    EXPECT_EQ(StepRules::travellerRate(c.team, c.rank), c.traveller);
    EXPECT_EQ(StepRules::travellerRetryChance(c.team, c.rank), c.travellerRetry);
    EXPECT_EQ(StepRules::robberyEscapeChance(c.team, c.rank), c.escape);
  }
  // A retry chance not above 0 never succeeds.
  EXPECT_FALSE(StepRules::succeeds(0, StepRules::boxRetryChance({m("thief", 3, 0, 1, 0)}, 3)));
}

// Playable types are the whole numbers 1 to 11 plus 30 and 50, levels start at 1, and ranks are
// whole numbers from 1 to 7. The fractions matter because the holder's fields are doubles.
TEST(StepRulesHolders, OnlyKnownTypesLevelsAndRanksPlay) {
  struct Case {
    double type, level, rank;
    bool playable;
  };
  for (Case c : {Case{1, 1, 1, true}, Case{11, 5, 7, true}, Case{30, 1, 3, true}, Case{50, 1, 3, true},
                 Case{0, 1, 1, false}, Case{12, 1, 1, false}, Case{29, 1, 1, false}, Case{1.5, 1, 1, false},
                 Case{1, 0, 1, false}, Case{1, 1, 0, false}, Case{1, 1, 8, false}, Case{1, 1, 2.5, false}}) {
    PlaceObject::Holder h;
    h.typeNumber = c.type;
    h.level = c.level;
    h.rank = c.rank;
    EXPECT_EQ(StepRules::playable(h), c.playable) << c.type << " " << c.level << " " << c.rank;
  }
  platform::SeededRandom random(7);
  EXPECT_FALSE(StepRules::pickHolder(0, random).has_value()) << "an empty list offers nobody";
  // The optional is dereferenced without a check, which holds only because a list of three always
  // offers an index.
  for (int i = 0; i < 50; ++i) EXPECT_LT(*StepRules::pickHolder(3, random), 3u);
  EXPECT_EQ(StepRules::boxAdjective(5), "豪華");
  EXPECT_EQ(StepRules::travellerAdjective(7), "金製飾りの");
  EXPECT_EQ(StepRules::soldierAdjective(1), "革の");
  // The adjectives exist for ranks 1 to 7. Outside that range the result is empty, so an index of
  // 0 or 8 never reaches a table.
  EXPECT_FALSE(StepRules::boxAdjective(0).has_value());
  EXPECT_FALSE(StepRules::soldierAdjective(8).has_value());
}

// Markup written by the rules stays markup, while names and greetings are escaped so that a
// player's tags show as text. The single quotes in the greeting come through unchanged; the cases
// here turn only &, < and > into entities.
TEST(StepRulesTexts, DialogsAndEscapedPlayerText) {
  EXPECT_EQ(StepRules::boxDialog(3, 70, false),
            "派手な宝箱が<br>前方にあります。<br><font color='#FF0000'>開錠確率:70%</font><br>仲間に宝箱を開錠させますか？");
  EXPECT_EQ(StepRules::boxDialog(1, 5, true),
            "傷ついた宝箱は空かなかった…。<br><font color='#FF0000'>開錠確率:5%</font><br>仲間に再度宝箱を開錠させますか？");
  EXPECT_EQ(StepRules::travellerDialog(1, 30, false),
            "薄手の服を着た<br>旅人が前方にいます。<br><font color='#FF0000'>交渉成功確率:30%</font><br>交渉させますか？");
  EXPECT_EQ(StepRules::soldierDialog(6, 100, true),
            "銀の勧誘は成功しなかった…。<br><font color='#FF0000'>勧誘確率:100%</font><br>仲間に再度勧誘させますか？");
  EXPECT_EQ(StepRules::strangerMet("<b>悪</b>", 12),
            "&lt;b&gt;悪&lt;/b&gt;さん\u3000Lv.12<br>と遭遇しました。<br>友人の申請をしますか？");
  EXPECT_EQ(StepRules::friendMet("A&B", 3), "A&amp;Bさん\u3000Lv.3<br>と遭遇しました。");
  EXPECT_EQ(StepRules::greeting("<font color='#ff0000'>やあ</font>"),
            "&lt;font color='#ff0000'&gt;やあ&lt;/font&gt;");
  EXPECT_EQ(StepRules::reinforcementQuestion("ゆう", "剣士", 20, 1500, 900),
            "ゆうさんのリーダー<br>剣士Lv.20を<br>援軍として参加させますか？<br>攻撃力:1500\u3000防御力:900");
  // Without a robber's name the text falls back to a fixed word for somebody, inside the same font
  // tag.
  EXPECT_EQ(StepRules::robbedMessage(std::nullopt, "薬草"),
            "<font color='#ff0000'>何者か</font>が仕掛けた罠によって<font color='#003399'>薬草</font>を奪われた……。");
  EXPECT_EQ(StepRules::robbedMessage(std::string("<i>x</i>"), "薬草"),
            "<font color='#ff0000'>&lt;i&gt;x&lt;/i&gt;</font>が仕掛けた罠によって<font color='#003399'>薬草</font>を奪われた……。");
  EXPECT_EQ(StepRules::stepUpKey("thief"), "stepUp/thief");
  // The confirmed count and the local tally are added, 4 + 1 = 5. A NaN count is treated as 0,
  // otherwise the text would show NaN.
  EXPECT_EQ(StepRules::stepUpStatus(4, 1, 10), "5 / 10");
  EXPECT_EQ(StepRules::stepUpStatus(std::nan(""), 1, 10), "1 / 10") << "no confirmed count: the tally alone";
}

// Losses are limited to what is held, gains are not. With 700 held, the draws of 1000 and 5000
// both become 700, so their weights 15 and 5 join to 20.
TEST(StepRulesDoll, AmountsAndDraws) {
  using Action = StepRules::DollAction;
  auto amounts = [](Action a, double held) {
    std::map<double, double> weightOf;
    // Adding up the weights per amount makes the check independent of whether equal amounts come
    // back as one entry or several.
    for (const auto& x : StepRules::dollAmounts(a, held)) weightOf[x.amount] += x.weight;
    return weightOf;
  };
  EXPECT_EQ(amounts(Action::LoseMoney, 700), (std::map<double, double>{{500, 80}, {700, 20}}));
  EXPECT_EQ(amounts(Action::LoseMoney, 5000), (std::map<double, double>{{500, 80}, {1000, 15}, {5000, 5}}));
  EXPECT_EQ(amounts(Action::LoseMoney, 0), (std::map<double, double>{{0, 100}}));
  EXPECT_EQ(amounts(Action::LoseMoney, -30), (std::map<double, double>{{0, 100}})) << "a loss never adds";
  EXPECT_EQ(amounts(Action::LoseCrystal, 300), (std::map<double, double>{{100, 80}, {300, 20}}));
  EXPECT_EQ(amounts(Action::GetMoney, 0), (std::map<double, double>{{500, 80}, {1000, 15}, {3000, 4}, {100000, 1}}));
  EXPECT_EQ(amounts(Action::GetCrystal, 0), (std::map<double, double>{{100, 80}, {500, 15}, {1000, 4}, {50000, 1}}));

  // A plain weighted draw: over many fresh choosers the shares follow the
  // weights.
  std::map<double, int> seen;
  // Each seed gets its own chooser, so no state carries over and the run repeats exactly. The
  // tolerance of 0.04 is over four standard deviations for 2000 draws at 0.8.
  for (int seed = 1; seed <= 2000; ++seed) {
    RandomUniformedPercent chooser{platform::Value(seed)};
    ++seen[StepRules::pickOutWithProbDist(StepRules::dollAmounts(Action::LoseMoney, 700), chooser)];
  }
  // Must come before seen[500] is read, since operator[] on a map adds a missing key and would
  // change the size.
  EXPECT_EQ(seen.size(), 2u);
  EXPECT_NEAR(seen[500] / 2000.0, 0.8, 0.04);
  RandomUniformedPercent chooser{platform::Value(3)};
  EXPECT_EQ(StepRules::pickOutWithProbDist({{10, 0}}, chooser), 0) << "no weight, no amount";
}

TEST(StepRulesRolls, WholeNumbersBelowAHundred) {
  platform::SeededRandom random(11);
  for (int i = 0; i < 500; ++i) {
    const int r = StepRules::roll(random);
    ASSERT_GE(r, 0);
    ASSERT_LE(r, 99);
  }
  // A chance of 70 covers the rolls 0 to 69, exactly 70 of the 100 possible values.
  EXPECT_TRUE(StepRules::succeeds(69, 70));
  EXPECT_FALSE(StepRules::succeeds(70, 70));
}

}  // namespace
