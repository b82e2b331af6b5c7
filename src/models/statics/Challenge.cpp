/*
 * Maps weekday challenges, pairs their bosses with drop tables, and picks out those of the current
 * day. `build` needs the slot columns filled and throws on a row whose two lists do not fit
 * together; `getTodays` reads only `weekday`.
 */
#include "models/statics/Challenge.h"

#include "connector/Utils.h"
#include "models/statics/Fortune.h"
#include "models/statics/PartyOfEnemy.h"
#include "platform/core/Error.h"

namespace qwd {

const Schema<Challenge>& Challenge::schema() {
  using F = Fields<Challenge>;
  using C = Challenge;
  using V = Convention;
  static const Schema<Challenge> s(collectionName,
                                   {
                                       F::col("staticID", &C::staticID),
                                       F::col("name", &C::name),
                                       F::col("weekday", &C::weekday),
                                       F::col("difficulty", &C::difficulty),
                                       F::col("staminaNeeded", &C::staminaNeeded),
                                       F::col("attribute", &C::attribute),
                                       F::col("partyOfEnemySIDAsBoss1", &C::partyOfEnemySIDAsBoss1, V::Slot),
                                       F::col("partyOfEnemySIDAsBoss2", &C::partyOfEnemySIDAsBoss2, V::Slot),
                                       F::col("partyOfEnemySIDAsBoss3", &C::partyOfEnemySIDAsBoss3, V::Slot),
                                       F::col("fortuneSIDForBoss1", &C::fortuneSIDForBoss1, V::Slot),
                                       F::col("fortuneSIDForBoss2", &C::fortuneSIDForBoss2, V::Slot),
                                       F::col("fortuneSIDForBoss3", &C::fortuneSIDForBoss3, V::Slot),
                                       F::derived("partiesOfEnemyAsBoss", &C::partiesOfEnemyAsBoss),
                                       F::derived("fortunesForBoss", &C::fortunesForBoss),
                                   });
  return s;
}

void Challenge::build() {
  // Entries are appended below, so the lists are emptied first; otherwise a second run would
  // double them.
  partiesOfEnemyAsBoss.clear();
  // Empty slots are skipped, so a position in the list is not a slot number: with slots 1 and 3
  // filled, the third boss is at index 1. An unknown identifier still takes a place, as null.
  for (const auto& sid : model_support::gatherSlots({&partyOfEnemySIDAsBoss1, &partyOfEnemySIDAsBoss2,
                                                     &partyOfEnemySIDAsBoss3}))
    partiesOfEnemyAsBoss.push_back(ref<PartyOfEnemy>(Text(sid)));
  fortunesForBoss.clear();
  for (const auto& sid : model_support::gatherSlots({&fortuneSIDForBoss1, &fortuneSIDForBoss2, &fortuneSIDForBoss3}))
    fortunesForBoss.push_back(ref<Fortune>(Text(sid)));
  // This must be tested separately, since a row with neither bosses nor drop tables has equal
  // counts, 0 and 0, and would pass the next check.
  if (fortunesForBoss.empty()) throw platform::Error("報酬が何も設定されていないチャレンジは認められません");
  if (fortunesForBoss.size() != partiesOfEnemyAsBoss.size())
    throw platform::Error("ボスの数とアイテムくじの数が一致していません");
}

Challenge::Rows Challenge::getTodays() {
  const auto today = Utils::getWeekday();
  Rows out;
  // Without a known weekday the result is empty, and the comparison below can read `today` freely.
  // Challenges with no weekday of their own are never included.
  if (!today) return out;
  for (const auto& c : instances())
    if (c->weekday && *c->weekday == *today) out.push_back(c);
  return out;
}

}  // namespace qwd
