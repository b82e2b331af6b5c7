#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

namespace qwd {

// The allocator of a collection's block of rows. A block sized with a
// `deferred` allocator leaves its rows unmade: whoever fills the block makes
// every row in place (`std::construct_at`) before the block is read or
// destroyed, so that several threads can make the rows of one block side by
// side, each touching only its own memory. Any other block makes its rows as
// with std::allocator. A copy of a block is an ordinary block.
template <class T>
class RowAllocator {
 public:
  using value_type = T;

  RowAllocator() noexcept = default;
  template <class U>
  RowAllocator(const RowAllocator<U>& other) noexcept : deferred_(other.deferred()) {}
  static RowAllocator deferredRows() noexcept {
    RowAllocator a;
    a.deferred_ = true;
    return a;
  }
  bool deferred() const noexcept { return deferred_; }

  T* allocate(size_t n) { return std::allocator<T>().allocate(n); }
  void deallocate(T* p, size_t n) noexcept { std::allocator<T>().deallocate(p, n); }
  template <class U, class... Args>
  void construct(U* p, Args&&... args) {
    if constexpr (sizeof...(Args) == 0) {
      if (deferred_) return;
    }
    std::construct_at(p, std::forward<Args>(args)...);
  }
  RowAllocator select_on_container_copy_construction() const noexcept { return RowAllocator(); }

  // Every allocator frees what any other allocated.
  template <class U>
  friend bool operator==(const RowAllocator&, const RowAllocator<U>&) noexcept {
    return true;
  }

 private:
  bool deferred_ = false;
};

// The storage of a collection's rows.
template <class T>
using RowBlock = std::vector<T, RowAllocator<T>>;

}  // namespace qwd
