/*
 * Copies what the battle rules read from a card or an enemy into a plain BattleFighter, and
 * filters the party's poison on its way in and out. Fields that a source does not fill keep their
 * defaults: a card has no variety or ailment strengths, an enemy no intelligence or stars.
 */
#include "utils/battle/BattleFighters.h"

#include <cmath>

#include "platform/core/Error.h"
#include "platform/display/Symbol.h"

namespace qwd {

namespace {

int whole(double v) { return std::isnan(v) ? 0 : static_cast<int>(v); }

// The stars of a card's star text: one per character, not per byte.
int starCount(const std::string& stars) {
  int n = 0;
  // UTF-8 continuation bytes start with the bits 10 and are skipped, so a three-byte star counts
  // once.
  for (unsigned char c : stars)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

BattleFighter BattleFighters::fromCard(const CardOwnedObject& card) {
  BattleFighter f;
  f.name = card.name_id;
  f.style = card.style;
  f.element = card.element;
  f.attack = card.attack;
  f.defence = card.defence;
  f.agility = card.agility;
  f.hp = card.hp;
  f.intelligence = card.intelligence;
  f.piety = card.piety;
  f.stars = starCount(card.stars);
  return f;
}

BattleFighter BattleFighters::fromEnemy(const EnemyEntry& enemy) {
  BattleFighter f;
  f.name = enemy.name_id;
  f.style = enemy.style;
  f.element = enemy.element;
  f.variety = enemy.variety;
  f.attack = enemy.attack;
  f.defence = enemy.defence;
  f.agility = enemy.agility;
  f.hp = enemy.hp;
  f.piety = enemy.piety;
  f.poison = whole(enemy.poison);
  f.paralysis = whole(enemy.paralysis);
  try {
    const auto sp = enemy.sp();
    f.heals = sp && sp->name == HEALING_CLIP;
  } catch (const platform::Error&) {
    f.heals = false;  // a motion the library lacks: the enemy strikes instead
  }
  return f;
}

BattleAilment BattleFighters::ailmentOf(const std::optional<BattleAilment>& poison) {
  if (!poison || !poison->running() || poison->type < 1 || poison->type > 3) return {};
  return *poison;
}

// Unlike ailmentOf, this checks only the time and passes the type on as it is.
std::optional<BattleAilment> BattleFighters::heldOf(const BattleAilment& poison) {
  if (!poison.running()) return std::nullopt;
  return poison;
}

}  // namespace qwd
