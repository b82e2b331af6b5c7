#pragma once

#include <array>
#include <string_view>

namespace qwd {

// The doll item's outcomes on the exploration page as one table: the notice
// shown, the sound played with it and whether the item box comes back with
// the notice. One outcome is drawn uniformly as floor(r × n), n being 8 in
// a dungeon and 7 elsewhere, where the teleport is left out. Pure.
class DollOutcomes {
 public:
  enum class Outcome { CrystalGain, CrystalLoss, MoneyGain, MoneyLoss, Teleport, Tears, Smile, Scream };
  struct Row {
    Outcome outcome;
    std::string_view notice;
    std::string_view sound;  // empty: none
    bool itemBoxWithNotice;
  };
  static constexpr std::array<Row, 8> kRows{{
      {Outcome::CrystalGain, "人形の中から何かがぶつかる音がする！", "clystal_se", true},
      {Outcome::CrystalLoss, "人形の足が取れた……体が軽くなった気がする……", "", true},
      {Outcome::MoneyGain, "人形の中から聞きなれた音がする！", "money_se", true},
      {Outcome::MoneyLoss, "人形の手が取れた……体が軽くなった気がする……", "", true},
      {Outcome::Teleport, "人形の首が取れた……", "", false},
      {Outcome::Tears, "人形が涙を流した……", "", false},
      {Outcome::Smile, "人形がほほ笑んだ！", "", false},
      {Outcome::Scream, "人形が叫んだ！", "doll_sakebi_se", false},
  }};
  static constexpr std::string_view POISONED = "にかかった！";
  static constexpr std::string_view NOTHING = "何も起きなかった……";

  // The outcome of r (uniform in [0, 1); values outside are clamped).
  static const Row& draw(double r, bool inDungeon);
  // The number of outcomes there.
  static int count(bool inDungeon) { return inDungeon ? 8 : 7; }
  // The tears' second notice: the drawn kind's poison (1 to 3) and
  // "にかかった！" when the party is poisoned afterwards, else "何も起きなかった……".
  static std::string tearsNotice(int kind, bool poisonedAfter);
};

}  // namespace qwd
