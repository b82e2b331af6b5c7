/*
 * Checks how storyCheck picks an event for the castle, the city, the training room and the base
 * camp, and how a played event is finished. A test may first edit the shared story table, then
 * signs a player in, builds a storyCheck over the facade and asks it for an event. A castle movie
 * stays in runningEvent until movieClear finishes it, and the outcome is read back from the
 * player's record. The story table and the local key store outlive a single test, so the fixture
 * puts back the entries and keys used here.
 */
#include "view/under/game/storyCheck.h"

#include <gtest/gtest.h>

#include "models/OfflineFacadeFixture.h"
#include "models/io/LocalKVS.h"
#include "models/statics/StoryEvent.h"
#include "platform/core/Log.h"

namespace {

using platform::Promise;
using platform::Record;
using platform::Value;
using qwd::StoryEvent;
using qwd::storyCheck;
using testfacade::situation;

constexpr const char* kOpening = "A1_P2_departure";  // the first road's entrance movie, open from the start
// A second movie, moved beside the opening one when a test needs two candidates. It stands before
// kOpening in the collection, and the test of the choice between them rests on that order.
constexpr const char* kGate = "A3_P4_gatehell_animation";
// One day in milliseconds: 24 × 60 × 60 × 1000.
constexpr int64_t kDay = 86400000;

// A chapter question answered by the test.
class Answer : public qwd::ChapterDownloadUi {
 public:
  explicit Answer(bool yes) : yes_(yes) {}
  // Resolves at once with the fixed answer and keeps the question, so that a test can count how
  // often the player was asked.
  Promise<bool> ask(const std::string& question) override {
    asked.push_back(question);
    return Promise<bool>::resolved(yes_);
  }
  void hideLoading() override {}
  void showLoading() override {}
  void barLoadingStart() override {}
  void barLoadingStop() override {}
  std::vector<std::string> asked;

 private:
  bool yes_;
};

class StoryCheckTest : public testfacade::OfflineFacadeFixture {
 protected:
  void SetUp() override {
    OfflineFacadeFixture::SetUp();
    // Copied by value, because fromDic points at the shared entry that the tests edit in place.
    // TearDown assigns the copy back through the same pointer.
    saved = *StoryEvent::fromDic(kOpening);
    savedGate = *StoryEvent::fromDic(kGate);
  }
  void TearDown() override {
    *StoryEvent::fromDic(kOpening) = saved;
    *StoryEvent::fromDic(kGate) = savedGate;
    // The soldier's draw and the chapter are kept outside the player's record, so a new sign-in
    // would not clear them and the next test would find them.
    qwd::LocalKVS::remove("citySoldierNumOfDay");
    qwd::LocalKVS::remove("currentChapter");
    OfflineFacadeFixture::TearDown();
  }
  static StoryEvent& opening() { return *StoryEvent::fromDic(kOpening); }
  // Moves the gate's movie to the first road, open and without conditions.
  static void gateAtTheRoad() {
    StoryEvent& gate = *StoryEvent::fromDic(kGate);
    gate.place = opening().place;
    gate.placeSID = opening().placeSID;
    // The open flag is held in two fields, which are set together so that they agree.
    gate.isOpenedByDefault = true;
    gate.isOpenedByDefaultBool = 1;
    gate.placeSIDsNeededToBeClearedAry.clear();
    gate.eventsConditionalToPlay = {};
  }
  // Alice on the first road, not cleared yet.
  void onTheRoad() {
    signIn({{"position", Record{{"areaSID", "A1"}, {"placeSID", "A1_P2"}}},
            {"situation", situation({testfacade::areaState("A1", true, {}, {testfacade::placeState("A1_P2", false)})})}});
  }
  // Reads the player's record and not the chooser, so it tells whether finishing an event really
  // reached the player.
  bool played(const char* sid) const { return qwd::Me::my->hasEventPlayed(sid); }

