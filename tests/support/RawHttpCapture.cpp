/*
 * Accepts loopback connections one at a time on a background thread, stores each request's head as
 * received and sends back the fixed reply. The constructor binds, listens and then starts the
 * thread, which runs until the destructor raises the stop flag. Only the list of heads is shared
 * under the mutex, and callers get a copy of it.
 */
#include "support/RawHttpCapture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <sstream>
#include <stdexcept>

namespace testsupport {

RawHttpCapture::RawHttpCapture(std::string reply) : reply_(std::move(reply)) {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (listenFd_ < 0) throw std::runtime_error("socket");
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 lets the system pick a free port, which getsockname then reads back for url().
  addr.sin_port = 0;
  if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 16) != 0) {
    ::close(listenFd_);
    throw std::runtime_error("bind");
  }
  socklen_t len = sizeof addr;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.sin_port);
  // Started last, since serve() needs the listening socket, and a throw above then leaves no
  // running thread.
  thread_ = std::thread([this] { serve(); });
}

RawHttpCapture::~RawHttpCapture() {
  stopping_ = true;
  // Joined before the close, so serve() never polls a closed descriptor.
  if (thread_.joinable()) thread_.join();
  ::close(listenFd_);
}

std::string RawHttpCapture::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + "/" + path;
}

std::vector<std::string> RawHttpCapture::heads() const {
  std::lock_guard lock(mutex_);
  return heads_;
}

std::vector<std::string> RawHttpCapture::headerLines(const std::string& head, const std::string& name) {
  auto lower = [](std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  std::vector<std::string> out;
  std::istringstream in(head);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto colon = line.find(':');
    // Only the names are lowercased: "x-empty" finds "X-Empty:", returned in its own spelling with
    // its empty value.
    if (colon != std::string::npos && lower(line.substr(0, colon)) == lower(name)) out.push_back(line);
  }
  return out;
}

void RawHttpCapture::serve() {
  while (!stopping_) {
    pollfd p{listenFd_, POLLIN, 0};
    // The 20 ms timeout lets an idle loop notice stopping_.
    if (::poll(&p, 1, 20) <= 0) continue;
    const int fd = ::accept(listenFd_, nullptr, nullptr);
    if (fd < 0) continue;
    std::string head;
    char buf[4096];
    // One limit of 5 s covers both head and body.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (head.find("\r\n\r\n") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
      pollfd q{fd, POLLIN, 0};
      if (::poll(&q, 1, 20) <= 0) continue;
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n <= 0) break;
      head.append(buf, static_cast<size_t>(n));
    }
    const size_t end = head.find("\r\n\r\n");
    const std::string only = head.substr(0, end);
    // Read the body too, so that closing does not reset the connection.
    size_t want = 0;
    for (const auto& line : headerLines(only, "Content-Length")) want = std::stoul(line.substr(line.find(':') + 1));
    // With 150 bytes read and the blank line at 120, 150 - 120 - 4 = 26 body bytes are already
    // here.
    size_t have = end == std::string::npos ? 0 : head.size() - end - 4;
    while (have < want && std::chrono::steady_clock::now() < deadline) {
      pollfd q{fd, POLLIN, 0};
      if (::poll(&q, 1, 20) <= 0) continue;
      const ssize_t n = ::read(fd, buf, sizeof buf);
      if (n <= 0) break;
      have += static_cast<size_t>(n);
    }
    {
      // Stored before the reply goes out, so a client that has its answer finds its head in
      // heads().
      std::lock_guard lock(mutex_);
      heads_.push_back(only);
    }
    (void)!::write(fd, reply_.data(), reply_.size());
    ::shutdown(fd, SHUT_RDWR);
    ::close(fd);
  }
}

}  // namespace testsupport
