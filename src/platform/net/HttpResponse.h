#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

// A reply that arrived whole. The status is the final one (after redirects).
struct HttpResponse {
  long status = 0;
  // The "Content-Type" header as received, or empty.
  std::string contentType;
  // The body as received (text or bytes).
  std::string body;

  bool ok() const { return status >= 200 && status <= 299; }
  std::vector<std::uint8_t> bytes() const { return {body.begin(), body.end()}; }
};

}  // namespace platform
