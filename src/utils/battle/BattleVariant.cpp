/*
 * Supplies the two fixed sets of differences between the battle pages, one built by each accessor.
 * Callers share a single constant object per variant, so the returned references stay valid for
 * the whole run and nothing can be changed through them.
 */
#include "utils/battle/BattleVariant.h"

namespace qwd {

const BattleVariant& BattleVariant::quest() {
  // Designated initialisers must follow the declaration order in the struct, and a field left out
  // would silently become zero, false or empty, so a new field needs a value in both variants.
  static constexpr BattleVariant kQuest{
      .field = "battle",
      .pageClip = "gameBattlePage",
      .quitTitle = "入口に戻る",
      .enemies = Enemies::Encounter,
      .background = Background::ReachedFloor,
      .fullHpAtStart = false,
      .spFromRunState = true,
      .music = "",
      .partnerFrame = true,
      .swellScale = 1.5,
      .swellEasing = "easeOutQuint",
      .healerStrikesHard = true,
      .thiefTurnPresses = 1,
      .thiefVitalHit = true,
      .allSpecialSparesFlyers = true,
      .throwCriticalDoubles = false,
      .offersEscape = true,
      .poisonTickTitle = false,
      .supportFireSoundsOnHit = false,
      .road = Road::Quest,
      .autoSign = AutoSign::Centred,
  };
  return kQuest;
}

const BattleVariant& BattleVariant::story() {
  // Given to BattleTurn::openPartyTurn, the 2 thief presses make autoPresses 2 for a thief in
  // front during auto mode, against 1 for any other style.
  static constexpr BattleVariant kStory{
      .field = "city-battle",
      .pageClip = "gameCityBattlePage",
      .quitTitle = "戦闘を離脱する",
      .enemies = Enemies::FirstOfRecord,
      .background = Background::FirstOfRecord,
      .fullHpAtStart = true,
      .spFromRunState = false,
      .music = "bgm_battle_boss",
      .partnerFrame = false,
      .swellScale = 1.1,
      .swellEasing = "easeOutBack",
      .healerStrikesHard = false,
      .thiefTurnPresses = 2,
      .thiefVitalHit = false,
      .allSpecialSparesFlyers = false,
      .throwCriticalDoubles = true,
      .offersEscape = false,
      .poisonTickTitle = true,
      .supportFireSoundsOnHit = true,
      .road = Road::Story,
      .autoSign = AutoSign::RightEdge,
  };
  return kStory;
}

}  // namespace qwd
