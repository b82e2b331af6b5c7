/*
 * Maps the five job columns to their fields; nothing is derived, so Job declares no build step.
 */
#include "models/statics/Job.h"

namespace qwd {

const Schema<Job>& Job::schema() {
  using F = Fields<Job>;
  // Built on the first call; later calls return the same object, so the reference can be kept.
  static const Schema<Job> s(collectionName, {
                                                 F::col("staticID", &Job::staticID),
                                                 F::col("name", &Job::name),
                                                 F::col("baseParamName", &Job::baseParamName),
                                                 F::col("effOfPower", &Job::effOfPower),
                                                 F::col("effOfDefence", &Job::effOfDefence),
                                             });
  return s;
}

}  // namespace qwd
