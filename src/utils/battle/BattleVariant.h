#pragma once

#include <string_view>

namespace qwd {

// Everything in which the two battle pages differ, as one value: the quest
// battle (page ("game", 5), opened by an encounter of the exploration page)
// and the story battle (page ("game", 17), opened by a story event of a town
// scene). Both pages run the same page code and the same rules; each reads
// its differences here and nowhere else.
struct BattleVariant {
  // Where the enemy party and its drop table come from.
  enum class Enemies {
    Encounter,      // drawn from the floor's parties, the boss's on the last step, or a page parameter's
    FirstOfRecord,  // the battle record's first enemy party and its fortune
  };
  // Which picture lies behind the fight.
  enum class Background {
    ReachedFloor,   // the run's picture of the floor the player has reached
    FirstOfRecord,  // the battle record's first picture
  };
  // How the fight ends and where the page goes.
  enum class Road {
    Quest,  // a win goes back to the exploration page (the boss's posts the run); a loss or a quit ends the quest
    Story,  // a win posts "battle/win" and finishes the story event; a loss goes to the area map; a quit to the scene
  };
  // Where the auto sign stands.
  enum class AutoSign {
    Centred,     // centred, y 162
    RightEdge,   // 15 px from the right edge, y 140
  };

  std::string_view field;          // the item-use protocol's field
  std::string_view pageClip;       // the page clip's symbol
  std::string_view quitTitle;      // the quit button's caption
  Enemies enemies;
  Background background;
  bool fullHpAtStart;              // else the run's HP
  bool spFromRunState;             // else every SP bar starts empty
  std::string_view music;          // the fight's music; empty: the place's (the boss's in a boss fight)
  bool partnerFrame;               // a reinforcement's card in its own frame ("myBCardFriend")
  double swellScale;               // an attacking enemy's swell
  std::string_view swellEasing;
  bool healerStrikesHard;          // a healer that draws the strong attack doubles its normal blow
  int thiefTurnPresses;            // automatic presses for a thief at a turn's start in auto mode
  bool thiefVitalHit;              // a thief's special may hit a vital point
  bool allSpecialSparesFlyers;     // an earth wizard's all-enemy special leaves flying enemies untouched
  bool throwCriticalDoubles;       // a critical single-target throw is doubled (else only titled)
  bool offersEscape;               // the flight item works here
  bool poisonTickTitle;            // the title names the party's poison tick
  bool supportFireSoundsOnHit;     // the support fire's hit sound once its blow has landed (else with the shot)
  Road road;
  AutoSign autoSign;

  static const BattleVariant& quest();
  static const BattleVariant& story();
};

}  // namespace qwd
