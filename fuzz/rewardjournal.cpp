// The reward journal as the player's store gives it back: whatever the entry
// holds, the pairs read from it name a kind and an id, and every grant they
// would repeat carries its request key. The same JSON as the server's reply
// to a repeat refused with a failing status says applied, not applied or
// neither, and counts as a refusal.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "models/RewardJournal.h"
#include "platform/core/Error.h"
#include "platform/core/Value.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::Value stored;
  try {
    stored = platform::Value::fromJson(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const platform::Error&) {
    return 0;
  }
  if (stored.isRecord()) {
    const platform::Error refused("the server answered with status 409",
                                  platform::Value(platform::Record{{"status", 409.0}, {"reply", stored}}));
    (void)qwd::RewardJournal::repeatOf(refused);
    if (!qwd::RewardJournal::isRefusal(refused)) std::abort();
  }
  for (const auto& pair : qwd::RewardJournal::read(stored, "player")) {
    if (pair.username != "player" || pair.kind.empty() || pair.id.empty()) std::abort();
    for (const auto& grant : pair.grants)
      if (grant.path.empty() || !grant.payload["r"].isText()) std::abort();
  }
  return 0;
}
