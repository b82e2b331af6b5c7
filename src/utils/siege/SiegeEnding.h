#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "models/app/CastleObject.h"
#include "platform/core/Value.h"
#include "utils/battle/BattleRandom.h"

namespace qwd {

// The steps of a siege's end apart from their calls, clips and dialogs. A
// victory walks thank → drop → stones → movie → experience → level-up →
// tasks → requests → final and skips what does not apply: no drop (and no
// stones) once the drop event has been played or when the drop table gives
// nothing, no movie for a castle without one, no level-up unless the level
// rose, no requests when every reinforcement is the player's friend. A
// defeat walks defeat → retreat. The page runs the step it is told and asks
// for the next one when that step has succeeded; a failed step is run again.
// The drop is kept as it was drawn, with what of it is done, so that a
// retry repeats only the call that failed and never grants twice.
class SiegeEnding {
 public:
  enum class Step { Thank, Drop, Stones, Movie, Experience, LevelUp, Tasks, Requests, Final, Defeat, Retreat };
  // The step's name as steps() lists it ("thank", "drop", …).
  static const char* name(Step step);

  // What is known of the end from the battle's start.
  struct Facts {
    bool movie = false;      // the castle has an event movie to play
    bool strangers = false;  // a reinforcement is not the player's friend
  };
  SiegeEnding() = default;
  explicit SiegeEnding(Facts facts) : facts_(facts) {}

  // The step is run (again, after a failure): it is listed in steps().
  void enter(Step step);
  // The steps entered so far, by name, in order; a retried step is listed
  // again.
  const std::vector<std::string>& steps() const { return steps_; }
  bool reached(Step step) const;

  // The step that follows `done` once it has succeeded: after the drop the
  // stones when a drop was drawn (drawDrop), else what follows the stones;
  // after the experience the level-up when the level rose (experienced).
  // The final dialog and the retreat are last: they are followed by
  // themselves.
  Step after(Step done) const;

  // ---- the thanks
  // The status of the server's refusal of thanks this castle has given
  // already.
  static constexpr const char* kUsed = "USED";
  // Whether a failed thanks call was refused as given already (its error's
  // detail): no retry would change that, so the step ends with a notice.
  static bool thanksUsed(const platform::Value& detail);

  // ---- the one-time drop
  // What the drop calls next; a retry repeats the first not yet done.
  enum class DropCall {
    MakeOwned,    // "card/makeOwned" with a card of `lot`
    AcquireItem,  // the item kind's `quantity`
    MarkPlayed,   // the drop event marked played
    Shown,        // done: its picture and dialog show
  };
  struct Drop {
    bool card = false;
    std::string kind;     // the item kind; empty for a card
    std::string lot;      // the card's lot (static ID); empty for an item
    std::string name;     // the entry's item_name; a card's rarity name once it is owned
    double quantity = 0;  // the picture's badge
    std::string cardSID;  // the card made owned
  };
  // Draws the entry of `table` once, each entry's percent (fractions
  // dropped) its weight, with a weighted chooser seeded from `random`; kept
  // for every retry. Nothing when the table gives nothing to draw. A second
  // call returns the first draw.
  const Drop* drawDrop(const std::vector<CastleObject::Reward>& table, BattleRandom& random);
  // The drop drawn; null before drawDrop or when it drew nothing.
  const Drop* drop() const { return drop_ ? &*drop_ : nullptr; }
  DropCall dropCall() const;
  // The card of the drop is owned: `cardSID`, whose rarity name `title`
  // (when not empty) names the drop from now on.
  void cardMade(const std::string& cardSID, const std::string& title);
  // The item of the drop is the player's.
  void itemGiven();
  // The drop event is marked played.
  void dropMarked();

  // ---- the experience
  void experienced(bool levelRose) { levelRose_ = levelRose; }

 private:
  Step afterStones() const { return facts_.movie ? Step::Movie : Step::Experience; }

  Facts facts_;
  std::vector<std::string> steps_;
  std::optional<Drop> drop_;
  bool granted_ = false, marked_ = false;
  bool levelRose_ = false;
};

}  // namespace qwd
