#pragma once

#include <string>

namespace testsupport {

// A loopback port that refuses every connection for the object's life: a
// socket is bound to it and never listens, so no other process can take the
// port and serve on it. For tests of a server that is down.
class RefusedPort {
 public:
  RefusedPort();
  ~RefusedPort();
  RefusedPort(const RefusedPort&) = delete;
  RefusedPort& operator=(const RefusedPort&) = delete;

  int port() const { return port_; }
  // "http://127.0.0.1:<port>/" followed by `path`.
  std::string url(const std::string& path = "") const;

 private:
  int socket_ = -1;
  int port_ = 0;
};

}  // namespace testsupport
