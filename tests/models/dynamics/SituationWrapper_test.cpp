/*
 * Checks a situation read from a record tree, both directly and through the wrapper that looks its
 * states up by id. Tests start from one two-area value, turn it into a Situation with fromValue,
 * and then wrap it in a shared pointer or inspect it as it is. Because the pointer is shared, a
 * test can alter the states after wrapping and see which changes the wrapper reflects.
 */
#include "models/dynamics/SituationWrapper.h"

#include <gtest/gtest.h>

#include "platform/core/Error.h"

namespace {

using platform::Record;
using platform::Value;
using qwd::Situation;
using qwd::SituationWrapper;

Value situation(const char* supportCharacter) {
  auto area = [](const char* id, const char* cleared, const char* open, const char* route) {
    return Value(Record{{"areaSID", id},
                        {"visited", 1.0},
                        {"routes", Value::List{Record{{"routeSID", route}, {"opened", 1.0}, {"cleared", 0.0}}}},
                        {"places", Value::List{Record{{"placeSID", cleared}, {"cleared", 1.0}, {"missionNum", 0.0}},
                                               Record{{"placeSID", open}, {"cleared", 0.0}, {"missionNum", 2.0}}}}});
  };
  return Value(Record{{"areas", Value::List{area("A1", "A1_P1", "A1_P2", "R1"), area("A2", "A2_P1", "A2_P2", "R2")}},
                      {"status", Record{{"supportCharacter", supportCharacter}}}});
}

TEST(SituationWrapperTest, LooksStatesUpByIdAndSeesLaterChanges) {
  auto s = std::make_shared<Situation>(Situation::fromValue(situation("G_ca-cailum")));
  SituationWrapper w(s);
  EXPECT_TRUE(s->storyEvents.empty());
  EXPECT_EQ(w.area("A2")->areaSID, "A2");
  EXPECT_FALSE(w.area("A9"));
  EXPECT_TRUE(w.route("R2")->opened);
  EXPECT_FALSE(w.route("R9"));
  EXPECT_EQ(w.place("A2_P2")->missionNum, 2);
  EXPECT_FALSE(w.place("A9_P1"));
  // Each of the two areas holds one cleared place, so the count starts at 2.
  EXPECT_EQ(w.numOfPlacesCleared(), 2);
  // A change to a state shows; a place added later does not.
  s->areas[0]->places[1]->cleared = true;
  // This place is already cleared, so a wrapper that scanned the areas again would count 4 instead
  // of 3.
  s->areas[0]->places.push_back(std::make_shared<Situation::PlaceState>(Situation::PlaceState{"A1_P3", true, 0}));
  EXPECT_EQ(w.numOfPlacesCleared(), 3);
  EXPECT_FALSE(w.place("A1_P3"));
}

TEST(SituationWrapperTest, TheSupportCharacterOfTheOldRadiosIdReadsAsTheNewOne) {
  // Only the first pair differs; the other ids, the empty one included, must come back unchanged.
  const std::pair<const char*, const char*> cases[] = {
      {"01_radios", "B_radios"}, {"B_radios", "B_radios"}, {"G_ca-cailum", "G_ca-cailum"}, {"", ""}};
  for (const auto& [stored, read] : cases)
    EXPECT_EQ(SituationWrapper(std::make_shared<Situation>(Situation::fromValue(situation(stored)))).getSupportCharacter(),
              read);
}

TEST(SituationWrapperTest, ReadsStoryEventsAndRefusesWrongShapes) {
  auto v = situation("x");
  v.set("storyEvents", Record{{"ev1", true}, {"ev2", 0.0}});
  auto s = Situation::fromValue(v);
  EXPECT_TRUE(s.storyEvents.at("ev1"));
  EXPECT_FALSE(s.storyEvents.at("ev2"));
  // Compares two results of toValue, not the input, because the input mixes true and 0.0 for its
  // flags.
  EXPECT_EQ(Situation::fromValue(s.toValue()).toValue(), s.toValue());
  struct Case {
    Value value;
    const char* message;
  };
  const Case cases[] = {{Value(), "situation : nullです"},
                        {Value("x"), "situation : not an object"},
                        {Value(Record{{"areas", 3.0}}), "situation.areas : not a list"},
                        {Value(Record{{"areas", Value::List{5.0}}}), "situation.areas[] : not an object"}};
  for (const auto& c : cases) {
    try {
      Situation::fromValue(c.value);
      // Reached only when fromValue accepts the bad value; without it a missing refusal would pass
      // unnoticed.
      ADD_FAILURE() << c.message;
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.message(), c.message);
    }
  }
}

}  // namespace
