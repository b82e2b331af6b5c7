#pragma once

#include <optional>

#include "models/dataController.h"

namespace qwd {

// The page parameter {selectedObject} the banners hand to the newcomer
// detail page: the pressed banner's newcomer object, pictures included.
// `take` empties the slot.
struct newcomerChoice {
  static void handOn(dataController::NewCommerObject selected);
  static std::optional<dataController::NewCommerObject> take();
  static void resetClassState();
};

}  // namespace qwd
