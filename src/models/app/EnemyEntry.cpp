/*
 * Copies an enemy's row into a plain entry and answers picture and motion requests on demand. `of`
 * stores numbers, texts and references to the image and animation rows. The accessors go back to
 * those rows, or to the attack table by staticID, on each call, so the entry itself holds no
 * bitmap or symbol.
 */
#include "models/app/EnemyEntry.h"

#include <cmath>

#include "models/statics/AttackOfEnemy.h"
#include "models/statics/Animation.h"
#include "models/statics/Enemy.h"
#include "models/statics/Image.h"

namespace qwd {

namespace {

double numberOr0(double v) { return std::isnan(v) ? 0 : v; }

// An empty id and an id without an attack row both give null; an error from the symbol lookup
// passes through to the caller.
std::shared_ptr<const platform::Symbol> motionOf(const std::string& attackSID) {
  if (attackSID.empty()) return nullptr;
  auto attack = AttackOfEnemy::fromDic(attackSID);
  return attack ? attack->motionClassObj() : nullptr;
}

}  // namespace

// Asks the image row each time, so a picture decoded after the entry was made shows up without
// making the entry again.
std::shared_ptr<platform::BitmapData> EnemyEntry::img() const { return imgProxy ? imgProxy->getBmpData() : nullptr; }
std::shared_ptr<platform::BitmapData> EnemyEntry::thumb() const {
  return thumbProxy ? thumbProxy->getBmpData() : nullptr;
}
std::shared_ptr<const platform::Symbol> EnemyEntry::wp() const { return motionOf(ba); }
std::shared_ptr<const platform::Symbol> EnemyEntry::sp() const { return motionOf(bsa); }

std::shared_ptr<EnemyEntry> EnemyEntry::of(const Enemy& enemy) {
  auto e = std::make_shared<EnemyEntry>();
  e->staticID = enemy.staticID.str();
  e->name_id = enemy.name.str();
  e->exp = numberOr0(enemy.expToGet);
  e->imgProxy = enemy.imageDetail.row();
  e->thumbProxy = enemy.image.row();
  e->pos = enemy.isForwardPosition();
  e->style = enemy.job.str();
  e->element = enemy.attribute.str();
  e->hp = numberOr0(enemy.hp);
  e->ba = enemy.attackOfEnemySID.str();
  e->bsa = enemy.attackSpOfEnemySID.str();
  // `ba` above keeps the id even when the attack row is absent; the animation then stays null and
  // the sound names empty. The special attack below works the same way.
  if (const auto* a = enemy.attackOfEnemy.get()) {
    e->wpProxy = a->motionAnim.row();
    e->se = a->soundActClass.str();
    e->dse = a->soundSufferedClass.str();
  }
  if (const auto* a = enemy.attackSpOfEnemy.get()) {
    e->spProxy = a->motionAnim.row();
    e->spse = a->soundActClass.str();
    e->spdse = a->soundSufferedClass.str();
  }
  e->win_se = enemy.winSe.str();
  e->attack = numberOr0(enemy.power);
  // Both attacks start from the enemy's one power value, copied after NaN has become 0.
  e->sp_attack = e->attack;
  e->defence = numberOr0(enemy.defence);
  e->agility = numberOr0(enemy.agility);
  e->piety = numberOr0(enemy.piety);
  e->level = numberOr0(enemy.level);
  e->variety = enemy.variety.str();
  e->money = numberOr0(enemy.moneyToGet);
  e->poison = numberOr0(enemy.poisonIntensity());
  e->paralysis = numberOr0(enemy.paralysisIntensity());
  e->detail_text = enemy.description.str();
  return e;
}

}  // namespace qwd
