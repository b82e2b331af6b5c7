#include "view/under/tutorial/display/HeaderNormal.h"

#include "view/under/tutorial/display/MockPosition.h"

namespace qwd {

void HeaderNormal::setParameter(const std::string& key, const platform::Value& value) {
  if (MockPosition::fixed(key, value)) {
    setX(0);
    setY(0);
  } else if (key != "fixedPosition") {
    platform::MovieClip::setParameter(key, value);
  }
}

}  // namespace qwd
