#pragma once

namespace qwd {

// The item box over every page (`Game` implements it).
class ItemBoxControl {
 public:
  virtual ~ItemBoxControl() = default;
  // Labels the tab and slides the box in (its tab shows).
  virtual void itemBoxOpen() = 0;
  // Slides the box back out of sight.
  virtual void itemBoxClose() = 0;
};

}  // namespace qwd
