#pragma once

#include <functional>

#include "platform/core/Promise.h"
#include "platform/net/HttpClient.h"
#include "support/LoopFixture.h"

namespace testsupport {

// The manual-clock loop with an HTTP client made current on it. `pump`
// moves real I/O (not the manual clock) until the promise settles.
class NetFixture : public LoopFixture {
 protected:
  platform::HttpClient http{loop};
  platform::HttpClient::Scope httpScope{http};

  template <class T>
  bool pump(const platform::Promise<T>& p, int64_t realMs = 5000) {
    return loop.runUntil([&] { return !p.isPending(); }, realMs);
  }
};

}  // namespace testsupport
