/*
 * Decides from the cleared state of two neighbouring places whether the step between them is
 * offered and how solid its line is drawn; the index bounds are tested before any query.
 */
#include "utils/routeStep.h"

namespace qwd {

bool routeStep::showsNext(const std::vector<double>& route, size_t p, const ClearedQuery& cleared) {
  if (p + 1 >= route.size()) return false;
  return cleared(route[p]) || cleared(route[p + 1]);
}

bool routeStep::showsPrev(const std::vector<double>& route, size_t p, const ClearedQuery& cleared) {
  if (p == 0 || p >= route.size()) return false;
  return cleared(route[p]) || cleared(route[p - 1]);
}

double routeStep::segmentAlpha(bool placeCleared, std::optional<bool> previousCleared) {
  return placeCleared || previousCleared.value_or(false) ? 1.0 : 0.5;
}

}  // namespace qwd
