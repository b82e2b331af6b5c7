#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/app/PlaceObject.h"
#include "platform/core/SeededRandom.h"
#include "utils/random/RandomUniformedPercent.h"

namespace qwd {

// The rules of one step on the exploration page, apart from any clip: what a
// press on the tap area does to SP, HP and poison, what the party picks up,
// how the steps left count down and which event the three weighted draws
// pick. The page feeds it the run state, applies what it returns and plays
// the tweens, sounds and texts. Reads the place it was made with; keeps no
// other state, so every call with the same input and random source gives
// the same answer.
class StepCycle {
 public:
  static constexpr double kSpStepLoss = 5;
  static constexpr double kPartyBarWidth = 400;  // the party's HP bar at full HP
  static constexpr double kFloorBarLength = 460;  // the floor bar marker's run

  // The party's poison as the run state holds it.
  struct Poison {
    double poisonType = 0;  // 1 to 3
    double poisonTime = 0;  // steps or turns left
  };
  // The part of the run state a step changes.
  struct Party {
    std::vector<double> spArray;
    double hp = 0;
    double hpMax = 1;     // above 0
    double barWidth = 0;  // the HP bar, 0 to 400 px
    std::optional<Poison> poison;
  };

  enum class PoisonTick {
    None,    // no poison held
    Damage,  // one step of damage of `poisonKind`, then one decay tick
    Clear,   // a poison with no time left: cleared without damage
  };

  // What was found at a step. `amount` is 0 when nothing was found.
  struct PickUp {
    std::string stockKey;  // "crystal" in a dungeon, else "money"
    double amount = 0;
    std::string text;      // the line the comment panel adds; may be empty
  };

  struct Result {
    std::vector<double> spArray;  // after the SP loss
    // The bar and HP after the priest regeneration; equal to the input when
    // nothing was regenerated. The poison damage is dealt by the step-event
    // engine afterwards.
    double barWidth = 0;
    double hp = 0;
    bool regenerated = false;
    PoisonTick poisonTick = PoisonTick::None;
    double poisonKind = 0;  // the kind to damage with; set with Damage
    PickUp pickUp;
    // true: a step was walked (steps left went down by 1; the zoom and then
    // the draws follow). false: the floor had no steps left and is complete.
    bool walked = false;
    double stepsLeft = 0;  // after the step
    double markerX = 0;    // the floor bar marker after the step, in px
  };

  // What the three draws led to.
  enum class Event {
    Nothing,    // the tap area takes presses again
    Encounter,  // the engine's meetEn
    Box,        // a dungeon's box
    Traveller,  // a road's traveller
    Walker,     // somebody ahead
    Trap,       // "トラップ!!!!" and the engine's hitTrap
  };

  // Keeps a reference to `place`, which must outlive this object.
  explicit StepCycle(const PlaceObject& place);

  // One press on the tap area with `stepsLeft` on a floor of `task` steps.
  // `random` gives the pick-up's uniform number (one draw per call).
  Result step(const Party& party, double regeneration, double stepsLeft, double task,
              platform::SeededRandom& random) const;

  // The three draws after a walked step, each from its own chooser, with
  // fresh weights from the place. At the colosseum the third draw's first
  // option starts nothing. A draw whose weights give no option counts as
  // nothing happening. The choosers may throw as RandomUniformedPercent::get
  // when they were used with another number of options.
  Event draw(RandomUniformedPercent& meet, RandomUniformedPercent& event, RandomUniformedPercent& item) const;

  // The priest leader's regeneration per step in px: floor(400 ÷ (100 − 10 ×
  // (s − 1))) for a "priest" with s ≥ 1 stars ("★" each), else 0. Stars
  // beyond 6 count as 6.
  static double priestRegeneration(std::string_view style, std::string_view stars);

  // Each SP value above 0 falls by 5 and stays at least 0.
  static std::vector<double> spAfterStep(std::vector<double> spArray);

  // The floor bar marker for `stepsLeft` of `task`: 460 ÷ task × (task −
  // stepsLeft) px; 0 for a floor without steps.
  static double markerFor(double task, double stepsLeft);

  // The floor title for the 0-based `floor` of `floorCount`: "地下" n "F" in
  // a dungeon, "経路" n on a road, at the colosseum "トーナメント" n "回戦",
  // "準決勝!!" on the last floor but one and "決勝戦!!" on the last; n is
  // floor + 1. Empty for any other label.
  static std::string floorTitle(std::string_view label, double floor, double floorCount);

 private:
  PickUp pickUp(double r) const;

  const PlaceObject& place_;
};

}  // namespace qwd
