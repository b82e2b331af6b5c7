#pragma once

namespace qwd {

// The stages a cleared floor walks on the exploration page before the tap
// area takes presses again, as a table, apart from any clip: the page plays
// each stage (its request, movie, dialog or reload) and then asks which
// stage follows. Pure.
class FloorClearChain {
 public:
  enum class Stage {
    Clear,        // the clear is sent; the place's floor-clear movie plays where the library has it
    Backgrounds,  // the new floor's backgrounds are laid
    LevelUp,      // the level-up movie
    Heal,         // a bar short of full heals to full: "体力が回復した!"
    Loot,         // the loot summary when anything was stocked; the stock empties
    Tasks,        // the tasks are judged and shown
    TeamReload,   // the floor's counters and incense end; the main team reloads
    Question,     // "探索を継続しますか？": yes walks on, no leaves the place
    Walk,         // the tap area takes presses again
  };
  // What the stages read as each one ends.
  struct Facts {
    bool levelRose = false;  // the clear's reply
    bool signedIn = false;
    double barWidth = 0;     // the party's HP bar, 0 to StepCycle::kPartyBarWidth
    bool runsTasks = false;  // the place judges tasks at a floor clear and the page has a task runner
    bool asksToContinue = false;
  };

  // The stage after `done`. After Question it is the yes answer's; Walk is
  // the last and is followed by itself.
  static Stage next(Stage done, const Facts& facts);
};

}  // namespace qwd
