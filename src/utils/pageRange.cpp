/*
 * Paging arithmetic over a half-open row range: a move shifts the start by one page size and cuts
 * the end to the row count.
 */
#include "utils/pageRange.h"

#include <algorithm>

namespace qwd {

size_t pageRange::perPage() const {
  if (perPage_ > 0) return perPage_;
  return std::max<size_t>(rows_, 1);
}

void pageRange::reset(size_t rows) {
  rows_ = rows;
  first();
}

void pageRange::first() {
  start_ = 0;
  end_ = std::min(perPage(), rows_);
}

bool pageRange::next() {
  if (!hasNext()) return false;
  start_ += perPage();
  end_ = std::min(start_ + perPage(), rows_);
  return true;
}

bool pageRange::prev() {
  if (!hasPrev()) return false;
  // From rows 60 to 70 at 30 a page, this gives the full page 30 to 60.
  end_ = start_;
  start_ -= perPage();
  return true;
}

size_t pageRange::markers() const { return (rows_ + perPage() - 1) / perPage(); }

}  // namespace qwd
