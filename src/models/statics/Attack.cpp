/*
 * Describes an attack and connects it to its gesture and its motion animation. `build` resolves
 * those two references from their id columns; the motion clip is instead looked up by name on
 * request.
 */
#include "models/statics/Attack.h"

#include "models/statics/Columns.h"

#include "models/statics/Animation.h"
#include "models/statics/Gesture.h"

namespace qwd {

const Schema<Attack>& Attack::schema() {
  using F = Fields<Attack>;
  // The sound, gesture and special-mark fields are inherited, yet they are listed here with the
  // attack's own so that one schema covers the whole row.
  static const Schema<Attack> s(collectionName,
                                {
                                    F::col("staticID", &Attack::staticID),
                                    F::col("name", &Attack::name),
                                    F::col("description", &Attack::description),
                                    F::col("motionAnimSID", &Attack::motionAnimSID, Convention::Reference),
                                    F::col("soundActClass", &Attack::soundActClass, Convention::Symbol),
                                    F::col("soundSufferedClass", &Attack::soundSufferedClass, Convention::Symbol),
                                    F::col("isSp", &Attack::isSp),
                                    F::col("gestureSID", &Attack::gestureSID, Convention::Reference),
                                    F::col("rarityOfCard", &Attack::rarityOfCard),
                                    F::col("typeOfAction", &Attack::typeOfAction),
                                    F::derived("gesture", &Attack::gesture),
                                    F::derived("motionAnim", &Attack::motionAnim),
                                });
  return s;
}

void Attack::build() {
  gesture = ref<Gesture>(gestureSID);
  motionAnim = ref<Animation>(motionAnimSID);
}

// Goes by `staticID`, not `motionAnimSID`, so changing an attack's id also changes which clip is
// looked up.
std::shared_ptr<const platform::Symbol> Attack::motionClassObj() const { return columns::symbol(staticID); }

}  // namespace qwd
