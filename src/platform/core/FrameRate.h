#pragma once

#include <cstdint>

namespace platform {

// The one frame rate of the client: every timing counted in frames uses it.
inline constexpr int kFramesPerSecond = 30;

// The clock time (ms) at which frame `n` (counted from 0) falls due: frames
// follow exact thirtieths of a second, rounded up to the millisecond.
constexpr int64_t frameDueMs(int64_t n) { return (n * 1000 + kFramesPerSecond - 1) / kFramesPerSecond; }

// The number of whole frames in `ms` milliseconds (at least 1 for ms > 0).
constexpr int64_t framesIn(int64_t ms) {
  int64_t f = ms * kFramesPerSecond / 1000;
  return f < 1 && ms > 0 ? 1 : f;
}

}  // namespace platform
