/*
 * Writes figures into the mock top bar by child name, so callers need no pointers to the fields; a
 * child that is missing is skipped.
 */
#include "view/under/tutorial/display/HeaderNormal.h"

#include "platform/display/TextField.h"

#include "view/under/tutorial/display/MockPosition.h"

namespace qwd {

void HeaderNormal::setField(std::string_view field, const std::string& text) {
  if (auto tf = std::dynamic_pointer_cast<platform::TextField>(findChild(field))) tf->setText(text);
}

void HeaderNormal::setBar(std::string_view bar, double width, const std::string& text) {
  // The child's name is added to this copy: "expBar" gives "expBar.now" and "expBar.num".
  const std::string path(bar);
  if (auto now = findChild(path + ".now")) now->setWidth(width);
  if (auto num = std::dynamic_pointer_cast<platform::TextField>(findChild(path + ".num"))) num->setText(text);
}

void HeaderNormal::showNewPlayer() {
  setField("ulevel", "1");
  setBar("expBar", 1, "0/265");
  setBar("stBar", 300, "20/20");
}

void HeaderNormal::setParameter(const std::string& key, const platform::Value& value) {
  // MockPosition::fixed sees every key first; a refused fixedPosition stops here, and other keys
  // go on to MovieClip.
  if (MockPosition::fixed(key, value)) {
    setX(0);
    setY(0);
  } else if (key != "fixedPosition") {
    platform::MovieClip::setParameter(key, value);
  }
}

}  // namespace qwd
