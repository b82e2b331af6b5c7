#include "platform/core/Subscription.h"

namespace platform {

Subscription& Subscription::operator=(Subscription&& o) noexcept {
  if (this != &o) {
    reset();
    cancel_ = std::move(o.cancel_);
    o.cancel_ = nullptr;
  }
  return *this;
}

void Subscription::reset() {
  if (cancel_) {
    // Cleared first: a cancel step that ends this handle again does nothing.
    auto c = std::move(cancel_);
    cancel_ = nullptr;
    c();
  }
}

}  // namespace platform
