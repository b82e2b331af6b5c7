/*
 * Describes an enemy party's columns and turns its keys into linked records. `build` resolves six
 * separate monster slots and the drop table, then gathers the slots that resolved into one compact
 * list. Code that cares about the position uses `enemy1` to `enemy6`, and code that just walks the
 * monsters uses `enemies`.
 */
#include "models/statics/PartyOfEnemy.h"

#include "models/statics/Enemy.h"
#include "models/statics/Fortune.h"

namespace qwd {

const Schema<PartyOfEnemy>& PartyOfEnemy::schema() {
  using F = Fields<PartyOfEnemy>;
  using P = PartyOfEnemy;
  using V = Convention;
  // The monster keys use the `Slot` convention and the drop table key `Reference`; a seventh slot
  // would need a column and a derived entry here as well as a line and a list entry in `build`.
  static const Schema<PartyOfEnemy> s(collectionName, {
                                                          F::col("staticID", &P::staticID),
                                                          F::col("name", &P::name),
                                                          F::col("enemySID1", &P::enemySID1, V::Slot),
                                                          F::col("enemySID2", &P::enemySID2, V::Slot),
                                                          F::col("enemySID3", &P::enemySID3, V::Slot),
                                                          F::col("enemySID4", &P::enemySID4, V::Slot),
                                                          F::col("enemySID5", &P::enemySID5, V::Slot),
                                                          F::col("enemySID6", &P::enemySID6, V::Slot),
                                                          F::col("fortuneSID", &P::fortuneSID, V::Reference),
                                                          F::derived("enemy1", &P::enemy1),
                                                          F::derived("enemy2", &P::enemy2),
                                                          F::derived("enemy3", &P::enemy3),
                                                          F::derived("enemy4", &P::enemy4),
                                                          F::derived("enemy5", &P::enemy5),
                                                          F::derived("enemy6", &P::enemy6),
                                                          F::derived("enemies", &P::enemies),
                                                          F::derived("fortune", &P::fortune),
                                                      });
  return s;
}

void PartyOfEnemy::build() {
  enemy1 = ref<Enemy>(enemySID1);
  enemy2 = ref<Enemy>(enemySID2);
  enemy3 = ref<Enemy>(enemySID3);
  enemy4 = ref<Enemy>(enemySID4);
  enemy5 = ref<Enemy>(enemySID5);
  enemy6 = ref<Enemy>(enemySID6);
  // Emptied first so that building the same record again does not append the monsters twice.
  enemies.clear();
  // The list holds pointers, so a `Ref` is copied just when it is kept. Positions close up: with
  // slots 1 and 3 found and the rest empty, `enemies` has two entries and `enemies[1]` is
  // `enemy3`. A monster named in two slots appears twice.
  for (const Ref<Enemy>* e : {&enemy1, &enemy2, &enemy3, &enemy4, &enemy5, &enemy6})
    if (*e) enemies.push_back(*e);
  fortune = ref<Fortune>(fortuneSID);
}

}  // namespace qwd
