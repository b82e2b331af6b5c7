#include "models/statics/CombinedAttack.h"

#include "models/statics/Columns.h"

#include "models/statics/Animation.h"
#include "models/statics/Gesture.h"

namespace qwd {

const Schema<CombinedAttack>& CombinedAttack::schema() {
  using F = Fields<CombinedAttack>;
  using C = CombinedAttack;
  static const Schema<CombinedAttack> s(collectionName,
                                        {
                                            F::col("staticID", &C::staticID),
                                            F::col("name", &C::name),
                                            F::col("description", &C::description),
                                            F::col("motionAnimSID", &C::motionAnimSID, Convention::Reference),
                                            F::col("soundActClass", &C::soundActClass, Convention::Symbol),
                                            F::col("soundSufferedClass", &C::soundSufferedClass, Convention::Symbol),
                                            F::col("gestureSID", &C::gestureSID, Convention::Reference),
                                            F::col("jobSIDOfCard", &C::jobSIDOfCard),
                                            F::col("typeOfAction", &C::typeOfAction),
                                            F::derived("gesture", &C::gesture),
                                            F::derived("motionAnim", &C::motionAnim),
                                        });
  return s;
}

void CombinedAttack::build() {
  gesture = ref<Gesture>(gestureSID);
  motionAnim = ref<Animation>(motionAnimSID);
}

std::shared_ptr<const platform::Symbol> CombinedAttack::motionClassObj() const { return columns::symbol(staticID); }

}  // namespace qwd
