#include "view/under/gacha/newcomerChoice.h"

#include "models/TempStore.h"

namespace qwd {

namespace {
std::optional<dataController::NewCommerObject>& slot() {
  static std::optional<dataController::NewCommerObject> selected;
  return selected;
}
}  // namespace

void newcomerChoice::handOn(dataController::NewCommerObject selected) {
  TempStore::setParamsForNextPage(platform::Record{{"selectedObject", true}});
  slot() = std::move(selected);
}

std::optional<dataController::NewCommerObject> newcomerChoice::take() {
  TempStore::getParamsFromPrevPage();
  auto out = std::move(slot());
  slot().reset();
  return out;
}

void newcomerChoice::resetClassState() { slot().reset(); }

}  // namespace qwd
