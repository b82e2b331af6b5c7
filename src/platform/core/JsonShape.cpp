#include "platform/core/JsonShape.h"

#include <algorithm>
#include <array>
#include <cstdint>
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
    // A name is compared whole only with earlier names of the same length
    // and first and last bytes, and only when a bit of a 128-bit sketch of
    // the names seen says such a name may have come before.
    std::array<uint64_t, 16> sketch{};
    uint64_t seen[2] = {0, 0};
    for (size_t i = 0; i < n; ++i) {
      const std::string& name = begin[static_cast<std::ptrdiff_t>(i)].first;
      const uint64_t s = name.empty() ? 0
                                      : (static_cast<uint64_t>(name.size()) << 16) |
                                            (static_cast<uint64_t>(static_cast<unsigned char>(name.front())) << 8) |
                                            static_cast<unsigned char>(name.back());
      const uint64_t bit = (s * 0x9E3779B97F4A7C15ull) >> 57;
      if ((seen[bit >> 6] >> (bit & 63)) & 1) {
        for (size_t j = 0; j < i; ++j)
          if (sketch[j] == s && begin[static_cast<std::ptrdiff_t>(j)].first == name) return true;
      }
      seen[bit >> 6] |= uint64_t{1} << (bit & 63);
      sketch[i] = s;
    }
    return false;
  }
  std::vector<std::string_view> names;
  names.reserve(n);
  for (const auto& e : record) names.emplace_back(e.first);
  std::sort(names.begin(), names.end());
  return std::adjacent_find(names.begin(), names.end()) != names.end();
}

}  // namespace platform
