#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace qwd {

struct Topography;

// The rules of the siege battle apart from its clips: the damage of a hit
// on the castle, the castle's counter on the party, the SP it gives, the
// special attack's damage and heal, the danger frames and the potions. Pure
// functions over plain numbers; the battle's own rules (half-up rounding,
// the terrain bonus, the rarity factor, the life frames) are reused from
// the battle engine.
class SiegeRules {
 public:
  static constexpr double kPartyBar = 400;  // px of the party's HP bar
  static constexpr double kCastleBar = 200; // px of the castle's HP bar
  static constexpr double kSpFull = 400;
  static constexpr double kSpGainLeast = 40;
  static constexpr double kSpGainMost = 133;

  // A member's hit: floor(A − D) when A − D > 0, else 0.
  static double castleDamage(double attack, double castleDefence);
  // The party's defence ceil(S / 5) for S the sum of the five teams'.
  static double partyDefence(const std::vector<double>& defences);
  // The castle's counter: C − P when positive, else 0.
  static double counterDamage(double castleAttack, const std::vector<double>& defences);
  // The SP an (unjittered) counter c gives: floor(c / maxHp × 400), raised
  // to 40 and lowered to 133.
  static double spGain(double counter, double maxHp);
  // The terrain bonus of an attacker's element on the castle's terrain:
  // its `inful` when the element beats the terrain's, else 1 (also without
  // a terrain).
  static double terrainFactor(std::string_view element, const Topography* terrain);
  // A special's damage: floor((A − D) × 2 × T), 1 when that is 0 or less.
  static double specialDamage(double attack, double castleDefence, double terrain);
  // A healing special's HP: piety × healingBasicPoint × (sslv × skillAtPlusNum
  // + skillAtBase) × the rarity factor of `title`.
  static double healAmount(double piety, double sslv, std::string_view title, double healingBasicPoint,
                           double skillAtPlusNum, double skillAtBase);
  // The party bar after a heal of `hp` HP: bar + hp × 400 / maxHp, at most 400.
  static double barAfterHeal(double bar, double hp, double maxHp);
  // The HP a bar of `bar` px stands for: bar × maxHp / 400, at most maxHp.
  static double hpOfBar(double bar, double maxHp);
  // "denger" below a third of the maximum, "attention" below a half, else
  // "normal".
  static const char* dangerFrame(double hp, double maxHp);
  // The party is down when its HP is below 1 (0.5 is down).
  static bool partyDown(double hp) { return hp < 1; }
  // The castle falls when its bar is narrower than 1 px.
  static bool castleFallen(double bar) { return bar < 1; }

  // Whether a siege skill heals (else it strikes the castle).
  static bool healingSkill(std::string_view ssa);

  // How a siege skill's clip is placed and the castle view's scale moves.
  enum class ClipLayer { Attack, Upper };
  struct SkillLook {
    ClipLayer layer = ClipLayer::Attack;
    double x = 320, y = 0;
    double scale = 1;  // the clip's own scale
    std::vector<double> camera;  // the scale's Bezier points, ending at 1; empty: no move
  };
  static SkillLook skillLook(std::string_view ssa);

  // Where each team's picture stands in the castle view, slot 0 the
  // player's own, and how large it is.
  struct TeamSlot {
    double x, y, size;
  };
  static constexpr std::array<TeamSlot, 5> kTeamSlots{
      {{545, 565, 200}, {445, 455, 120}, {715, 455, 120}, {350, 545, 160}, {785, 545, 160}}};

  // The potions of the item box: the party bar or the SP gauge after one.
  enum class Potion { Full, Half, SpFull, SpHalf };
  struct PotionResult {
    bool refused = false;  // the gauge is full already: nothing to do
    double bar = 0;        // the party bar (HP potions) or the SP (SP potions) after
  };
  static PotionResult potion(Potion kind, double bar, double sp);
  // The potion of an effect method ("PotionUsed" ...), or false.
  static bool potionOf(std::string_view method, Potion& out);
};

}  // namespace qwd
