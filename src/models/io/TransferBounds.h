#pragma once

#include <cstdint>

namespace qwd {

// The largest reply body taken for each kind of transfer, in bytes: well
// above the largest real one, far below what would exhaust a phone. A reply
// past its bound fails, naming its address.
struct TransferBounds {
  static constexpr int64_t kCollection = 32LL * 1024 * 1024;
  static constexpr int64_t kResource = 16LL * 1024 * 1024;  // a picture or an animation
  static constexpr int64_t kPlayerCall = 16LL * 1024 * 1024;
  static constexpr int64_t kNewsFeed = 1LL * 1024 * 1024;
};

}  // namespace qwd
