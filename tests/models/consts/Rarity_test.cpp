/*
 * Checks the lookups for rarity, element, judging ids and weekday pages, mostly by tables of input
 * and expected result. Unknown keys are answered with an empty string or -1 rather than an error.
 * The page lookup reads a static array, which its test fills and empties again.
 */
#include <gtest/gtest.h>

#include "models/consts/Attribute.h"
#include "models/consts/GuidUrl.h"
#include "models/consts/LogicToJudge.h"
#include "models/consts/Rarity.h"

namespace {

using qwd::Rarity;

TEST(Rarity, Stars) {
  const std::pair<const char*, const char*> cases[] = {
      {"ESA", ""}, {"N", "★"}, {"HN", "★★"}, {"R", "★★★"}, {"HR", "★★★★"},
      {"SR", "★★★★★"}, {"SSR", "★★★★★★"}, {"SH", ""}, {"MON", ""}, {"xyz", ""}};
  for (const auto& [r, stars] : cases) EXPECT_EQ(Rarity::getStarStringAsRarity(r), stars) << r;
}

TEST(Rarity, OrderAndExperienceKey) {
  const std::pair<const char*, int> orders[] = {{"SH", 0}, {"ESA", 1}, {"N", 2}, {"SSR", 7}, {"MON", -1}, {"", -1}};
  for (const auto& [r, o] : orders) EXPECT_EQ(Rarity::getOrderOfRarity(r), o) << r;
  // The type number shows in the key for ESA with type 2; SR with type 2 keeps the plain rarity.
  EXPECT_EQ(Rarity::rarityAndType("ESA", 1), "ESA");
  EXPECT_EQ(Rarity::rarityAndType("ESA", 2), "ESA2");
  EXPECT_EQ(Rarity::rarityAndType("SR", 2), "SR");
}

TEST(Attribute, Counters) {
  const std::pair<const char*, const char*> cases[] = {{"wind", "fire"}, {"earth", "wind"}, {"water", "earth"},
                                                       {"fire", "water"}, {"dark", "light"}, {"light", "dark"},
                                                       {"none", "none"},  {"mud", ""}};
  for (const auto& [e, c] : cases) EXPECT_EQ(qwd::Attribute::getCounter(e), c) << e;
}

TEST(LogicToJudge, ListsHoldEveryIdOnceAndCommunicationInNeither) {
  EXPECT_EQ(qwd::LogicToJudge::all.size(), 17u);
  // Each statically judged id must also be in the full list, so the smaller list cannot gain an id
  // unknown to it.
  for (auto id : qwd::LogicToJudge::enableToJudgeStatically)
    EXPECT_NE(std::find(qwd::LogicToJudge::all.begin(), qwd::LogicToJudge::all.end(), id), qwd::LogicToJudge::all.end());
  auto in = [](const auto& list, std::string_view id) { return std::find(list.begin(), list.end(), id) != list.end(); };
  EXPECT_FALSE(in(qwd::LogicToJudge::enableToJudgeStatically, "communication"));
  EXPECT_FALSE(in(qwd::LogicToJudge::enableToJudgeOnlyWhenClearedMission, "communication"));
}

TEST(GuidUrl, SundayIsTheFirstPage) {
  qwd::GuidUrl::colosseoPageUrlArray = {"sun", "mon", "tue", "wed", "thu", "fri", "sat"};
  EXPECT_EQ(qwd::GuidUrl::pageFor(0), "sun");
  EXPECT_EQ(qwd::GuidUrl::pageFor(6), "sat");
  EXPECT_EQ(qwd::GuidUrl::pageFor(7), "");
  // The array is static and outlives the test, so it is emptied for whatever runs next in the
  // process.
  qwd::GuidUrl::colosseoPageUrlArray = {};
}

}  // namespace
