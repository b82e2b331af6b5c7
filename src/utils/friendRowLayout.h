#pragma once

#include <cstddef>

namespace qwd {

// Where the friend chooser puts its friends: five to a page, 125 px apart,
// each page's friends centred in the 640 px window, pages side by side in
// the row, which slides one page at a time. Every friend is on a page whose
// arrows reach it.
class friendRowLayout {
 public:
  static constexpr int kPerPage = 5;
  static constexpr double kSpacing = 125;
  static constexpr double kPageWidth = kPerPage * kSpacing;
  static constexpr double kCentre = 320;
  static constexpr double kThumbHalfWidth = 40;
  static constexpr double kButtonShift = -5;
  static constexpr double kSiegeStep = 50;

  // Where the friends of a page stand: centred in the window, or as the
  // siege's friend requests stand their (at most four) players, at
  // x = 320 − 50 n + 125 i − 40 for n players.
  enum class Form { Centred, Siege };

  explicit friendRowLayout(size_t friends, Form form = Form::Centred) : n_(friends), form_(form) {}

  // The last page index: ceil(n / 5) − 1, and 0 with no friends.
  int lastPage() const { return n_ == 0 ? 0 : static_cast<int>((n_ + kPerPage - 1) / kPerPage) - 1; }
  int pageOf(size_t i) const { return static_cast<int>(i / kPerPage); }
  // The x of friend i's thumbnail in the row (its button is 5 px further left).
  double thumbX(size_t i) const;
  double buttonX(size_t i) const { return thumbX(i) + kButtonShift; }
  // The row's x when `page` is shown.
  double rowX(int page) const { return -page * kPageWidth; }
  bool showPrev(int page) const { return page > 0; }
  bool showNext(int page) const { return page < lastPage(); }

 private:
  size_t n_;
  Form form_;
};

}  // namespace qwd
