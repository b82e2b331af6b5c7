/*
 * Maps talk rows to fields, resolves the character and collects the talk's speeches by scanning
 * the loaded Speech rows on each call.
 */
#include "models/statics/Talk.h"

#include "models/statics/Appearance.h"
#include "models/statics/Speech.h"

namespace qwd {

const Schema<Talk>& Talk::schema() {
  using F = Fields<Talk>;
  static const Schema<Talk> s(collectionName,
                              {
                                  F::col("staticID", &Talk::staticID),
                                  F::col("name", &Talk::name),
                                  F::col("characterSIDToTalk", &Talk::characterSIDToTalk, Convention::Reference),
                                  F::derived("characterToTalk", &Talk::characterToTalk),
                              });
  return s;
}

void Talk::build() { characterToTalk = ref<Appearance>(characterSIDToTalk); }

std::vector<std::shared_ptr<Speech>> Talk::speeches() const {
  std::vector<std::shared_ptr<Speech>> out;
  // Two null texts compare equal, so without this test a talk with no identifier would collect the
  // speeches that have no talkSID.
  if (!staticID) return out;
  for (const auto& s : Speech::instances())
    if (s->talkSID == staticID) out.push_back(s);
  return out;
}

}  // namespace qwd
