/*
 * Works out a thumbnail's x within the whole sliding row, not within the window.
 */
#include "utils/friendRowLayout.h"

#include <algorithm>

namespace qwd {

double friendRowLayout::thumbX(size_t i) const {
  if (form_ == Form::Siege)
    return kCentre - kSiegeStep * static_cast<double>(n_) + kSpacing * static_cast<double>(i) - kThumbHalfWidth;
  const int page = pageOf(i);
  const size_t onPage = std::min<size_t>(kPerPage, n_ - static_cast<size_t>(page) * kPerPage);
  // With 7 friends, friend 6 is on page 1 with 2 on it: first is 320 - 40 - 62.5 = 217.5, and x is
  // 625 + 217.5 + 125 = 967.5.
  const double first = kCentre - kThumbHalfWidth - kSpacing * (static_cast<double>(onPage) - 1) / 2;
  return page * kPageWidth + first + kSpacing * static_cast<double>(i % kPerPage);
}

}  // namespace qwd