  StoryEvent saved, savedGate;
};

TEST_F(StoryCheckTest, TheEntranceOffersItsMovieEventAndFinishesIt) {
  onTheRoad();
  storyCheck check(facade.get(), nullptr);
  auto event = check.getCastleEvent();
  ASSERT_TRUE(event);
  EXPECT_EQ(event->type, "movie");
  EXPECT_EQ(event->func, "addStoryMov");
  // With value_or a missing movie name fails this comparison instead of throwing.
  EXPECT_EQ(event->mc.value_or(""), "mov_departure");
  ASSERT_TRUE(check.runningEvent);
  EXPECT_EQ(check.runningEvent->staticID, kOpening);

  auto done = check.movieClear();
  ASSERT_TRUE(settle(done));
  ASSERT_TRUE(done.isFulfilled()) << done.error().message();
  EXPECT_TRUE(played(kOpening));
  EXPECT_FALSE(check.runningEvent);
  // A new chooser holds no running event of its own, so its empty answer must come from the
  // player's record.
  EXPECT_FALSE(storyCheck(facade.get(), nullptr).getCastleEvent()) << "nothing more waits at the entrance";
}

TEST_F(StoryCheckTest, OfTwoEligibleEventsTheEarlierInTheCollectionIsChosen) {
  gateAtTheRoad();
  onTheRoad();
  storyCheck check(facade.get(), nullptr);
  // Both movies are now at the player's place, open and free of conditions, so both are listed and
  // only their order in the collection decides.
  const auto info = check.getEventInfo("open");
  ASSERT_EQ(info.events.size(), 2u);
  ASSERT_TRUE(info.eventToGo);
  EXPECT_EQ(info.eventToGo->staticID, kGate);
}

TEST_F(StoryCheckTest, EventsWaitingOnTheirConditionsGiveTheWaitingMarkerAndNoneGiveNothing) {
  // A1_P3 is not among the cleared places of the situation, so the opening movie belongs to this
  // place but cannot be played yet.
  opening().placeSIDsNeededToBeClearedAry = {qwd::Text("A1_P3")};
  onTheRoad();
  storyCheck waiting(facade.get(), nullptr);
  auto marker = waiting.getCastleEvent();
  ASSERT_TRUE(marker);
  EXPECT_EQ(marker->type, "nothingToDo");
  EXPECT_EQ(marker->func, "addStoryMov");
  // The marker carries no movie name and leaves runningEvent empty, so there is nothing for
  // movieClear to finish.
  EXPECT_FALSE(marker->mc);
  EXPECT_FALSE(waiting.runningEvent);

  // At A1_P3 no event waits at all. The answer is then empty, which a caller must tell apart from
  // the marker above.
  signIn({{"position", Record{{"areaSID", "A1"}, {"placeSID", "A1_P3"}}}, {"situation", situation({})}});
  storyCheck nothing(facade.get(), nullptr);
  EXPECT_FALSE(nothing.getCastleEvent());
}

TEST_F(StoryCheckTest, AStoryEventWithNothingToPlayIsFinishedAtOnce) {
  opening().movieNameToPlay = qwd::Text("");
  onTheRoad();
  storyCheck check(facade.get(), nullptr);
  auto event = check.getCastleEvent();
  ASSERT_TRUE(event);
  EXPECT_EQ(event->type, "nothingToDo");
  // The test never calls movieClear: getCastleEvent itself starts the finishing, which completes
  // on later turns of the loop.
  ASSERT_TRUE(loop.runUntil([&] { return played(kOpening); }, 5000));
}

TEST_F(StoryCheckTest, ARefusedChapterLeavesTheEventUnfinishedAndKeepsTheChapter) {
  // An event that brings a new chapter makes movieClear ask the player before it finishes.
  opening().chapterToCome = 2;
  onTheRoad();
  Answer no(false);
  storyCheck check(facade.get(), nullptr, &no);
  ASSERT_TRUE(check.getCastleEvent());
  auto done = check.movieClear();
  ASSERT_TRUE(settle(done));
  // A refusal is not an error: the promise is fulfilled although the event stays unplayed.
  EXPECT_TRUE(done.isFulfilled());
  EXPECT_EQ(no.asked.size(), 1u);
  EXPECT_FALSE(played(kOpening));
  // The chapter is stored even though the player refused it. A missing entry would read as 0 and
  // fail here.
  EXPECT_EQ(qwd::LocalKVS::load("currentChapter").numberOr(0), 2);
  EXPECT_TRUE(check.runningEvent) << "offered again later";
  EXPECT_TRUE(storyCheck(facade.get(), nullptr).getCastleEvent());
}

TEST_F(StoryCheckTest, FinishingWithoutARunningEventRejects) {
  signIn();
  storyCheck check(facade.get(), nullptr);
  auto done = check.movieClear();
  ASSERT_TRUE(settle(done));
  // The failure arrives through the promise, so a caller has to handle the rejection and not an
  // exception.
  EXPECT_TRUE(done.isRejected());
}

TEST_F(StoryCheckTest, UnknownScenesHaveNoChooser) {
  signIn();
  storyCheck check(facade.get(), nullptr);
  platform::LogCapture log;
  // An unknown scene gives an empty event and a log line with its name. The chooser table itself
  // keeps its six scenes.
  EXPECT_FALSE(check.getEventOf("cellar"));
  EXPECT_TRUE(log.contains("cellar"));
  EXPECT_EQ(storyCheck::sceneName2funcToGetEvent().size(), 6u);
}

// The daily soldier's draw holds for its day: a second visit that day keeps
// it, the next day draws anew, and so does the same weekday a week later.
TEST_F(StoryCheckTest, TheDailySoldiersOutcomeHoldsForItsOwnDayOnly) {
  signIn();
  storyCheck check(facade.get(), nullptr);
  // The arguments act as percentages for outcomes 0 and 1, and the rest goes to 2. Thus (100, 0)
  // must draw 0, (0, 100) must draw 1 and (0, 0) must draw 2, which makes each draw here certain.
  EXPECT_EQ(check.soldierOfToday(100, 0), 0);
  EXPECT_EQ(check.soldierOfToday(0, 100), 0) << "the same day keeps its outcome";
  clock.setWallMs(clock.wallMs() + kDay);
  EXPECT_EQ(check.soldierOfToday(0, 100), 1) << "the next day draws";
  // One day and six more make seven, so this is the weekday of the first draw, whose stored
  // outcome was 0.
  clock.setWallMs(clock.wallMs() + 6 * kDay);
  EXPECT_EQ(check.soldierOfToday(0, 0), 2) << "a week later the weekday's old outcome does not repeat";
  EXPECT_EQ(check.soldierOfToday(100, 0), 2);
  // A new draw with 60 and 40 leaves no room for outcome 2, so a 2 can only be the stored one.
  EXPECT_EQ(check.soldierOfToday(60, 40), 2);
  const Value stored = qwd::LocalKVS::load("citySoldierNumOfDay");
  ASSERT_TRUE(stored.isRecord());
  // Three days were drawn but two weekdays used: the third draw replaced the entry of the first.
  EXPECT_EQ(stored.asRecord().size(), 2u) << "one entry per weekday";
}

TEST_F(StoryCheckTest, TheCityOffersTheGiftThenTheSoldierThenNobody) {
  signIn();
  {
    storyCheck check(facade.get(), nullptr);
    auto gift = check.getCityEvent();
    ASSERT_TRUE(gift);
    EXPECT_EQ(gift->type, "item");
  }
  signIn({{"situation", situation({}, Record{{"cityUncleAndLady", true}})}});
  {
    // Drops any earlier draw, so that getCityEvent has to make and store its own.
    qwd::LocalKVS::remove("citySoldierNumOfDay");
    storyCheck check(facade.get(), nullptr);
    auto city = check.getCityEvent();
    ASSERT_TRUE(city);
    // Reads the draw that getCityEvent has just stored. The test cannot know it beforehand, so it
    // accepts either kind of event as long as it matches the draw.
    const int outcome = check.soldierOfToday(0, 0);
    if (outcome == 2) {
      EXPECT_EQ(city->staticID, storyCheck::ID_NONE);
      EXPECT_EQ(city->type, "nothingToDo");
    } else {
      EXPECT_EQ(city->type, "card");
      EXPECT_EQ(city->num, outcome);
    }
  }
  // With both the gift and the soldier marked as met, the city still returns an event, but one
  // with ID_NONE.
  signIn({{"situation", situation({}, Record{{"cityUncleAndLady", true}, {"citySoldiers", true}})}});
  storyCheck check(facade.get(), nullptr);
  auto none = check.getCityEvent();
  ASSERT_TRUE(none);
  EXPECT_EQ(none->staticID, storyCheck::ID_NONE);
}

}  // namespace

