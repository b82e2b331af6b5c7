#pragma once

#include <algorithm>
#include <cstddef>

namespace qwd {

// The window of one page over a list of `count` entries, `pageSize` to a
// page: the first index and the end index (exclusive) of the page shown.
struct listPaging {
  size_t count = 0;
  size_t pageSize = 1;
  size_t first = 0;
  size_t end = 0;

  static listPaging firstPage(size_t count, size_t pageSize) { return {count, pageSize, 0, std::min(pageSize, count)}; }
  size_t pages() const { return (count + pageSize - 1) / pageSize; }
  size_t current() const { return first / pageSize; }
  bool hasNext() const { return count > end; }
  bool hasPrev() const { return first >= pageSize; }
  void next() {
    if (!hasNext()) return;
    first += pageSize;
    end = count - first > pageSize ? first + pageSize : count;
  }
  void prev() {
    if (!hasPrev()) return;
    end = first;
    first -= pageSize;
  }
};

}  // namespace qwd
