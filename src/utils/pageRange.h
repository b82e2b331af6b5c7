#pragma once

#include <cstddef>

namespace qwd {

// The range of rows a paged list shows: rows [startNum, endNum) of `rows`,
// `perPage` a page. A page size of 0 means one page that holds every row, so
// no figure here ever divides by zero. Moving past either end does nothing.
class pageRange {
 public:
  explicit pageRange(size_t rows = 0, size_t perPage = 30) : perPage_(perPage) { reset(rows); }

  // A list of `rows` rows, on its first page.
  void reset(size_t rows);
  // Back to the first page.
  void first();
  // One page on or back; false (nothing changed) when there is none.
  bool next();
  bool prev();

  size_t startNum() const { return start_; }
  size_t endNum() const { return end_; }
  size_t rows() const { return rows_; }
  // The page size in force: the given one, or every row when it was 0.
  size_t perPage() const;
  bool hasNext() const { return rows_ > end_; }
  bool hasPrev() const { return start_ >= perPage() && start_ > 0; }
  // The number of page markers: rows ÷ page size, rounded up (0 for no rows).
  size_t markers() const;
  // The index of the marker of the page shown.
  size_t shownMarker() const { return start_ / perPage(); }

 private:
  size_t rows_ = 0;
  size_t perPage_;
  size_t start_ = 0;
  size_t end_ = 0;
};

}  // namespace qwd
