/*
 * Answers which element beats a given one: fire, water, earth and wind form a cycle, light and
 * dark beat each other, and "none" maps to itself.
 */
#include "models/consts/Attribute.h"

#include <array>
#include <utility>

namespace qwd {

namespace {
// element -> the element that beats it
constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kCounters = {{
    {"wind", "fire"},
    {"earth", "wind"},
    {"water", "earth"},
    {"fire", "water"},
    {"dark", "light"},
    {"light", "dark"},
    {"none", "none"},
}};
}  // namespace

std::string Attribute::getCounter(std::string_view element) {
  // "wind" gives "fire", its winner, not the element wind beats.
  for (const auto& [e, counter] : kCounters)
    if (e == element) return std::string(counter);
  return "";
}

}  // namespace qwd
