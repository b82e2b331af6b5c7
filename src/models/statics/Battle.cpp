/*
 * Maps rows of scripted battles and turns their list columns into identifiers and resolved rows;
 * `build` reads the raw `Str` columns, so they must be filled before it runs.
 */
#include "models/statics/Battle.h"

#include "models/statics/Image.h"
#include "models/statics/PartyOfEnemy.h"

namespace qwd {

const Schema<Battle>& Battle::schema() {
  using F = Fields<Battle>;
  using B = Battle;
  using V = Convention;
  static const Schema<Battle> s(collectionName,
                                {
                                    F::col("staticID", &B::staticID),
                                    F::col("name", &B::name),
                                    F::col("staminaNeeded", &B::staminaNeeded),
                                    F::col("imageSIDsOfBackgroundStr", &B::imageSIDsOfBackgroundStr, V::ReferenceList),
                                    F::col("partiesOfEnemyToBeSeenStr", &B::partiesOfEnemyToBeSeenStr, V::ReferenceList),
                                    F::col("battleSound", &B::battleSound, V::Symbol),
                                    F::derived("imageSIDsOfBackground", &B::imageSIDsOfBackground),
                                    F::derived("imagesOfBackground", &B::imagesOfBackground),
                                    F::derived("partiesOfEnemyToBeSeen", &B::partiesOfEnemyToBeSeen),
                                });
  return s;
}

// Each result is assigned whole, so a second run replaces the lists instead of adding to them.
// `battleSound` is left as a plain name.
void Battle::build() {
  // The same column is read twice: here for the bare identifiers, and on the next line for the
  // image rows they name.
  imageSIDsOfBackground = model_support::parseList(imageSIDsOfBackgroundStr);
  imagesOfBackground = refList<Image>(imageSIDsOfBackgroundStr);
  partiesOfEnemyToBeSeen = refList<PartyOfEnemy>(partiesOfEnemyToBeSeenStr);
}

}  // namespace qwd
