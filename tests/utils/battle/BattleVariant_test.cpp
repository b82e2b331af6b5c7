// The two battles' differences, one row each: the quest battle's value and
// the story battle's, as each page's rules give them.
#include "utils/battle/BattleVariant.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using qwd::BattleVariant;

// A row reads its setting through a function that returns text, so flags, enums, numbers and
// string views share one table and one comparison. The quest and story columns hold the expected
// text, not the setting's own type.
struct Row {
  const char* difference;
  std::function<std::string(const BattleVariant&)> value;
  std::string quest, story;
};

std::string yes(bool b) { return b ? "yes" : "no"; }
// The conversion is spelled out because a std::string_view does not turn into a std::string
// implicitly, and the row functions have to return an owning string.
std::string text(std::string_view s) { return std::string(s); }

TEST(BattleVariant, EachDifferenceHasEachBattlesOwnValue) {
  using V = BattleVariant;
  // The enum rows test for one enumerator and give the other text for anything else, so a third
  // enumerator would read as the second text here. The swell row cuts std::to_string to three
  // characters: 1.5 becomes "1.500000" and then "1.5", so a scale of 1.14 would still pass as
  // "1.1".
  const Row rows[] = {
      {"field of the item-use protocol", [](const V& v) { return text(v.field); }, "battle", "city-battle"},
      {"page clip", [](const V& v) { return text(v.pageClip); }, "gameBattlePage", "gameCityBattlePage"},
      {"quit caption", [](const V& v) { return text(v.quitTitle); }, "入口に戻る", "戦闘を離脱する"},
      {"enemy party and drop table",
       [](const V& v) { return v.enemies == V::Enemies::Encounter ? "encounter" : "first of record"; }, "encounter",
       "first of record"},
      {"background",
       [](const V& v) { return v.background == V::Background::ReachedFloor ? "reached floor" : "first of record"; },
       "reached floor", "first of record"},
      {"starting HP full", [](const V& v) { return yes(v.fullHpAtStart); }, "no", "yes"},
      {"starting SP from the run", [](const V& v) { return yes(v.spFromRunState); }, "yes", "no"},
      {"music", [](const V& v) { return text(v.music); }, "", "bgm_battle_boss"},
      {"reinforcement's card frame", [](const V& v) { return yes(v.partnerFrame); }, "yes", "no"},
      {"enemy attack swell", [](const V& v) { return std::to_string(v.swellScale).substr(0, 3) + " " + text(v.swellEasing); },
       "1.5 easeOutQuint", "1.1 easeOutBack"},
      {"a healer's strong draw doubles its blow", [](const V& v) { return yes(v.healerStrikesHard); }, "yes", "no"},
      {"a thief's automatic presses at a turn start", [](const V& v) { return std::to_string(v.thiefTurnPresses); },
       "1", "2"},
      {"thief's vital hit", [](const V& v) { return yes(v.thiefVitalHit); }, "yes", "no"},
      {"all-enemy special spares flyers from an earth wizard", [](const V& v) { return yes(v.allSpecialSparesFlyers); },
       "yes", "no"},
      {"a critical single throw is doubled", [](const V& v) { return yes(v.throwCriticalDoubles); }, "no", "yes"},
      {"flight item offered", [](const V& v) { return yes(v.offersEscape); }, "yes", "no"},
      {"the party's poison tick titled", [](const V& v) { return yes(v.poisonTickTitle); }, "no", "yes"},
      {"the support fire's hit sound once the blow has landed", [](const V& v) { return yes(v.supportFireSoundsOnHit); },
       "no", "yes"},
      {"road of the ends", [](const V& v) { return v.road == V::Road::Quest ? "quest" : "story"; }, "quest", "story"},
      {"auto sign", [](const V& v) { return v.autoSign == V::AutoSign::Centred ? "centred" : "right edge"; },
       "centred", "right edge"},
  };
  // The two expectations serve the whole table, so a failure's line number does not tell the rows
  // apart; the trace adds the row's name. EXPECT rather than ASSERT lets the loop go on and report
  // the other mismatches in the same run.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.difference);
    // The two columns differ in every row, so a setting that is the same in both battles, or
    // swapped between them, fails here.
    EXPECT_EQ(row.value(BattleVariant::quest()), row.quest);
    EXPECT_EQ(row.value(BattleVariant::story()), row.story);
  }
}

}  // namespace
