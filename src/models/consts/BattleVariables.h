#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"

namespace qwd {

// The fixed numbers and texts of the battle screens that are not master
// data. Never constructed.
struct BattleVariables {
  // A tween target of a party member's thumbnail.
  struct ThumbTarget {
    double x, y, width, height;
    double time = 0.5;
    std::string transition = "easeOutQuint";
    std::function<void()> onComplete;  // only on the last target of a list
  };
  // A position of an enemy thumbnail.
  struct EnemySpot {
    double x, y, width, height;
  };
  // A party-mode effect, by the leader's style.
  struct SpTitle {
    std::string style, title, title2;
    double effect;
    bool up, down;
    platform::Value data;  // the leader of the latest party mode
  };
  // A style and its dodge bonus.
  struct StyleBonus {
    std::string_view style;
    double bonus;
  };

  // For a party of n members (index n), the order in which the member
  // thumbnails are added; the leader (0) always last.
  static const std::array<std::vector<int>, 8> thumAddArrayBase;
  // New lists of tween targets on every call, index n for a party of n; the
  // last target of each list carries `onComplete`.
  static std::array<std::vector<ThumbTarget>, 8> thumTArrayBase(const std::function<void()>& onComplete);

  static const std::array<EnemySpot, 6> thumEnTArray;
  static constexpr std::array<double, 6> attackMovPosArray = {0, 160, -160, 80, -80, 0};

  // Dodge bonuses by style: cards, then monsters.
  static const std::vector<StyleBonus> avoidBasicStyle;
  static const std::vector<StyleBonus> avoidMonsterBasicStyle;
  // The bonus of `style` in `table`; 0 (and `known` false) when not listed.
  static double styleBonus(const std::vector<StyleBonus>& table, std::string_view style, bool* known = nullptr);

  static constexpr double shildBlockPercent = 0.5;
  static constexpr double shildBlockPercent2 = 0.8;
  static constexpr double fighterBlockPercent = 0.8;

  static constexpr std::array<double, 5> spLvUpArray = {15, 30, 60, 120, 240};
  // The number of thresholds that `intelligence` exceeds strictly (0 to 5).
  static int spLevel(double intelligence);

  // The shared party-mode records, in table order.
  static std::vector<SpTitle>& spAllTitles();

  // The healing factor by rarity: 0.5 for N up to 1 for SSR; 0.1 for any
  // other value (its percentage, 10, divided by 100 like the others).
  static double RarityPercent(std::string_view rarity);
  // The terrain's `inful` when `element` beats the terrain's element (fire
  // over wind, wind over earth, earth over water, water over fire), else 1.
  static double topographicEffect(std::string_view element, const platform::Value& terrain);
  // The loot-list name of the cards of an icon frame label; "" when unlisted.
  static std::string changeTitle(std::string_view label);
};

}  // namespace qwd
