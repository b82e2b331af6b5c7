/*
 * Binds the rows of "partyattacks" to the record's members and resolves what their keys point at.
 * The schema lists the members read from columns and, apart from them, the derived `gesture`,
 * which `build` fills from `gestureSID`. The two motion clips are not stored in the record: their
 * accessors look them up from the column text when called.
 */
#include "models/statics/PartyAttack.h"

#include "models/statics/Columns.h"

#include "models/statics/Gesture.h"

namespace qwd {

const Schema<PartyAttack>& PartyAttack::schema() {
  using F = Fields<PartyAttack>;
  using P = PartyAttack;
  // `soundActClass`, `soundSufferedClass`, `isSp`, `gestureSID` and `gesture` are inherited, so
  // renaming one in a base class has to be followed here.
  static const Schema<PartyAttack> s(collectionName,
                                     {
                                         F::col("staticID", &P::staticID),
                                         F::col("name", &P::name),
                                         F::col("description", &P::description),
                                         F::col("motionClass", &P::motionClass, Convention::Symbol),
                                         F::col("motionLowClass", &P::motionLowClass, Convention::Symbol),
                                         F::col("soundActClass", &P::soundActClass, Convention::Symbol),
                                         F::col("soundSufferedClass", &P::soundSufferedClass, Convention::Symbol),
                                         F::col("isSp", &P::isSp),
                                         F::col("gestureSID", &P::gestureSID, Convention::Reference),
                                         F::col("rarityOfCard", &P::rarityOfCard),
                                         F::col("typeOfAction", &P::typeOfAction),
                                         F::derived("gesture", &P::gesture),
                                     });
  return s;
}

// Reads `gestureSID`, so the columns must be filled before this runs.
void PartyAttack::build() { gesture = ref<Gesture>(gestureSID); }

std::shared_ptr<const platform::Symbol> PartyAttack::motionClassObj() const { return columns::symbol(motionClass); }
std::shared_ptr<const platform::Symbol> PartyAttack::motionLowClassObj() const { return columns::symbol(motionLowClass); }

}  // namespace qwd
