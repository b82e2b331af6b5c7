#include "platform/core/JsonShape.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Error.h"

namespace platform {

void JsonShape::checkDepth(size_t depth) {
  if (depth >= kMaxDepth)
    throw Error("malformed JSON: nested deeper than " + std::to_string(kMaxDepth) + " levels");
}

Value JsonShape::record(Record record) {
  if (hasRepeatedNames(record)) {
    Record unique;
    std::unordered_map<std::string, size_t> at;  // owns its names: entries move
    std::vector<Record::Entry> entries;
    for (auto& e : record) {
      auto [it, fresh] = at.emplace(e.first, entries.size());
      if (fresh) entries.push_back(std::move(e));
      else entries[it->second].second = std::move(e.second);
    }
    unique.reserve(entries.size());
    for (auto& e : entries) unique.appendNew(std::move(e.first), std::move(e.second));
    record = std::move(unique);
  }
  if (record.size() == 1 && record.begin()->first == "$date" && record.begin()->second.isNumber()) {
    // Milliseconds past the range of a date name no date; converting them
    // would be undefined.
    const double ms = record.begin()->second.asNumber();
    if (!(ms >= -9223372036854775808.0 && ms < 9223372036854775808.0))
      throw Error("malformed JSON: a date out of range");
    return Value(Date{static_cast<int64_t>(ms)});
  }
  return Value(std::move(record));
}

bool JsonShape::hasRepeatedNames(const Record& record) {
  const size_t n = record.size();
  if (n < 2) return false;
  auto begin = record.begin();
  if (n <= 16) {
    for (size_t i = 1; i < n; ++i)
      for (size_t j = 0; j < i; ++j)
        if (begin[static_cast<std::ptrdiff_t>(i)].first == begin[static_cast<std::ptrdiff_t>(j)].first) return true;
    return false;
  }
  std::vector<std::string_view> names;
  names.reserve(n);
  for (const auto& e : record) names.emplace_back(e.first);
  std::sort(names.begin(), names.end());
  return std::adjacent_find(names.begin(), names.end()) != names.end();
}

}  // namespace platform
