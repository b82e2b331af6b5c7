/*
 * Keeps a short list of sent requests still without a reply, so that a caller can ask
 * needsFreshKey first and then take the key to send from keyFor.
 */
#include "models/io/KeysInDoubt.h"

#include <algorithm>

namespace qwd {

void KeysInDoubt::lost(const std::string& request, const std::string& key) {
  // Dropping the request's earlier entry first keeps one entry per request, now the newest; a
  // ninth request pushes out the oldest.
  answered(request);
  lost_.emplace_back(request, key);
  if (lost_.size() > MOST) lost_.erase(lost_.begin());
}

void KeysInDoubt::answered(const std::string& request) {
  std::erase_if(lost_, [&](const auto& entry) { return entry.first == request; });
}

std::optional<std::string> KeysInDoubt::keyFor(const std::string& request,
                                               const std::optional<std::string>& latest) const {
  for (const auto& [r, key] : lost_)
    if (r == request) return key;
  return latest;
}

bool KeysInDoubt::needsFreshKey(const std::string& request, const std::optional<std::string>& latest) const {
  if (!latest) return false;
  bool inDoubt = false, latestInDoubt = false;
  for (const auto& [r, key] : lost_) {
    inDoubt |= r == request;
    latestInDoubt |= key == *latest;
  }
  return !inDoubt && latestInDoubt;
}

}  // namespace qwd
