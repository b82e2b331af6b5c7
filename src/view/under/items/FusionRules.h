#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qwd {

// What a fusion yields, decided on the device: the experience the fodder
// gives the target, the money it costs, the experience bar, the skill-up
// draw, the rare-fodder warning and the excellent fusion. Pure functions of
// their arguments; the draws take their rolls as arguments.
class FusionRules {
 public:
  static constexpr double kSameRaceFactor = 1.5;
  static constexpr double kMoneyPerLevel = 30;
  static constexpr double kBarWidth = 500;
  // No skill rises past this level by fusion, whatever the card's maximum.
  static constexpr double kSkillCap = 5;

  struct Fodder {
    double expToGive = 0;
    std::string attribute;
    std::string cardSID;
    std::string rarity;
  };
  struct Target {
    std::string element;
    std::string cardSID;
    double level = 0;
  };

  // The race of a card: its static ID before the first "-".
  static std::string race(std::string_view cardSID);
  // One fodder card's experience: `expToGive`, times `effOfSameAttribute`
  // for the target's element, times 1.5 for the target's race (no ceiling).
  static double expOf(const Fodder& f, const Target& t, double effOfSameAttribute);
  // The sum over the fodder, its ceiling taken once; 0 without fodder.
  static double totalGetExp(const std::vector<Fodder>& fodder, const Target& t, double effOfSameAttribute);
  // Target level × 30 × the number of fodder cards.
  static double moneyToConsume(double level, size_t fodder);
  // The experience bar: its width (at most 500) and whether the level-up
  // sign shows. At the rank's top level (`nextExp` −1) the bar is full.
  struct Bar {
    double width = 0;
    bool levelUp = false;
  };
  static Bar bar(double expDiff, double totalGetExp, double nextExp);
  // Whether a skill can rise: below its maximum and below 5.
  static bool canRise(double level, double max) { return level < max && level < kSkillCap; }
  // The skill-up draw: "battle", "siege" or "none". `pickRoll` in [0, 100)
  // picks the skill when both can rise (below 50: the battle skill);
  // `chanceRoll` in [0, 100) succeeds when the chance is above it.
  struct SkillChance {
    bool battle = false;
    bool siege = false;
    double bslv = 1;
    double sslv = 1;
  };
  static std::string skillUp(const SkillChance& s, int fodder, int sameRace, double pickRoll, double chanceRoll);
  // Any fodder card of rarity R or above.
  static bool rareWarning(const std::vector<Fodder>& fodder);
  // The experience of an excellent fusion.
  static double excellentExp(double totalGetExp, double effOfExcellent);
  // The two weights of the excellent draw, the first for an excellent fusion.
  static std::vector<double> excellentWeights(double probOfExcellent);
  // The number of fodder cards of the target's race.
  static int sameRace(const std::vector<Fodder>& fodder, const Target& t);
};

}  // namespace qwd
