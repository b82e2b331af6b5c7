// The training room: the ranks it shows, the time-attack panel's states by
// the competition's status, and the stamina gate.
#include "view/under/game/game_training_room.h"

#include <gtest/gtest.h>

#include "PageFixture.h"
#include "models/ModelManager.h"

namespace {

using qwd::game_training_room;
using State = game_training_room::PanelState;

// One case of rankTexts. The optionals keep "no value at all" apart from a number, and name is
// printed with a failure through SCOPED_TRACE.
struct RankRow {
  const char* name;
  std::optional<double> score;
  std::optional<double> combo;
  const char* rank;
  const char* rank2;
};

// The score decides for both texts: in the second row the combo rank 3 alone would be printable,
// yet both say NO REC. In the third, 12 and 40 are set against the 250 passed in, giving "S
// 12/250" and "M 40/250".
const RankRow kRanks[] = {
    {"never ranked", {}, {}, "NO REC", "NO REC"},
    {"unranked by score with a combo rank", 999999, 3, "NO REC", "NO REC"},
    {"ranked", 12, 40, "S 12/250", "M 40/250"},
};

TEST(TrainingRoomRanks, ShowNoRecUnlessRankedByScore) {
  for (const auto& row : kRanks) {
    SCOPED_TRACE(row.name);
    qwd::TrainingRecord::Rank rank;
    rank.score = row.score;
    rank.combo = row.combo;
    const auto texts = game_training_room::rankTexts(rank, 250);
    EXPECT_EQ(texts.first, row.rank);
    EXPECT_EQ(texts.second, row.rank2);
  }
}

// The second argument says whether all trials are passed. Calculating wins whatever it is; then
// trials still left win over the status; only after that do Covered and Open differ. So
// "rankingCovered" gives TrialsLeft with false and Covered with true.
TEST(TrainingRoomPanel, TakesTheFirstStateThatApplies) {
  EXPECT_EQ(game_training_room::panelState("rankingCalculating", true), State::Calculating);
  EXPECT_EQ(game_training_room::panelState("rankingCalculating", false), State::Calculating);
  EXPECT_EQ(game_training_room::panelState("rankingCovered", false), State::TrialsLeft);
  EXPECT_EQ(game_training_room::panelState("open", false), State::TrialsLeft);
  EXPECT_EQ(game_training_room::panelState("rankingCovered", true), State::Covered);
  EXPECT_EQ(game_training_room::panelState("open", true), State::Open);
}

// A test sets the competition first, then signs in, then opens the room, because the room reads
// both while it builds its lobby.
class TrainingRoomTest : public testgame::PageFixture {
 protected:
  // The fetcher is set through a static call and would outlast the test, so it is taken out before
  // the base is torn down.
  void TearDown() override {
    qwd::ModelManager::setCollectionFetcher(nullptr);
    PageFixture::TearDown();
  }
  // The competition's row as the collection "volatile" holds it.
  void competitionIs(const std::string& status) {
    // The status is captured by copy because the fetcher is called after this function has
    // returned. A collection with another name is refused.
    qwd::ModelManager::setCollectionFetcher([status](std::string_view name) {
      if (name != "volatile") return platform::Promise<platform::Value>::rejected(platform::Error("not here"));
      return platform::Promise<platform::Value>::resolved(platform::Value(platform::Value::List{platform::Record{
          {"trainingCompetitionStatus", status}, {"trainingInfoLine", "第1回"}}}));
    });
  }
  platform::Record allTrialsPassed() {
    return platform::Record{{"storyEvents", platform::Record{{"training-battle-trial-1", true},
                                                             {"training-battle-trial-2", true},
                                                             {"training-battle-trial-3", true}}}};
  }
  game_training_room& openRoom() {
    auto& p = open<game_training_room>("gameTrainingRoomPage");
    // EXPECT and not ASSERT, since ASSERT can be used only in a function that returns void.
    EXPECT_TRUE(until([&] { return p.lobbyBuilt(); }));
    return p;
  }
  // The transition is part of the match: a page asked for with left is not found when looking for
  // normal.
  bool asked(qwd::PageAddress page, qwd::Transition transition = qwd::Transition::normal) const {
    for (const auto& c : shell.calls)
      if (c == testsupport::pageChange(page, transition)) return true;
    return false;
  }
};

TEST_F(TrainingRoomTest, CalculatingSwitchesThePanelOffAndDeafEvenWithEveryTrialPassed) {
  competitionIs("rankingCalculating");
  // With all trials passed, the calculating status is the one reason left for the panel to be off.
  signInOffline({{"situation", allTrialsPassed()}});
  auto& p = openRoom();
  EXPECT_EQ(p.state(), State::Calculating);
  EXPECT_EQ(p.panel()->currentLabel(), "off");
  tapOn(p.panel()->findChild("rankingDate"));
  driver.advance(100);
  EXPECT_FALSE(dialogBox(*clip));
}

TEST_F(TrainingRoomTest, CoveredLetsTheCompetitionStartButNotTheRanking) {
  competitionIs("rankingCovered");
  // The stamina of 10 is there so that a shortage does not answer the tap in place of the
  // competition's dialog.
  signInOffline({{"situation", allTrialsPassed()}, {"stamina", 10}});
  auto& p = openRoom();
  EXPECT_EQ(p.state(), State::Covered);
  EXPECT_EQ(p.panel()->currentLabel(), "rankingoff");
  // The ranking is tried first, while no dialog is open; afterwards the start button's dialog
  // would confuse the check.
  tapOn(p.panel()->findChild("rankingBtn"));
  driver.advance(100);
  EXPECT_FALSE(asked(qwd::Pages::game_ranking, qwd::Transition::left));
  EXPECT_FALSE(dialogBox(*clip));
  tapOn(p.panel()->findChild("rankingDate"));
  driver.advance(100);
  EXPECT_TRUE(shows(*clip, "戦技大会に"));
}

TEST_F(TrainingRoomTest, TrialsLeftMakeThePanelHalfTransparentAndDeaf) {
  competitionIs("open");
  // No story events are given, so the trials count as not passed although the competition is open.
  signInOffline();
  auto& p = openRoom();
  EXPECT_EQ(p.state(), State::TrialsLeft);
  EXPECT_EQ(p.panel()->alpha(), 0.5);
  tapOn(p.panel()->findChild("rankingDate"));
  driver.advance(100);
  EXPECT_FALSE(dialogBox(*clip));
}

TEST_F(TrainingRoomTest, AStaminaEqualToTheCostPassesTheGateAndSpendsIt) {
  competitionIs("open");
  // The edge of the gate: 1 in hand against a cost of 1. A check that asked for more than the cost
  // would refuse it; here it passes and leaves 1 - 1 = 0.
  signInOffline({{"stamina", 1}});
  auto& p = openRoom();
  ASSERT_FALSE(p.trialButtons().empty());
  EXPECT_EQ(p.trialButtons()[0]->childAs<platform::TextField>("title")->text(), "基礎訓練(消費:ST1)");
  tapOn(p.trialButtons()[0]->findChild("trainingBtn"));
  driver.advance(100);
  ASSERT_TRUE(shows(*clip, "挑戦しますか？"));
  tapDialog(*clip, "btn0");
  ASSERT_TRUE(until([&] { return asked(qwd::Pages::game_training, qwd::Transition::left); }));
  EXPECT_EQ(qwd::Me::my->stamina, 0);
}

TEST_F(TrainingRoomTest, ShortWithoutMagicStonesOnlySaysSo) {
  competitionIs("open");
  // Stamina and both kinds of credits are at zero, so there is nothing to offer: the dialog comes
  // without a yes button.
  signInOffline({{"stamina", 0}, {"creditsFree", 0}, {"creditsPremium", 0}});
  auto& p = openRoom();
  tapOn(p.trialButtons()[0]->findChild("trainingBtn"));
  driver.advance(100);
  EXPECT_TRUE(shows(*clip, "スタミナが足りません"));
  auto box = dialogBox(*clip);
  ASSERT_TRUE(box);
  EXPECT_FALSE(box->findChild("btn0"));
}

TEST_F(TrainingRoomTest, AFailedCompetitionReadIsRetriedFromItsOwnStep) {
  // Shared through a pointer so that copies of the fetcher count down the same number.
  auto failures = std::make_shared<int>(1);
  qwd::ModelManager::setCollectionFetcher([failures](std::string_view) {
    // The value is compared before it is lowered: the first read sees 1 and fails, the second sees
    // 0 and gets an empty list.
    if ((*failures)-- > 0) return platform::Promise<platform::Value>::rejected(platform::Error("down"));
    return platform::Promise<platform::Value>::resolved(platform::Value(platform::Value::List{}));
  });
  signInOffline();
  auto& p = open<game_training_room>("gameTrainingRoomPage");
  ASSERT_TRUE(until([&] { return !shell.calls.empty() && shell.calls.back() == "loadingOut"; }));
  EXPECT_FALSE(p.lobbyBuilt());
  shell.tapRetry();
  // The same page object finishes its lobby after the retry; it is not opened a second time.
  ASSERT_TRUE(until([&] { return p.lobbyBuilt(); }));
  // No row: the competition counts as being worked out.
  EXPECT_EQ(p.state(), State::Calculating);
}

}  // namespace
