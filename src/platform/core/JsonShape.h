#pragma once

#include <cstddef>

#include "platform/core/Value.h"

namespace platform {

// The rules every JSON reader applies to the values it builds, so that the
// readers build the same value from the same text.
class JsonShape {
 public:
  // Lists and records nested deeper than this are refused as they open, so
  // that neither building nor destroying a value recurses beyond a safe depth.
  static constexpr size_t kMaxDepth = 512;

  // Throws platform::Error when a value `depth` containers deep (the whole
  // text's value is at depth 0) is one too many.
  static void checkDepth(size_t depth);

  // The value of a record as the text gave it: a repeated name keeps its
  // first place and its last value; {"$date": ms} alone is a date. Throws
  // platform::Error for a date past the range of a date.
  static Value record(Record record);

 private:
  static bool hasRepeatedNames(const Record& record);
};

}  // namespace platform
