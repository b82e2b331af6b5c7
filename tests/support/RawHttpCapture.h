#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

// A bare HTTP listener on 127.0.0.1 that keeps the head of every request
// exactly as it came over the wire (header lines with empty values included,
// which HTTP libraries drop) and answers each with `reply` (a whole HTTP
// response, by default an empty 200), closing the connection.
class RawHttpCapture {
 public:
  explicit RawHttpCapture(std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
  ~RawHttpCapture();
  RawHttpCapture(const RawHttpCapture&) = delete;
  RawHttpCapture& operator=(const RawHttpCapture&) = delete;

  std::string url(const std::string& path = "") const;
  std::vector<std::string> heads() const;
  // The header lines of a head named `name` (case-insensitive), as "Name: value".
  static std::vector<std::string> headerLines(const std::string& head, const std::string& name);

 private:
  void serve();

  int listenFd_ = -1;
  int port_ = 0;
  std::string reply_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<std::string> heads_;
};

}  // namespace testsupport
