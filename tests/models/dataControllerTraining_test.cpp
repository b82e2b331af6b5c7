// The training ground's data in the facade: courses, the competition draw,
// best records and the ranking figures.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "TasksFacadeFixture.h"
#include "models/app/CompetitionDraw.h"
#include "platform/core/RandomSource.h"
#include "support/LoopbackServer.h"

namespace {

using platform::Record;
using platform::Value;

// Each test runs with a fixed seed, so the rarities and IDs that the draws produce repeat from run
// to run. Set-up and teardown mirror each other: the base fixture comes first on the way in and
// last on the way out.
class TrainingTest : public testtasks::TasksFacadeFixture {
 protected:
  void SetUp() override {
    TasksFacadeFixture::SetUp();
    platform::RandomSource::useSeed(4242);
  }
  void TearDown() override {
    // The seed was set through a static call and outlives the fixture object, so without this line
    // later tests in the same process would go on drawing from the seeded source.
    platform::RandomSource::useMachine();
    TasksFacadeFixture::TearDown();
  }
};

TEST_F(TrainingTest, SettingsListTheTrialsAndTheCompetitionWithTheirGestures) {
  signInOffline();
  auto s = facade->getTrainingSettings("battle");
  ASSERT_EQ(s.trials.size(), 3u);
  EXPECT_EQ(s.trials[0].staticID, "training-battle-trial-1");
  EXPECT_EQ(s.trials[0].tbnTitle, "基礎訓練");
  EXPECT_EQ(s.trials[0].tbnTitle2, "ジェスチャーの基本");
  EXPECT_EQ(s.trials[0].st, 1);
  ASSERT_TRUE(s.trials[0].itemToGet);
  EXPECT_EQ(s.trials[0].itemsTitle, "3");
  EXPECT_EQ(s.trials[0].raritiesOfGestures, (std::vector<std::string>{"N", "HN"}));
  // Six jobs with one special attack per rarity: two rarities give twelve.
  ASSERT_EQ(s.trials[0].gestures.size(), 12u);
  EXPECT_EQ(s.trials[0].gestures[0]->id, "sp_fighter_1");
  EXPECT_EQ(s.trials[0].gestures[0]->rarity, "N");
  EXPECT_TRUE(s.trials[0].gestures[0]->gesture.isList());
  EXPECT_FALSE(s.trials[0].gestures[0]->canBeTransparent);
  ASSERT_TRUE(s.competition);
  EXPECT_EQ(s.competition->typeOfTraining, "competition");
  EXPECT_EQ(s.competition->itemToGet, nullptr);
  EXPECT_EQ(s.competition->itemsTitle, "");
  EXPECT_EQ(s.competition->gestures.size(), 36u);

  // The siege category draws on the party attacks.
  auto siege = facade->getTrainingSettings("siege");
  EXPECT_EQ(siege.trials.size(), 2u);
  ASSERT_TRUE(siege.competition);
  // rfind with position 0 can only match at the very start of the text, so npos means that the ID
  // does not begin with "sp_", the prefix of the battle category's special attacks.
  for (const auto& g : siege.competition->gestures) EXPECT_EQ(g->id.rfind("sp_", 0), std::string::npos) << g->id;

  // A category the master data does not know: no course, nothing to finish.
  auto none = facade->getTrainingSettings("juggling");
  EXPECT_TRUE(none.trials.empty());
  EXPECT_FALSE(none.competition);
  EXPECT_TRUE(none.isAllTrialsFinished());
}

TEST_F(TrainingTest, AllTrialsFinishedFollowsThePlayedEvents) {
  signInOffline();
  auto s = facade->getTrainingSettings("battle");
  EXPECT_FALSE(s.isAllTrialsFinished());
  // The settings object from above is kept and asked again after each change. Two of its three
  // trials played must still give false; only the third turns the answer.
  auto two = qwd::Me::my->markEventsPlayed({"training-battle-trial-1", "training-battle-trial-2"});
  ASSERT_TRUE(settle(two));
  EXPECT_FALSE(s.isAllTrialsFinished());
  auto three = qwd::Me::my->markEventsPlayed({"training-battle-trial-3"});
  ASSERT_TRUE(settle(three));
  EXPECT_TRUE(s.isAllTrialsFinished()) << "the function reads the player of now";
}

TEST_F(TrainingTest, TheCompetitionRisesInRarityAndHidesFromDrawFortyOne) {
  // Ten games are pooled per stage because one game gives only ten draws for each stage, too few
  // to count on seeing every rarity. Together they give 100 draws per stage.
  std::map<int, std::set<std::string>> raritiesByStage;
  for (int game = 0; game < 10; ++game) {
    auto draw = facade->makeFunctionToGetGestureObjectsForCompetition("battle");
    for (int n = 1; n <= 50; ++n) {
      auto g = draw(false);
      ASSERT_TRUE(g);
      // Stages are ten draws long: draw 10 still belongs to stage 1 and draw 11 opens stage 2.
      // Everything after draw 40 is stage 5.
      const int stage = n <= 10 ? 1 : n <= 20 ? 2 : n <= 30 ? 3 : n <= 40 ? 4 : 5;
      raritiesByStage[stage].insert(g->rarity);
      EXPECT_EQ(g->canBeTransparent, stage == 5) << "draw " << n;
    }
  }
  // Comparing whole sets checks two things at once: no higher rarity slips into a stage, and each
  // permitted one turned up at least once. Stage 5 has no such check, only the ban on "SR" and
  // "SSR" that the loop below applies to all stages.
  EXPECT_EQ(raritiesByStage[1], (std::set<std::string>{"N"}));
  EXPECT_EQ(raritiesByStage[2], (std::set<std::string>{"N", "HN"}));
  EXPECT_EQ(raritiesByStage[3], (std::set<std::string>{"N", "HN", "R"}));
  EXPECT_EQ(raritiesByStage[4], (std::set<std::string>{"N", "HN", "R", "HR"}));
  for (const auto& [stage, rarities] : raritiesByStage) {
    EXPECT_EQ(rarities.count("SR"), 0u);
    EXPECT_EQ(rarities.count("SSR"), 0u);
  }
}

TEST_F(TrainingTest, AnUndoDrawsTheSameStepAgain) {
  auto gestures = std::vector<std::shared_ptr<qwd::GestureObject>>{};
  for (const char* r : {"N", "HN", "R", "HR"}) {
    auto g = std::make_shared<qwd::GestureObject>();
    g->id = std::string("g-") + r;
    g->rarity = r;
    gestures.push_back(g);
  }
  qwd::CompetitionDraw draw(gestures);
  // The counter holds the number of the next draw, not of the last one, so eleven draws leave it
  // at 12. An undo hands out no gesture, only a null pointer, and steps the counter back to 11.
  for (int n = 1; n <= 11; ++n) draw();
  EXPECT_EQ(draw.drawCounter(), 12);
  EXPECT_EQ(draw(true), nullptr);
  EXPECT_EQ(draw.drawCounter(), 11);
  draw();
  EXPECT_EQ(draw.drawCounter(), 12) << "the 11th draw was taken again";
  // Undone back into stage 4's last draw: the 40th is not hidden, the 41st is.
  for (int n = 12; n <= 40; ++n) draw();
  EXPECT_TRUE(draw()->canBeTransparent);
  draw(true);
  draw(true);
  EXPECT_FALSE(draw()->canBeTransparent);
}

TEST_F(TrainingTest, OneGestureOfARarityIsAlwaysDrawnAndThreeAreAllDrawnNowAndThen) {
  std::vector<std::shared_ptr<qwd::GestureObject>> gestures;
  for (const char* id : {"n1", "n2", "n3"}) {
    auto g = std::make_shared<qwd::GestureObject>();
    g->id = id;
    g->rarity = "N";
    gestures.push_back(g);
  }
  auto single = std::make_shared<qwd::GestureObject>();
  single->id = "hn";
  single->rarity = "HN";
  gestures.push_back(single);
  std::map<std::string, int> seen;
  // A new draw object for each round keeps all 200 draws within the first ten of a game, where
  // only "N" may come. A single object would move on to the stage that also allows "HN".
  for (int round = 0; round < 20; ++round) {
    qwd::CompetitionDraw draw(gestures);
    for (int n = 1; n <= 10; ++n) ++seen[draw()->id];
  }
  EXPECT_GT(seen["n1"], 0);
  EXPECT_GT(seen["n2"], 0);
  EXPECT_GT(seen["n3"], 0);
  // The map's operator creates a missing entry with the value 0, so this also holds when "hn" was
  // never counted.
  EXPECT_EQ(seen["hn"], 0);

  // Only "HN" gestures: the first stage's "N" draws fall to the nearest
  // rarity that has some.
  qwd::CompetitionDraw onlyHn({single});
  // Forty-five draws pass through all five stages, so the fallback is checked in each of them,
  // including the hidden one.
  for (int n = 1; n <= 45; ++n) EXPECT_EQ(onlyHn()->id, "hn");
  // Nothing of the four drawn rarities: a clear error at once.
  auto sr = std::make_shared<qwd::GestureObject>();
  sr->rarity = "SR";
  // The constructor itself must throw; no draw is needed to bring the error out.
  EXPECT_THROW(qwd::CompetitionDraw({sr}), platform::Error);
}

TEST_F(TrainingTest, TheSameSeedGivesTheSameCompetition) {
  // Seeding comes before the draw function is made, so random numbers used while making it would
  // repeat as well. Because each run seeds for itself, the order in which the comparison below
  // evaluates its two calls does not matter.
  auto run = [this] {
    platform::RandomSource::useSeed(77);
    auto draw = facade->makeFunctionToGetGestureObjectsForCompetition("battle");
    std::vector<std::string> ids;
    for (int n = 0; n < 45; ++n) ids.push_back(draw(false)->id);
    return ids;
  };
  EXPECT_EQ(run(), run());
}

TEST_F(TrainingTest, ABestRecordIsAHigherScoreOrTheSameScoreWithAHigherCombo) {
  // The flag `best` is the expected answer of isMyBestRecord and also decides whether setMyRecord
  // may write. With nothing stored, score 0 with combo 3 wins but score 0 with combo 0 does not,
  // so an absent record behaves like zeros. The last case stores its score as text, and 5001 must
  // still beat it.
  struct Case {
    const char* name;
    Record stored;
    double combo, score;
    bool best;
  } cases[] = {
      {"first result, score 0 combo 3", {}, 3, 0, true},
      {"first result, score 0 combo 0", {}, 0, 0, false},
      {"same score and combo", {{"trainingBattleScore", 5000.0}, {"trainingBattleCombo", 40.0}}, 40, 5000, false},
      {"same score, one more combo", {{"trainingBattleScore", 5000.0}, {"trainingBattleCombo", 40.0}}, 41, 5000, true},
      {"lower score, far more combo", {{"trainingBattleScore", 5000.0}, {"trainingBattleCombo", 40.0}}, 90, 4999, false},
      {"higher score, lower combo", {{"trainingBattleScore", "5000"}, {"trainingBattleCombo", 40.0}}, 1, 5001, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Signing in again for each case replaces the player's record, so a result written by one case
    // cannot become the stored best of the next.
    signInOffline({{"record", c.stored}});
    EXPECT_EQ(facade->isMyBestRecord("battle", 9, c.combo, c.score, 100, 200), c.best);
    // The numbers are, in order, count, combo, score, combo time and total time. Combo comes
    // before score, which is easy to swap since both are plain numbers.
    auto saved = facade->setMyRecord("battle", 9, c.combo, c.score, 100, 200);
    ASSERT_TRUE(settle(saved));
    // A result that is no new best still fulfils the promise; skipping the write is not a failure.
    EXPECT_TRUE(saved.isFulfilled());
    const auto r = facade->getRecord("battle", qwd::Me::my->record());
    if (c.best) {
      EXPECT_EQ(r.score, c.score);
      EXPECT_EQ(r.combo, c.combo);
      EXPECT_EQ(r.count, 9);
      EXPECT_EQ(r.comboTime, 100);
      EXPECT_EQ(r.totalTime, 200);
    } else {
      // None of the stored records has a count, so a value here could only come from a write.
      EXPECT_EQ(r.count, std::nullopt) << "nothing written";
    }
  }
}

TEST_F(TrainingTest, TheRecordObjectReadsTheCategoryKeysAndLeavesAbsentValuesAbsent) {
  const Record record{{"trainingSiegeScore", 10.0},    {"trainingSiegeRankScore", 999999.0},
                      {"trainingSiegeRankCombo", 3.0}, {"trainingBattleScore", 99.0}};
  // The battle score of 99 is there to catch a mix-up of categories: the siege score must be 10.
  // Missing values stay nullopt, so a caller can tell "no record" from a real 0.
  const auto r = facade->getRecord("siege", record);
  EXPECT_EQ(r.score, 10);
  EXPECT_EQ(r.rank.score, 999999);
  EXPECT_EQ(r.rank.combo, 3);
  EXPECT_EQ(r.combo, std::nullopt);
  EXPECT_EQ(r.count, std::nullopt);
}

TEST_F(TrainingTest, ANewBestIsSentToTheServerAndKept) {
  signUpOnServer();
  auto saved = facade->setMyRecord("battle", 12, 7, 3400, 20, 60);
  ASSERT_TRUE(settle(saved));
  ASSERT_TRUE(saved.isFulfilled()) << saved.error().message();
  // newCalls() hands over only the calls made since it was last asked. The empty list further down
  // therefore speaks for the repeated result alone.
  auto calls = newCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].path, "users/setRecord");
  // The server gets the category as "trainingBattle", the same prefix that the keys of the
  // player's record carry, not the short "battle" the facade takes.
  EXPECT_EQ(calls[0].payload["category"], Value("trainingBattle"));
  EXPECT_EQ(calls[0].payload["score"], Value(3400));
  EXPECT_EQ(facade->getRecord("battle", qwd::Me::my->record()).score, 3400);
  // The same result again is no new best: nothing goes out.
  auto again = facade->setMyRecord("battle", 12, 7, 3400, 20, 60);
  ASSERT_TRUE(settle(again));
  EXPECT_TRUE(newCalls().empty());

