#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace qwd {

// A list of T for the fields of master-data rows: the elements lie in one
// heap block behind their count and room, so the field itself is one
// pointer (a std::vector takes three) and an empty list holds no block. The
// elements are contiguous and addressed as with a std::vector; adding or
// removing elements moves them as a std::vector does, and so invalidates
// pointers into the list. T must be nothrow movable.
template <class T>
class PackedList {
  static_assert(std::is_nothrow_move_constructible_v<T>);
  static_assert(alignof(T) <= 8);

 public:
  using value_type = T;
  using size_type = size_t;
  using difference_type = std::ptrdiff_t;
  using reference = T&;
  using const_reference = const T&;
  using pointer = T*;
  using const_pointer = const T*;
  using iterator = T*;
  using const_iterator = const T*;

  PackedList() noexcept = default;
  PackedList(std::initializer_list<T> items) { make(items.begin(), items.end()); }
  // The elements of `items`, moved.
  PackedList(std::vector<T>&& items) {
    reserve(items.size());
    for (auto& x : items) placeBack(std::move(x));
  }
  PackedList(const std::vector<T>& items) { make(items.begin(), items.end()); }
  PackedList(size_t n, const T& value) { assign(n, value); }

  PackedList(const PackedList& o) { make(o.begin(), o.end()); }
  PackedList(PackedList&& o) noexcept : block_(std::exchange(o.block_, nullptr)) {}
  PackedList& operator=(const PackedList& o) {
    if (this != &o) {
      PackedList copy(o);
      swap(copy);
    }
    return *this;
  }
  PackedList& operator=(PackedList&& o) noexcept {
    if (this != &o) {
      PackedList gone(std::move(*this));
      swap(o);
    }
    return *this;
  }
  PackedList& operator=(std::vector<T>&& items) { return *this = PackedList(std::move(items)); }
  PackedList& operator=(std::initializer_list<T> items) { return *this = PackedList(items); }
  ~PackedList() { release(); }

  size_t size() const noexcept { return block_ ? block_->size : 0; }
  bool empty() const noexcept { return size() == 0; }
  size_t capacity() const noexcept { return block_ ? block_->capacity : 0; }

  T* data() noexcept { return block_ ? reinterpret_cast<T*>(block_ + 1) : nullptr; }
  const T* data() const noexcept { return block_ ? reinterpret_cast<const T*>(block_ + 1) : nullptr; }
  T* begin() noexcept { return data(); }
  T* end() noexcept { return data() + size(); }
  const T* begin() const noexcept { return data(); }
  const T* end() const noexcept { return data() + size(); }
  const T* cbegin() const noexcept { return begin(); }
  const T* cend() const noexcept { return end(); }

  // Element `i` (below `size()`).
  T& operator[](size_t i) noexcept { return data()[i]; }
  const T& operator[](size_t i) const noexcept { return data()[i]; }
  // Element `i`; throws std::out_of_range at or past the end.
  const T& at(size_t i) const {
    if (i >= size()) throw std::out_of_range("PackedList::at");
    return data()[i];
  }
  T& front() noexcept { return data()[0]; }
  const T& front() const noexcept { return data()[0]; }
  T& back() noexcept { return data()[size() - 1]; }
  const T& back() const noexcept { return data()[size() - 1]; }

  // Room for `n` elements in all (never less than now).
  void reserve(size_t n) {
    if (n <= capacity()) return;
    if (n > kMaxSize) throw std::length_error("PackedList::reserve");
    Block* b = allocate(n);
    const size_t count = size();
    T* to = reinterpret_cast<T*>(b + 1);
    for (size_t i = 0; i < count; ++i) {
      new (to + i) T(std::move(data()[i]));
      data()[i].~T();
    }
    b->size = static_cast<uint32_t>(count);
    deallocate(block_);
    block_ = b;
  }
  void push_back(const T& x) { emplace_back(x); }
  void push_back(T&& x) { emplace_back(std::move(x)); }
  template <class... A>
  T& emplace_back(A&&... args) {
    if (size() == capacity()) {
      // The new element is made first: `args` may name an element of this list.
      T made(std::forward<A>(args)...);
      reserve(grown());
      return placeBack(std::move(made));
    }
    return placeBack(std::forward<A>(args)...);
  }
  void pop_back() noexcept {
    back().~T();
    --block_->size;
  }
  // Removes every element; keeps the room.
  void clear() noexcept {
    if (!block_) return;
    for (size_t i = size(); i > 0; --i) data()[i - 1].~T();
    block_->size = 0;
  }
  // `n` copies of `value` in place of the elements.
  void assign(size_t n, const T& value) {
    PackedList out;
    out.reserve(n);
    for (size_t i = 0; i < n; ++i) out.placeBack(value);
    swap(out);
  }
  // Removes the element at `at`, moving the later ones forward.
  T* erase(const T* at) {
    T* p = begin() + (at - cbegin());
    std::move(p + 1, end(), p);
    pop_back();
    return p;
  }
  void swap(PackedList& o) noexcept { std::swap(block_, o.block_); }

  // The elements as a std::vector (copies).
  std::vector<T> vector() const { return std::vector<T>(begin(), end()); }

  friend bool operator==(const PackedList& a, const PackedList& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }
  friend bool operator==(const PackedList& a, const std::vector<T>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  // Eight bytes, so that a block takes no more room from the allocator
  // than the elements of a std::vector do (it rounds each to 16 bytes
  // with a header of eight of its own).
  struct alignas(8) Block {
    uint32_t size;
    uint32_t capacity;
  };
  static constexpr size_t kMaxSize = UINT32_MAX;

  static Block* allocate(size_t n) {
    void* raw = ::operator new(sizeof(Block) + n * sizeof(T));
    Block* b = new (raw) Block{0, static_cast<uint32_t>(n)};
    return b;
  }
  static void deallocate(Block* b) noexcept { ::operator delete(static_cast<void*>(b)); }
  size_t grown() const {
    const size_t c = capacity();
    if (c == kMaxSize) throw std::length_error("PackedList::push_back");
    return c == 0 ? 1 : std::min(kMaxSize, c * 2);
  }
  // Copies [first, last) into this new list; nothing is left behind when a
  // copy throws.
  template <class It>
  void make(It first, It last) {
    try {
      reserve(static_cast<size_t>(std::distance(first, last)));
      for (; first != last; ++first) placeBack(*first);
    } catch (...) {
      release();
      throw;
    }
  }
  // A new last element, in room already made.
  template <class... A>
  T& placeBack(A&&... args) {
    T* at = new (data() + block_->size) T(std::forward<A>(args)...);
    ++block_->size;
    return *at;
  }
  void release() noexcept {
    if (!block_) return;
    clear();
    deallocate(block_);
    block_ = nullptr;
  }

  Block* block_ = nullptr;
};
static_assert(sizeof(PackedList<int>) == sizeof(void*));

}  // namespace qwd
