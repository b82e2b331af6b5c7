/*
 * Carries the chosen banner's object from one page to the next through TempStore; `take` must ask
 * for the type `handOn` stored.
 */
#include "view/under/gacha/newcomerChoice.h"

#include "models/TempStore.h"

namespace qwd {

void newcomerChoice::handOn(dataController::NewCommerObject selected) {
  TempStore::setTypedParamsForNextPage(std::move(selected));
}

std::optional<dataController::NewCommerObject> newcomerChoice::take() {
  return TempStore::takeTypedParamsFromPrevPage<dataController::NewCommerObject>();
}

}  // namespace qwd