  // The number of ranked players asks with the category key.
  auto n = qwd::dataController::getNumOfParticipants("battle");
  ASSERT_TRUE(settle(n));
  ASSERT_TRUE(n.isFulfilled()) << n.error().message();
  EXPECT_GE(n.value(), 1);
  calls = newCalls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].path, "player/getNumOfParticipants");
  EXPECT_EQ(calls[0].payload["category"], Value("trainingBattle"));
}

TEST_F(TrainingTest, TheRankingStatusIsTheFirstRowOfTheVolatileCollection) {
  testsupport::LoopbackServer statics;
  std::string csv;
  // The handler holds the text by reference, so assigning `csv` later changes the next answer
  // without installing a new handler.
  statics.onRequest([&csv](const httplib::Request& req, httplib::Response& res) {
    if (req.path != "/collections/volatile.csvc") {
      res.status = 404;
      return;
    }
    res.set_content(qwd::Crypt::encryptSimple(csv), "text/plain");
  });
  // The handler encrypts when a request arrives, so the key has to be set before the first fetch.
  // Data source and endpoint must also be in place by then, or the fetch would not reach this
  // server.
  qwd::Crypt::setKey(kWireKey);
  qwd::ModelManager::dataSource = "server";
  qwd::RESTClientRails::endpointStatic = statics.url("collections/");

  csv = "trainingCompetitionStatus,trainingInfoLine\nrankingCovered,集計は毎週月曜\nrankingCalculating,second\n";
  auto row = facade->getVolatileObject();
  ASSERT_TRUE(settle(row));
  ASSERT_TRUE(row.isFulfilled()) << row.error().message();
  // Two rows are served; the values must come from the first, not from the "rankingCalculating"
  // row after it.
  EXPECT_EQ(row.value()["trainingCompetitionStatus"], Value("rankingCovered"));
  EXPECT_EQ(row.value()["trainingInfoLine"], Value("集計は毎週月曜"));

  // A header without rows is a valid answer: the promise is fulfilled with null. Only the 503
  // below makes it reject, so callers can tell "no status" from "not reachable".
  csv = "trainingCompetitionStatus,trainingInfoLine\n";
  auto empty = facade->getVolatileObject();
  ASSERT_TRUE(settle(empty));
  ASSERT_TRUE(empty.isFulfilled()) << empty.error().message();
  EXPECT_TRUE(empty.value().isNull());

  statics.onRequest([](const httplib::Request&, httplib::Response& res) { res.status = 503; });
  auto failed = facade->getVolatileObject();
  ASSERT_TRUE(settle(failed));
  EXPECT_TRUE(failed.isRejected());
  // The endpoint is static and would otherwise still point to the local server after that has gone
  // at the end of this test.
  qwd::RESTClientRails::endpointStatic.clear();
}

}  // namespace
