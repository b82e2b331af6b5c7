/*
 * Walks the steps that follow a siege and checks which are entered and which server call the drop
 * needs next. The caller enters a step, reports what happened in it and then asks for the step
 * after it, so a report made too late cannot affect the choice. The drop is drawn once and kept,
 * and its call moves on only when the previous one is reported as done. That is why a retry does
 * not give the reward twice.
 */
#include "utils/siege/SiegeEnding.h"

#include <gtest/gtest.h>

#include <memory>

#include "../battle/ScriptedRandom.h"
#include "models/statics/Lot.h"

namespace qwd {
namespace {

using Step = SiegeEnding::Step;
using DropCall = SiegeEnding::DropCall;

// The name is built from the kind, so the two can be told apart in the drop.
CastleObject::Reward item(const std::string& kind, double percent, double quantity = 2) {
  CastleObject::Reward r;
  r.name_id = kind;
  r.item_name = kind + "の名";
  r.quantity = quantity;
  r.percent = percent;
  return r;
}
// The kind "card" makes the drop a card, which has to be made as an owned card and is not acquired
// as an item. The lot may be null.
CastleObject::Reward card(double percent, const std::shared_ptr<Lot>& lot = nullptr) {
  CastleObject::Reward r;
  r.name_id = "card";
  r.item_name = "兵士";
  r.quantity = 1;
  r.percent = percent;
  r.lot = lot;
  return r;
}

TEST(SiegeEndingTest, AVictorySkipsTheStepsThatDoNotApply) {
  struct Case {
    const char* name;
    bool movie, strangers, dropped, levelRose;
    std::vector<std::string> steps;
  } cases[] = {
      {"everything", true, true, true, true,
       {"thank", "drop", "stones", "movie", "experience", "levelUp", "tasks", "requests", "final"}},
      {"all friends, no level", true, false, true, false, {"thank", "drop", "stones", "movie", "experience", "tasks", "final"}},
      {"no drop: no stones either", true, true, false, false,
       {"thank", "movie", "experience", "tasks", "requests", "final"}},
      {"a castle without a movie still gives its experience", false, false, false, true,
       {"thank", "experience", "levelUp", "tasks", "final"}},
      {"no movie after the stones", false, true, true, false,
       {"thank", "drop", "stones", "experience", "tasks", "requests", "final"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Movie and strangers are known from the start. The drop and the level are reported on the
    // way.
    SiegeEnding e({c.movie, c.strangers});
    std::vector<CastleObject::Reward> table{item("potion", 100)};
    ScriptedRandom random{0.5};
    Step s = Step::Thank;
    // The limit of 20 ends the loop if the steps never reach the final one, and the comparison
    // below then fails.
    for (int i = 0; i < 20 && !e.reached(Step::Final); ++i) {
      if (s == Step::Drop) {
        // The page draws only while the drop event is unplayed; the step is
        // listed once a drop is drawn.
        if (c.dropped) {
          ASSERT_TRUE(e.drawDrop(table, random));
          e.enter(s);
        }
      } else {
        e.enter(s);
      }
      // The level has to be reported before asking for the next step, as it decides whether
      // levelUp follows.
      if (s == Step::Experience) e.experienced(c.levelRose);
      s = e.after(s);
    }
    EXPECT_EQ(e.steps(), c.steps);
    EXPECT_EQ(e.after(Step::Final), Step::Final) << "the final dialog is last";
  }
}

TEST(SiegeEndingTest, ADefeatRetreats) {
  SiegeEnding e({true, true});
  e.enter(Step::Defeat);
  EXPECT_EQ(e.after(Step::Defeat), Step::Retreat);
  e.enter(Step::Retreat);
  EXPECT_EQ(e.steps(), (std::vector<std::string>{"defeat", "retreat"}));
  // A defeat never passes through the steps of a victory.
  EXPECT_FALSE(e.reached(Step::Thank));
}

TEST(SiegeEndingTest, OnlyThanksRefusedAsUsedEndTheirStep) {
  EXPECT_TRUE(SiegeEnding::thanksUsed(platform::Value(platform::Record{{"status", platform::Value("USED")}})));
  EXPECT_FALSE(SiegeEnding::thanksUsed(platform::Value(platform::Record{{"status", platform::Value("NG")}})));
  // A reply without a status, here an empty value, does not count as used, and neither does
  // another refusal.
  EXPECT_FALSE(SiegeEnding::thanksUsed(platform::Value()));
}

TEST(SiegeEndingTest, TheDropIsDrawnOnceByItsWholeWeights) {
  // Fractions are dropped: a card entry of weight 0.9 never drops.
  const std::vector<CastleObject::Reward> table{card(0.9), item("potion", 5, 3)};
  // The card's weight is cut to 0, which leaves the potion's 5 as the whole range, so each random
  // value has to pick the potion.
  for (double u : {0.0, 0.25, 0.5, 0.999}) {
    SiegeEnding e;
    ScriptedRandom random{u};
    const SiegeEnding::Drop* d = e.drawDrop(table, random);
    ASSERT_TRUE(d) << u;
    EXPECT_FALSE(d->card);
    EXPECT_EQ(d->kind, "potion");
    EXPECT_EQ(d->name, "potionの名");
    EXPECT_EQ(d->quantity, 3);
    // Comparing the pointers shows that the stored drop itself is returned, and the count below
    // shows that one random number was used for both calls.
    EXPECT_EQ(e.drawDrop(table, random), d) << "a second call keeps the first draw and draws nothing";
    EXPECT_EQ(random.used(), 1u);
  }
  // Both an empty table and one whose weights 0.5 and 0.99 are cut to 0 give no drop.
  for (const auto& nothing : {std::vector<CastleObject::Reward>{}, {card(0.5), item("potion", 0.99)}}) {
    SiegeEnding e({true, false});
    ScriptedRandom random{0.5};
    EXPECT_FALSE(e.drawDrop(nothing, random)) << nothing.size() << " entries";
    EXPECT_FALSE(e.drop());
    // Without a drop there is nothing to give or mark, so no call is left to make.
    EXPECT_EQ(e.dropCall(), DropCall::Shown);
    EXPECT_EQ(e.after(Step::Drop), Step::Movie) << "no drop: no stones";
  }
}

TEST(SiegeEndingTest, ARetryOfTheDropRepeatsOnlyTheCallThatFailed) {
  auto lot = std::make_shared<Lot>();
  lot->staticID = "lot_siege";
  {
    SCOPED_TRACE("a card");
    SiegeEnding e;
    ScriptedRandom random{0.5};
    // The table is a temporary that is gone after this line, so the drop has to keep its own
    // values.
    const SiegeEnding::Drop* d = e.drawDrop({card(100, lot)}, random);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->card);
    EXPECT_EQ(d->lot, "lot_siege");
    EXPECT_EQ(e.dropCall(), DropCall::MakeOwned);
    // Reported too early on purpose: the mark must not take effect while the card is still to be
    // made.
    e.dropMarked();
    EXPECT_EQ(e.dropCall(), DropCall::MakeOwned) << "nothing is marked before the card is owned";
    e.cardMade("c_1", "近衛兵");
    EXPECT_EQ(e.dropCall(), DropCall::MarkPlayed) << "a failed mark repeats the mark, not the card";
    EXPECT_EQ(e.drop()->cardSID, "c_1");
    EXPECT_EQ(e.drop()->name, "近衛兵") << "the card's rarity names the drop";
    e.dropMarked();
    EXPECT_EQ(e.dropCall(), DropCall::Shown);
    EXPECT_EQ(e.after(Step::Drop), Step::Stones);
  }
  {
    SCOPED_TRACE("an item");
    SiegeEnding e;
    ScriptedRandom random{0.5};
    ASSERT_TRUE(e.drawDrop({item("potion", 100)}, random));
    EXPECT_EQ(e.dropCall(), DropCall::AcquireItem);
    // An item follows the same order as a card: it is given first and the drop is marked
    // afterwards.
    e.itemGiven();
    EXPECT_EQ(e.dropCall(), DropCall::MarkPlayed);
    e.dropMarked();
    EXPECT_EQ(e.dropCall(), DropCall::Shown);
    EXPECT_EQ(e.drop()->name, "potionの名");
  }
  {
    SCOPED_TRACE("a card whose reply names none");
    SiegeEnding e;
    ScriptedRandom random{0.5};
    ASSERT_TRUE(e.drawDrop({card(100)}, random));
    // Empty values still count as a card that was made, so the call moves on to the mark.
    e.cardMade("", "");
    EXPECT_EQ(e.drop()->name, "兵士") << "the entry's name stays";
    EXPECT_EQ(e.dropCall(), DropCall::MarkPlayed);
  }
}

}  // namespace
}  // namespace qwd
