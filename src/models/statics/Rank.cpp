/*
 * Describes the columns that name a job's ranks and resolves the job of each row from `jobSID`.
 */
#include "models/statics/Rank.h"

#include "models/statics/Job.h"

namespace qwd {

const Schema<Rank>& Rank::schema() {
  using F = Fields<Rank>;
  // `staticID` is listed as derived because no column supplies it: `afterColumns` sets it to the
  // empty text.
  static const Schema<Rank> s(collectionName, {
                                                  F::col("name", &Rank::name),
                                                  F::col("jobSID", &Rank::jobSID, Convention::Reference),
                                                  F::col("rankNum", &Rank::rankNum),
                                                  F::derived("staticID", &Rank::staticID),
                                                  F::derived("job", &Rank::job),
                                              });
  return s;
}

void Rank::build() { job = ref<Job>(jobSID); }

}  // namespace qwd
