#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/app/PlaceObject.h"
#include "utils/StepRules.h"
#include "utils/battle/BattleAilment.h"
#include "utils/battle/BattleRandom.h"

namespace qwd {

// The rules of the dungeon's traps as numbers and texts, apart from any clip:
// which of a floor's traps is met, whether the party finds it, the disarm
// rates with the guess and the confidence shown, the retry, the pendulum
// axe's gauge, what a fired trap does, its damage, the teleporter and the
// poison. Pure: every roll takes one draw from the BattleRandom passed in (a
// whole number 0 to 99, floor(draw × 100), that succeeds below the chance),
// so the same draws give the same answers.
class TrapRules {
 public:
  static constexpr int kChute = 8;
  static constexpr int kAlarm = 9;
  static constexpr int kTeleporter = 10;
  static constexpr int kPendulum = 11;
  static constexpr int kTravellerAttacks = 30;
  static constexpr int kSoldierAttacks = 50;

  // Where a trap's clip stands in the event layer.
  struct Spot {
    bool centred = false;
    double x = 0, y = 0;  // when not centred
  };
  // One row of the trap table.
  struct Trap {
    int type;
    std::string_view name;
    double baseDamage;
    std::string_view clip;         // empty: the trap has no clip when it fires
    Spot spot;
    std::string_view fireSound;    // empty: none
    std::string_view damageSound;  // empty: none
    int poisonType;                // 0: it does not poison
  };
  // The row of `type`; null for a type outside 1 to 11.
  static const Trap* trap(int type);

  // The highest attribute values of the main team that the traps read, each
  // the best of the named jobs' cards (0 without such a card).
  struct Party {
    double thiefLuck = 0;
    double hunterLuck = 0;
    double intelligence = 0;  // thieves and hunters
    double agility = 0;       // thieves and hunters
    double luck = 0;          // thieves and hunters
    double anyLuck = 0;       // every job
    bool hasHunter = false;
  };
  // The best values of the main team (StepRules' attribute lookups).
  static Party partyOf(const StepRules::Team& team);

  // ---- the draw
  // The index of the floor's trap that is met, drawn uniformly. On the last
  // floor a chute is never met: a drawn chute gives way to a second draw
  // among the floor's other traps (the same odds as drawing again until one
  // is no chute). None for a floor without traps, and on the last floor for
  // one whose traps are all chutes.
  static std::optional<size_t> drawTrap(const std::vector<PlaceObject::TrapRecord>& traps, bool lastFloor,
                                        BattleRandom& random);
  // A trap the event can play: a type of the table and a rank of at least 1
  // (the rank divides every rate).
  static bool playable(double type, double rank);

  // ---- finding and disarming
  // first + best thief luck × delta.
  static double findChance(const Party& party, double first, double delta);
  // A hunter with luck above 0 always finds the trap (no draw); else a thief
  // with luck above 0 finds it with `findChance` (one draw); else nobody does.
  static bool finds(const Party& party, double first, double delta, BattleRandom& random);

  static constexpr std::array<double, 3> kConfidenceThresholds = {50, 35, 20};
  static constexpr std::array<std::string_view, 4> kConfidenceLabels = {"ある", "まあまあある", "あまりない", "・・・"};

  struct Disarm {
    uint32_t knowledge = 0;     // v: the chance that the party knows the trap
    uint32_t trueRate = 0;      // 0 to 100, what the disarm roll uses
    uint32_t guessedRank = 0;   // 0 when the party knows the trap
    uint32_t shownRate = 0;     // the rate the dialog shows, never below the true one
    size_t confidence = 0;      // index into kConfidenceLabels
  };
  // The disarm dialog's numbers for the best intelligence and agility of the
  // thieves and hunters at `rank` (1 or more): one draw for the knowledge
  // roll, and one more for the guessed rank (1 to rank) when it fails.
  static Disarm disarm(const Party& party, int rank, BattleRandom& random);
  // The disarm dialog's text.
  static std::string disarmText(const Trap& trap, double level, const Disarm& d, bool retry);
  static bool disarmSucceeds(const Disarm& d, BattleRandom& random);
  // After a failed disarm: first + best luck of thieves and hunters × delta.
  static double retryChance(const Party& party, double first, double delta);

  // ---- the pendulum axe
  static constexpr double kGaugeWidth = 300;     // the white bar at its widest
  static constexpr double kZonePerRate = 3;      // px of the yellow zone per rate point
  static constexpr double kPhasePerFrame = 2;    // degrees per display frame
  // min(100, floor(best luck + best agility / rank)), thieves and hunters.
  static uint32_t pendulumRate(const Party& party, int rank);
  static double zoneWidth(uint32_t rate) { return rate * kZonePerRate; }
  // The white bar at the phase `degrees`: |sin| × 300 px.
  static double barWidth(double degrees);
  // A press passes when the bar is strictly narrower than the zone.
  static bool pendulumPasses(uint32_t rate, double barWidth) { return barWidth < zoneWidth(rate); }

  // ---- firing
  enum class Effect {
    Cleared,        // a disarmed trap: SP refill and "仲間が罠を解除した!!"
    Teleporter,     // "テレポーター!!<br>どこかに飛ばされた!!" and the teleporter
    Punishment,     // a holder's alarm or attack: a dialog, then its party's battle
    Chute,          // one floor down, then the damage of a floor trap
    FloorDamage,    // the damage of a floor trap; the event ends after it
    HolderDamage,   // the damage of a holder trap; the robbery check after it
    Nothing,        // a type the table does not know: the event ends
  };
  struct Firing {
    Effect effect = Effect::Nothing;
    std::string text;  // the comment panel's or the dialog's text
  };
  // What a fired trap of `type` does: for a holder event (`holder`) or a
  // floor trap.
  static Firing fire(int type, bool holder);
  // base damage × level (the trap's for a floor trap, the holder's for a
  // holder trap); 0 for a type the table does not know.
  static double damage(int type, double level);
  // The poison a trap of `type` gives the party (it replaces any poison
  // the party has): {1 or 2, the battle's party poison time}; none for the
  // other types.
  static std::optional<BattleAilment> poisonOf(int type);

  // ---- the teleporter
  // floor(floor(best luck of every job / rank) / 50 × 100).
  static double teleportChance(const Party& party, int rank);
  // A floor drawn uniformly over all `floorCount` floors (one draw).
  static size_t teleportFloor(size_t floorCount, BattleRandom& random);

  // ---- the poison tick
  // wholeHp / 60 × type with the gauge's jitter (`jitterDraw` in [0, 1)),
  // never more than hpLeft − 1 and never below 0, so that poison alone never
  // takes the party below 1 HP.
  static double poisonTick(double wholeHp, int type, double hpLeft, double jitterDraw);

  // "地下" + (floor + 1) + "F", the title after a chute or a teleport.
  static std::string dungeonTitle(double floor);
};

}  // namespace qwd
