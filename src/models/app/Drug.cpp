/*
 * Keeps a map from attribute name to boost factor, in which an absent name means the neutral
 * factor 1.
 */
#include "models/app/Drug.h"

namespace qwd {

void Drug::activate(std::string_view attributeName) { factors_.insert_or_assign(std::string(attributeName), kFactor); }

double Drug::getEffOfDrug(std::string_view attributeName) const {
  auto it = factors_.find(attributeName);
  return it == factors_.end() ? 1.0 : it->second;
}

void Drug::inactivateAll() { reset(); }

void Drug::reset() { factors_.clear(); }

}  // namespace qwd