namespace {

// The base camp's and the training room's regular talks are told by the
// player's support character: the radio until the story names another.
TEST_F(StoryCheckTest, TheBaseCampAndTheTrainingRoomSpeakThroughTheSupportCharacter) {
  struct Case {
    const char* name;
    const char* stored;  // null: no entry
    const char* talker;
  };
  const Case cases[] = {
      {"unset", nullptr, "B_radios"},
      {"the radio's old id", "01_radios", "B_radios"},
      {"the partner after the gate", "B_pato", "B_pato"},
      {"no scene event of that id", "B_nobody", "B_radios"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Record status;
    // Set only when the case has a value, so that the first case tests an absent entry and not an
    // empty one.
    if (c.stored) status.set("supportCharacter", c.stored);
    signIn({{"position", Record{{"areaSID", "A1"}, {"placeSID", "A1_P2"}}},
            {"situation",
             situation({testfacade::areaState("A1", true, {}, {testfacade::placeState("A1_P2", false)})}, {}, status)}});
    platform::LogCapture quiet;
    storyCheck check(facade.get(), nullptr);
    const auto training = check.getTrainingEvent();
    ASSERT_TRUE(training);
    EXPECT_EQ(training->staticID, c.talker);
    EXPECT_EQ(training->type, "talk");
    const auto camp = check.getBaseCampEvent();
    ASSERT_TRUE(camp);
    EXPECT_EQ(camp->staticID, c.talker);
    EXPECT_TRUE(camp->img) << "the character's own face";
  }
}

}  // namespace
