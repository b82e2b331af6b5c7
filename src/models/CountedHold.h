#pragma once

#include <utility>

namespace qwd {

// Holds one count of an object that counts its holders and frees itself
// when the last goes (its `hold()` and `release()`), for as long as this
// lives. Move-only.
template <class T>
class CountedHold {
 public:
  CountedHold() = default;
  explicit CountedHold(T* object) noexcept : object_(object) {
    if (object_) object_->hold();
  }
  CountedHold(CountedHold&& o) noexcept : object_(std::exchange(o.object_, nullptr)) {}
  CountedHold& operator=(CountedHold&& o) noexcept {
    if (this != &o) {
      if (object_) object_->release();
      object_ = std::exchange(o.object_, nullptr);
    }
    return *this;
  }
  CountedHold(const CountedHold&) = delete;
  CountedHold& operator=(const CountedHold&) = delete;
  ~CountedHold() {
    if (object_) object_->release();
  }
  T* get() const noexcept { return object_; }

 private:
  T* object_ = nullptr;
};

}  // namespace qwd
