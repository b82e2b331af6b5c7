/*
 * Maps rows of enemy attacks and resolves their animation; `build` needs `motionAnimSID` filled
 * first, while the motion clip is looked up from `staticID` whenever it is asked for.
 */
#include "models/statics/AttackOfEnemy.h"

#include "models/statics/Columns.h"

#include "models/statics/Animation.h"

namespace qwd {

const Schema<AttackOfEnemy>& AttackOfEnemy::schema() {
  using F = Fields<AttackOfEnemy>;
  using A = AttackOfEnemy;
  // The two sound columns bind to members inherited from `AttackSounds`, so renaming them there
  // breaks this list too. `motionAnim` is listed as derived because `build` computes it from
  // `motionAnimSID`.
  static const Schema<AttackOfEnemy> s(collectionName,
                                       {
                                           F::col("staticID", &A::staticID),
                                           F::col("name", &A::name),
                                           F::col("motionAnimSID", &A::motionAnimSID, Convention::Reference),
                                           F::col("soundActClass", &A::soundActClass, Convention::Symbol),
                                           F::col("soundSufferedClass", &A::soundSufferedClass, Convention::Symbol),
                                           F::col("isSp", &A::isSp),
                                           F::derived("motionAnim", &A::motionAnim),
                                       });
  return s;
}

void AttackOfEnemy::build() { motionAnim = ref<Animation>(motionAnimSID); }

std::shared_ptr<const platform::Symbol> AttackOfEnemy::motionClassObj() const { return columns::symbol(staticID); }

}  // namespace qwd
