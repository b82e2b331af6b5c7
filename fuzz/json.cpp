// JSON text as a reply, a downloaded file or a stored value brings it. The
// fast reader builds the value the general reader builds from the same text,
// bit for bit, or refuses where it refuses, or declines; whatever the two
// read writes back as JSON that reads back equal.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>

#include "platform/core/Error.h"
#include "platform/core/JsonFastReader.h"
#include "platform/core/JsonGeneralReader.h"

namespace {

using platform::Value;

// Strict sameness: kinds, numbers to the bit (-0 is not 0), record order.
bool same(const Value& a, const Value& b) {
  if (a.kind() != b.kind()) return false;
  switch (a.kind()) {
    case Value::Kind::Number: {
      const double x = a.asNumber(), y = b.asNumber();
      return std::memcmp(&x, &y, sizeof x) == 0;
    }
    case Value::Kind::List: {
      const auto& l = a.asList();
      const auto& m = b.asList();
      if (l.size() != m.size()) return false;
      for (size_t i = 0; i < l.size(); ++i)
        if (!same(l[i], m[i])) return false;
      return true;
    }
    case Value::Kind::Record: {
      const auto& r = a.asRecord();
      const auto& s = b.asRecord();
      if (r.size() != s.size()) return false;
      for (auto i = r.begin(), j = s.begin(); i != r.end(); ++i, ++j)
        if (i->first != j->first || !same(i->second, j->second)) return false;
      return true;
    }
    default: return a == b;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::optional<Value> fast;
  bool fastRefused = false;
  try {
    fast = platform::JsonFastReader::read(text);
  } catch (const platform::Error&) {
    fastRefused = true;
  }
  std::optional<Value> general;
  try {
    general = platform::JsonGeneralReader::read(text);
  } catch (const platform::Error&) {
  }
  if (fastRefused && general) std::abort();
  if (fast && !general) std::abort();
  if (fast && !same(*fast, *general)) std::abort();
  if (general) {
    const Value again = Value::fromJson(general->toJson());
    if (!(again == *general)) std::abort();
  }
  return 0;
}
