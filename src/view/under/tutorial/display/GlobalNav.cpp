/*
 * Combines two numbers into one frame: the type chooses a labelled starting frame and the index is
 * an offset from it. Every setter stores its value and then calls show, which works from both.
 */
#include "view/under/tutorial/display/GlobalNav.h"

#include "view/under/tutorial/display/MockPosition.h"

namespace qwd {

GlobalNav::GlobalNav(std::shared_ptr<const platform::Symbol> symbol) : platform::MovieClip(std::move(symbol)) { show(); }

void GlobalNav::setTypeKeepingIndex(int type) {
  type_ = type;
  show();
}

void GlobalNav::setType(int type) {
  type_ = type;
  index_ = 0;
  show();
}

void GlobalNav::setIndex(int index) {
  index_ = index;
  show();
}

void GlobalNav::show() {
  const auto& labels = currentLabels();
  // With the label of type 1 on frame 5, index 2 gives frame 7; a type outside the labels counts
  // from frame 1.
  const int base = (type_ >= 0 && static_cast<size_t>(type_) < labels.size()) ? labels[static_cast<size_t>(type_)].frame : 1;
  gotoAndStop(base + index_);
}

void GlobalNav::setParameter(const std::string& key, const platform::Value& value) {
  // The type parameter keeps the index, so type and index may arrive in either order.
  if (key == "type") setTypeKeepingIndex(static_cast<int>(value.numberOr(0)));
  else if (key == "index") setIndex(static_cast<int>(value.numberOr(0)));
  else if (key == "fixedPosition") {
    if (MockPosition::fixed(key, value)) {
      setX(0);
      setY(495);
    }
  } else {
    platform::MovieClip::setParameter(key, value);
  }
}

}  // namespace qwd
