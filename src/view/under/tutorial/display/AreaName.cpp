/*
 * Writes the area name into the plate's text field and, when asked, moves the plate to its fixed
 * place; a missing field is skipped.
 */
#include "view/under/tutorial/display/AreaName.h"

#include "platform/display/TextField.h"
#include "view/under/tutorial/display/MockPosition.h"

namespace qwd {

AreaName::AreaName(std::shared_ptr<const platform::Symbol> symbol) : platform::MovieClip(std::move(symbol)) {
  setValided("");
}

void AreaName::setValided(const std::string& text) {
  if (auto field = std::dynamic_pointer_cast<platform::TextField>(findChild("areaName"))) field->setText(text);
}

void AreaName::setParameter(const std::string& key, const platform::Value& value) {
  if (key == "valided") setValided(value.textOr(""));
  else if (key == "fixedPosition") {
    // A fixedPosition that is turned down is still used up here and does not reach MovieClip.
    if (MockPosition::fixed(key, value)) {
      setX(138);
      setY(465);
    }
  } else {
    platform::MovieClip::setParameter(key, value);
  }
}

}  // namespace qwd
