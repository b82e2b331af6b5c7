/*
 * Keeps one list's chosen sort key in dataController under its context, replacing a key outside
 * keys_ by the fallback on both load and save.
 */
#include "utils/sortMemory.h"

#include <algorithm>

#include "models/dataController.h"

namespace qwd {

sortMemory::sortMemory(std::string context, std::vector<std::string> keys, std::string fallback)
    : context_(std::move(context)), keys_(std::move(keys)), fallback_(std::move(fallback)) {}

bool sortMemory::knows(const std::string& key) const { return std::find(keys_.begin(), keys_.end(), key) != keys_.end(); }

std::string sortMemory::load() const {
  auto stored = dataController::getSortConfig(context_);
  if (stored && knows(*stored)) return *stored;
  return fallback_;
}

void sortMemory::save(const std::string& key) const {
  dataController::saveSortConfig(knows(key) ? key : fallback_, context_);
}

// With keys a, b, c and fallback b, "c" gives 2 and "x" gives 1; if the fallback is no key either,
// the result is 0.
int sortMemory::indexOf(const std::string& key) const {
  auto it = std::find(keys_.begin(), keys_.end(), knows(key) ? key : fallback_);
  return it == keys_.end() ? 0 : static_cast<int>(it - keys_.begin());
}

}  // namespace qwd
