#pragma once

#include <compare>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace qwd {

// A list of numbers, one per row of a list of rows of class Row, in their
// order: a number field of each row as it is, or less one. It keeps the
// rows it was made from and reads them when asked, so a table of such lists
// takes no copy of what the rows hold. It may instead hold numbers of its
// own (a table put together by hand).
template <class Row>
class NumberColumn {
 public:
  using Rows = std::vector<std::shared_ptr<Row>>;

  // Reads position i as `*(*this)[i]`; random access, so the standard
  // searches and checks run over it.
  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = double;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = double;

    const_iterator() = default;
    const_iterator(const NumberColumn* column, size_t at) : column_(column), at_(at) {}
    double operator*() const { return (*column_)[at_]; }
    double operator[](difference_type n) const { return (*column_)[at_ + n]; }
    const_iterator& operator++() {
      ++at_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      ++at_;
      return before;
    }
    const_iterator& operator--() {
      --at_;
      return *this;
    }
    const_iterator operator--(int) {
      const_iterator before = *this;
      --at_;
      return before;
    }
    const_iterator& operator+=(difference_type n) {
      at_ += n;
      return *this;
    }
    const_iterator& operator-=(difference_type n) {
      at_ -= n;
      return *this;
    }
    friend const_iterator operator+(const_iterator i, difference_type n) { return i += n; }
    friend const_iterator operator+(difference_type n, const_iterator i) { return i += n; }
    friend const_iterator operator-(const_iterator i, difference_type n) { return i -= n; }
    friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
      return static_cast<difference_type>(a.at_) - static_cast<difference_type>(b.at_);
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.at_ == b.at_; }
    friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.at_ <=> b.at_; }

   private:
    const NumberColumn* column_ = nullptr;
    size_t at_ = 0;
  };
  using iterator = const_iterator;
  using value_type = double;

  // No numbers.
  NumberColumn() = default;
  // Numbers of its own.
  NumberColumn(std::vector<double> own) : own_(std::move(own)) {}
  NumberColumn(std::initializer_list<double> own) : own_(own) {}
  // The field `field` of each of `rows` (less one where `lessOne`); NaN for
  // every row where `field` is null.
  NumberColumn(std::shared_ptr<const Rows> rows, double Row::*field, bool lessOne)
      : rows_(std::move(rows)), field_(field), lessOne_(lessOne) {}

  size_t size() const { return rows_ ? rows_->size() : own_.size(); }
  bool empty() const { return size() == 0; }
  // The number at position `i` (below `size()`).
  double operator[](size_t i) const {
    if (!rows_) return own_[i];
    if (!field_) return std::numeric_limits<double>::quiet_NaN();
    const double v = (*rows_)[i].get()->*field_;
    return lessOne_ ? v - 1 : v;
  }
  const_iterator begin() const { return const_iterator(this, 0); }
  const_iterator end() const { return const_iterator(this, size()); }

  friend bool operator==(const NumberColumn& a, const std::vector<double>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < b.size(); ++i)
      if (!(a[i] == b[i])) return false;
    return true;
  }

 private:
  std::vector<double> own_;
  std::shared_ptr<const Rows> rows_;
  double Row::*field_ = nullptr;
  bool lessOne_ = false;
};

}  // namespace qwd
