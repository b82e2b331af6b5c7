/*
 * Picks the menu frame by position in the label list, so reordering the timeline's labels changes
 * what an index shows.
 */
#include "view/under/tutorial/display/Footer.h"

#include "view/under/tutorial/display/MockPosition.h"

namespace qwd {

Footer::Footer(std::shared_ptr<const platform::Symbol> symbol) : platform::MovieClip(std::move(symbol)) {
  setIndex(0);
}

void Footer::setIndex(int n) {
  index_ = n;
  const auto& labels = currentLabels();
  // An index outside the labels, such as -1, is still stored but only stops the clip on its
  // present frame.
  if (n >= 0 && static_cast<size_t>(n) < labels.size()) gotoAndStop(labels[static_cast<size_t>(n)].frame);
  else stop();
}

void Footer::setParameter(const std::string& key, const platform::Value& value) {
  if (key == "index") {
    setIndex(static_cast<int>(value.numberOr(0)));
  } else if (key == "fixedPosition") {
    if (MockPosition::fixed(key, value)) {
      setX(0);
      setY(860);
    }
  } else {
    platform::MovieClip::setParameter(key, value);
  }
}

}  // namespace qwd
