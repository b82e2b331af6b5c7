#include "models/statics/Colosseo.h"

#include "models/statics/PartyOfEnemy.h"

namespace qwd {

const Schema<Colosseo>& Colosseo::schema() {
  using F = Fields<Colosseo>;
  using C = Colosseo;
  static const Schema<Colosseo> s(
      collectionName, {
                          F::col("staticID", &C::staticID),
                          F::col("challengeSID", &C::challengeSID),
                          F::col("indexInDay", &C::indexInDay),
                          F::col("partiesOfEnemyToBeSeenStr", &C::partiesOfEnemyToBeSeenStr, Convention::ReferenceList),
                          F::derived("partiesOfEnemyToBeSeen", &C::partiesOfEnemyToBeSeen),
                      });
  return s;
}

void Colosseo::build() { partiesOfEnemyToBeSeen = refList<PartyOfEnemy>(partiesOfEnemyToBeSeenStr); }

Colosseo::Row Colosseo::getCurrentOneForTheMission(std::string_view challengeSID, double missionNumber) {
  return find([&](const Colosseo& c) {
    return c.challengeSID && *c.challengeSID == challengeSID && c.indexInDay == missionNumber;
  });
}

}  // namespace qwd
