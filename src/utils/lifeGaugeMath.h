#pragma once

#include <string>

#include "platform/core/SeededRandom.h"

namespace qwd {

// The arithmetic of the life and SP gauges, apart from any clip: bar widths
// in px stand for HP (a damage of d HP on a bar of full width W that stands
// for H HP costs d × W ÷ H px). Rounding is half upward throughout. The
// maximum HP passed must be above 0; anything else throws platform::Error.
class lifeGaugeMath {
 public:
  static constexpr double kPartyWidth = 400;  // the party bar at full HP
  static constexpr double kEnemyWidth = 200;  // an enemy's or the castle's bar
  static constexpr double kSpWidth = 170;     // a member's full SP bar

  // The party bar and the run state's HP, moved together.
  struct Party {
    double width;
    double hp;
    friend bool operator==(const Party&, const Party&) = default;
  };

  static double roundHalfUp(double x);
  // d′ = round(d − d ÷ 40) + round(r × d ÷ 20), r in [0, 1): within about
  // ±2.5 % of d, 0 for 0.
  static double jitter(double damage, double r);
  // The jitter with r drawn from `random`.
  static double jitter(double damage, platform::SeededRandom& random);

  // An enemy or castle bar after a (jittered) damage: width −
  // round(d × fullWidth ÷ hp), never below 0.
  static double enemyBarAfter(double width, double damage, double hp, double fullWidth = kEnemyWidth);
  // The party after a (jittered) damage; `rounded` is false for the hits
  // whose bar loss is not rounded (a hit of several enemies at once).
  static Party partyAfterDamage(Party party, double damage, double maxHp, bool rounded,
                                double fullWidth = kPartyWidth);
  // The party after a heal to `newWidth`: the bar capped at the full width,
  // the HP converted back from the bar and capped at `maxHp`.
  static Party partyAfterHeal(double newWidth, double maxHp, double fullWidth = kPartyWidth);
  // A member's SP bar after a gain, capped at the full SP width.
  static double spAfterGain(double width, double amount);
  static bool spFull(double width) { return width >= kSpWidth; }

  // The party bar's frame for the HP left (see the table in the source).
  static const char* lifeFrame(double hp, double maxHp);
  // "ceil(hp)/maxHp", as the party bar's text shows it.
  static std::string lifeText(double hp, double maxHp);
  // A floating damage number's text: the value, or 0 when not above 0.
  static std::string damageText(double value);

 private:
  static void requirePositive(double maxHp);
};

}  // namespace qwd
