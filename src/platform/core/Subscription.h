#pragma once

#include <functional>

namespace platform {

// An owning handle of a registration (an event listener, a frame script, a
// frame listener, an I/O source, a timer). Ending it (reset, assignment or
// destruction) removes the registration once; it is safe to end after the
// registry is gone. Move-only: exactly one handle owns a registration.
class [[nodiscard]] Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
  Subscription(Subscription&& o) noexcept : cancel_(std::move(o.cancel_)) { o.cancel_ = nullptr; }
  Subscription& operator=(Subscription&& o) noexcept;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { reset(); }

  // Removes the registration (nothing when already ended).
  void reset();
  bool active() const { return static_cast<bool>(cancel_); }

 private:
  std::function<void()> cancel_;
};

}  // namespace platform
