/*
 * Maps the title rows to fields and links each title to its job through the identifier in jobSID.
 */
#include "models/statics/Title.h"

#include "models/statics/Job.h"

namespace qwd {

const Schema<Title>& Title::schema() {
  using F = Fields<Title>;
  static const Schema<Title> s(collectionName, {
                                                   F::col("staticID", &Title::staticID),
                                                   F::col("name", &Title::name),
                                                   F::col("jobSID", &Title::jobSID, Convention::Reference),
                                                   F::col("rarity", &Title::rarity),
                                                   F::derived("job", &Title::job),
                                               });
  return s;
}

// The lookup uses jobSID alone; rarity plays no part in it and stays as plain text.
void Title::build() { job = ref<Job>(jobSID); }

}  // namespace qwd
