#pragma once

#include <string>
#include <string_view>

namespace qwd {

// The elements of cards and monsters.
struct Attribute {
  static constexpr const char* fire = "fire";
  static constexpr const char* water = "water";
  static constexpr const char* earth = "earth";
  static constexpr const char* wind = "wind";
  static constexpr const char* light = "light";
  static constexpr const char* dark = "dark";
  static constexpr const char* none = "none";

  // The element that beats `element`; "" for a value that is no element.
  static std::string getCounter(std::string_view element);
};

}  // namespace qwd
