/*
 * Checks the record a new player starts with: the progress through areas, routes and places built
 * from a world description, and the template with cards, teams and items. The world is passed in
 * directly or comes from a static source function, and the fixed user name is static as well, so
 * the tests that set them put them back.
 */
#include "models/statics/InitialUser.h"

#include <gtest/gtest.h>

#include "support/ValuePrint.h"

using platform::Record;
using platform::Value;
using qwd::InitialUser;

namespace {

// The first route of the starting area begins cleared, the second only opened; the area's place
// begins cleared with no missions counted.
TEST(InitialUserTest, SituationOfOneAreaWithTwoRoutes) {
  InitialUser::World world{{"A1"}, {{"A1", "A1_R1"}, {"A1", "A1_R2"}}, {{"A1", "A1_P1"}}};
  Value user = InitialUser::build(world);
  const Value& situation = user["situation"];
  EXPECT_EQ(situation["storyEvents"], Value(Record{}));
  EXPECT_EQ(situation["status"], Value(Record{{"supportCharacter", "B_radios"}}));
  ASSERT_EQ(situation["areas"].size(), 1u);
  const Value& a1 = situation["areas"][size_t{0}];
  EXPECT_EQ(a1["areaSID"], Value("A1"));
  EXPECT_EQ(a1["visited"], Value(1));
  EXPECT_EQ(a1["routes"], Value(Value::List{Record{{"routeSID", "A1_R1"}, {"cleared", 1}, {"opened", 1}},
                                            Record{{"routeSID", "A1_R2"}, {"cleared", 0}, {"opened", 1}}}));
  EXPECT_EQ(a1["places"], Value(Value::List{Record{{"placeSID", "A1_P1"}, {"cleared", 1}, {"missionNum", 0}}}));
}

TEST(InitialUserTest, EveryOtherAreaStartsUnvisitedAndEachBuildIsTheSame) {
  // Routes and places list A2 before A1 on purpose: they must be assigned by their area key, not
  // by position.
  InitialUser::World world{{"A1", "A2"}, {{"A2", "A2_R1"}, {"A1", "A1_R1"}}, {{"A2", "A2_P1"}, {"A1", "A1_P1"}}};
  InitialUser::setWorldSource([world] { return world; });
  Value first = InitialUser::build();
  Value second = InitialUser::build();
  EXPECT_EQ(first, second);
  const Value& a2 = first["situation"]["areas"][size_t{1}];
  // Only the starting area is entered at first. The same first route and first place that begin
  // cleared in A1 begin uncleared here.
  EXPECT_EQ(a2["visited"], Value(0));
  EXPECT_EQ(a2["routes"][size_t{0}]["cleared"], Value(0));
  EXPECT_EQ(a2["places"][size_t{0}]["cleared"], Value(0));
  // Rebuilding never carries changes of an earlier user.
  first.mutableRecord().at("situation").set("areas", Value::List{});
  // The areas of the first user were just emptied. If builds shared any part of their tree, the
  // new user would show that change and differ from the second.
  EXPECT_EQ(InitialUser::build(), second);
  InitialUser::setWorldSource(nullptr);
}

TEST(InitialUserTest, TheTemplateUser) {
  InitialUser::fixedUsername = "abcd1234";
  Value user = InitialUser::skelton();
  EXPECT_TRUE(user["nickName"].isNull());
  EXPECT_EQ(user["username"], Value("abcd1234"));
  // The one fixed name fills both fields, which makes the template predictable enough to compare.
  EXPECT_EQ(user["password"], Value("abcd1234"));
  EXPECT_EQ(user["position"], Value(Record{{"areaSID", "A1"}, {"placeSID", "A1_P1"}}));
  ASSERT_EQ(user["cardObjsOwned"].size(), 7u);
  EXPECT_EQ(user["cardObjsOwned"][size_t{0}]["expTotal"], Value(1000));
  EXPECT_EQ(user["cardObjsOwned"][size_t{6}]["cardSID"], Value("esa-dark-1"));
  EXPECT_EQ(user["cardObjsOwned"][size_t{2}]["joinedAtStr"], Value("2014/02/19 15:00:00"));
  ASSERT_EQ(user["teamsOwned"]["teams"].size(), 8u);
  // Teams differ in size: the first holds six cards, the last of the eight a single one.
  EXPECT_EQ(user["teamsOwned"]["teams"][size_t{0}].size(), 6u);
  EXPECT_EQ(user["teamsOwned"]["teams"][size_t{7}], Value(Value::List{"card0026-1-45"}));
  EXPECT_EQ(user["itemsOwned"][size_t{1}], Value(Record{{"itemSID", "potion"}, {"quantity", 3}}));
  EXPECT_EQ(user["stamina"], Value(20));
  EXPECT_EQ(user["cardBoxMax"], Value(25));
  // The three potions appear twice in the template, as an entry of the owned items and as a count
  // by key, and the two must agree.
  EXPECT_EQ(user["stuffs"], Value(Record{{"potion", 3}}));
  EXPECT_EQ(user["lastDateOfLoggedIn"], Value("2014/01/31 12:00:00"));
  InitialUser::fixedUsername.clear();
}

}  // namespace
