#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <new>

namespace qwd {

// Gives objects of type T numbers of `kBits` bits (1 to kMax), so that a
// compact field can name an object by its number, and finds an object by
// its number. A number given back is given again. The table lives as long
// as the program: it is built at compile time and never destroyed, so that
// objects going while the program's statics go can still give their numbers
// back. Giving and giving back may run on several threads at once; `at` is
// safe beside them for a number whose object lives.
template <class T, unsigned kBits>
class NumberTable {
  static_assert(kBits >= 1 && kBits <= 31 && alignof(T) >= 2);

 public:
  static constexpr uint32_t kMax = (uint32_t{1} << kBits) - 1;

  constexpr NumberTable() = default;
  NumberTable(const NumberTable&) = delete;
  NumberTable& operator=(const NumberTable&) = delete;

  // A number for `object`; 0 when every number is taken. Throws
  // std::bad_alloc when the slots for a new number cannot be made.
  uint32_t give(T* object) {
    std::lock_guard lock(mutex_);
    uint32_t n = freed_;
    if (n) {
      freed_ = static_cast<uint32_t>(slot(n).load(std::memory_order_relaxed) >> 1);
    } else {
      if (next_ > kMax) return 0;
      n = next_;
      auto& page = pages_[n >> kPageBits];
      if (!page.load(std::memory_order_relaxed))
        page.store(new std::atomic<uintptr_t>[kPageMask + 1](), std::memory_order_release);
      ++next_;
    }
    slot(n).store(reinterpret_cast<uintptr_t>(object), std::memory_order_release);
    return n;
  }
  // Gives back number `n` (of an object that goes). Never fails: the slot
  // keeps the next number given back before it.
  void giveBack(uint32_t n) noexcept {
    std::lock_guard lock(mutex_);
    slot(n).store(uintptr_t{freed_} << 1 | 1, std::memory_order_relaxed);
    freed_ = n;
  }
  // The object that has number `n`.
  T* at(uint32_t n) const noexcept { return reinterpret_cast<T*>(slot(n).load(std::memory_order_acquire)); }

 private:
  static constexpr unsigned kPageBits = kBits < 12 ? kBits : 12;
  static constexpr uint32_t kPageMask = (uint32_t{1} << kPageBits) - 1;

  std::atomic<uintptr_t>& slot(uint32_t n) const noexcept {
    return pages_[n >> kPageBits].load(std::memory_order_acquire)[n & kPageMask];
  }

  // Each page's slots hold an object's address (even), or for a number given
  // back the next number given back before it, shifted, with the low bit set.
  std::atomic<std::atomic<uintptr_t>*> pages_[(kMax >> kPageBits) + 1] = {};
  std::mutex mutex_;
  uint32_t freed_ = 0;  // the last number given back, 0 for none
  uint32_t next_ = 1;   // the first number never given
};

}  // namespace qwd
