#pragma once

#include <optional>

#include "models/dataController.h"

namespace qwd {

// The newcomer object (the page parameter `selectedObject`) the banners hand
// to the newcomer detail page: the pressed banner's, pictures included, as
// typed page parameters (TempStore).
struct newcomerChoice {
  static void handOn(dataController::NewCommerObject selected);
  // The object handed on, emptying the page parameters; none when the
  // previous page handed on none.
  static std::optional<dataController::NewCommerObject> take();
};

}  // namespace qwd
