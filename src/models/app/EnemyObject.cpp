/*
 * Builds the bestiary's view of an enemy and looks up when the player first met it.
 * `getEnemyObject` waits for both pictures, then copies the fields through a temporary
 * `EnemyEntry` and adds luck, areas and meeting order. The meeting order is a snapshot, which
 * `updateOrderOfMeeting` renews.
 */
#include "models/app/EnemyObject.h"

#include <cmath>

#include "models/app/EnemyEntry.h"
#include "models/app/PictureLoads.h"
#include "models/dynamics/Me.h"
#include "models/statics/Area.h"
#include "models/statics/Enemy.h"
#include "models/statics/Image.h"

namespace qwd {

double EnemyObject::orderOfMeetingOf(const std::string& enemySID) {
  if (!Me::my) return kNotMet;
  // Held in a local so that the references taken from it below stay valid through the loop.
  const platform::Record own = Me::my->ownRecord();
  const auto& known = own.get("knownEnemies");
  if (!known.isList()) return kNotMet;
  const auto& list = known.asList();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].isText() && list[i].asText() == enemySID) return static_cast<double>(i);
  return kNotMet;
}

// Searches the list anew instead of reading `orderOfMeeting`, so the two can disagree until
// `updateOrderOfMeeting` is called.
bool EnemyObject::haveMetBefore() const { return orderOfMeetingOf(staticID) != kNotMet; }

void EnemyObject::updateOrderOfMeeting() { orderOfMeeting = orderOfMeetingOf(staticID); }

// `enemy` must not be null, as it is read before any load starts.
platform::Promise<std::shared_ptr<EnemyObject>> EnemyObject::getEnemyObject(const std::shared_ptr<Enemy>& enemy) {
  auto icon = enemy->image.row();
  auto detail = enemy->imageDetail.row();
  // The captures keep the rows alive while loading; the bitmaps are ignored since the object
  // stores the image rows.
  return PictureLoads::bitmapsOf({icon, detail}).then([enemy, icon, detail](const PictureLoads::Bitmaps&) {
    auto entry = EnemyEntry::of(*enemy);
    auto o = std::make_shared<EnemyObject>();
    o->staticID = entry->staticID;
    o->name_id = entry->name_id;
    o->img = icon;
    o->detail_img = detail;
    o->exp = entry->exp;
    o->pos = entry->pos;
    o->style = entry->style;
    o->element = entry->element;
    o->ba = entry->ba;
    o->bsa = entry->bsa;
    o->hp = entry->hp;
    o->se = entry->se;
    o->dse = entry->dse;
    o->spse = entry->spse;
    o->spdse = entry->spdse;
    o->win_se = entry->win_se;
    o->attack = entry->attack;
    o->sp_attack = entry->sp_attack;
    o->defence = entry->defence;
    o->agility = entry->agility;
    o->piety = entry->piety;
    o->level = entry->level;
    o->variety = entry->variety;
    o->money = entry->money;
    o->detail_text = entry->detail_text;
    o->luck = std::isnan(enemy->luck) ? 0 : enemy->luck;
    for (const auto& area : enemy->areas) {
      if (!o->appearIn.empty()) o->appearIn += ",";
      // An area whose row is not found is listed by its key, so areas A and B with B not found
      // give A's name, a comma and B's key.
      o->appearIn += area ? area->name.str() : area.key().str();
    }
    o->orderOfMeeting = orderOfMeetingOf(o->staticID);
    // Only the first area counts; when it is absent or has no row, the index stays `kNotMet` even
    // if later areas exist.
    if (!enemy->areas.empty() && enemy->areas.front()) o->firstAreaIndex = enemy->areas.front()->index;
    return o;
  });
}

}  // namespace qwd
