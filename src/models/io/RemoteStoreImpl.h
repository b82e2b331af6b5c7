#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Promise.h"

namespace qwd {

// The resource endpoint: a plain GET per file, the reply's bytes as they
// came (no wire cipher, no request key). Class-level only; goes through the
// current HTTP client, beside any game-server request.
class RemoteStoreImpl {
 public:
  RemoteStoreImpl() = delete;

  // Setting, copied in by `Configurator::init`: ends in "/resources/".
  static inline std::string baseUrl;

  // A download that receives no byte for `idleTimeoutMs` (event-loop clock)
  // fails, so that start-up cannot hang on it; one that keeps moving
  // completes, unless it passes `timeLimitMs` in all (or moves below the
  // HTTP client's minimum rate). Settings, copied in by `Configurator::init`.
  static constexpr int64_t TIMEOUT_MS = 20000;
  static constexpr int64_t TIME_LIMIT_MS = 300000;
  static inline int64_t idleTimeoutMs = TIMEOUT_MS;
  static inline int64_t timeLimitMs = TIME_LIMIT_MS;

  // The bytes of `baseUrl` + `fileName`, on a later turn. Fails with the
  // I/O failure text of the game-server client on a transport error or on a
  // status outside 200-299, with its time-out text after `idleTimeoutMs`
  // without progress, past `timeLimitMs` or below the minimum rate, and
  // with a text naming the address for a reply larger than a resource
  // may be. The error's detail holds "url" (without user name, password or
  // query) and, for a reply, its "status".
  static platform::Promise<std::vector<std::uint8_t>> get(std::string_view fileName);
};

}  // namespace qwd
