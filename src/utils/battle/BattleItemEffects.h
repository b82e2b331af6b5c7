#pragma once

#include <span>
#include <string_view>

namespace qwd {

// The battle side of the item-use protocol as a table: what each effect
// method does to the party's HP bar (400 px full), the SP bars (170 px
// full), poison, paralysis, or whether it is the flight; and the widths the
// heals reach. Pure.
class BattleItemEffects {
 public:
  static constexpr double kHpFull = 400;
  static constexpr double kSpFull = 170;
  static constexpr double kEnemyFull = 200;

  // One effect method. `hp`, `spFront` and `spAll` are the px added to the
  // HP bar, the front card's SP bar and every SP bar.
  struct Effect {
    std::string_view method;
    int num;
    double hp;
    double spFront;
    double spAll;
    bool curesPoison;
    bool curesParalysis;
    bool escape;
  };

  static std::span<const Effect> table();
  // The row of a method name; null for a name outside the table (the throw
  // item's "ItemAttack" is not in it).
  static const Effect* find(std::string_view method);

  // A bar after a heal of `amount` px: at most `full`.
  static double healed(double width, double amount, double full);
  // The HP bar after a heal of `amount` HP on a party of `maxHp`: the width
  // grows by amount / maxHp × 400, at most 400; unchanged when maxHp is not
  // above 0.
  static double magicHealingWidth(double width, double amount, double maxHp);
  // An enemy's bar after its heal of `amount` HP on `hp`: grows by amount /
  // hp × 200, at most 200.
  static double enemyHealingWidth(double width, double amount, double hp);
  // The flight is allowed in an ordinary battle outside the colosseum.
  static bool escapeAllowed(bool boss, std::string_view placeLabel);
};

}  // namespace qwd
