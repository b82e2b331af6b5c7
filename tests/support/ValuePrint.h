#pragma once

#include <ostream>

#include "platform/core/Value.h"

namespace platform {
// Lets GoogleTest print values in its failure messages.
inline void PrintTo(const Value& v, std::ostream* os) { *os << v.debugString(); }
}  // namespace platform
