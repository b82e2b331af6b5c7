#pragma once

#include <array>
#include <string_view>

namespace qwd {

// A castle's terrain: the name the siege deck shows and the damage factor
// the siege battle applies when the attacker's element beats the terrain's.
struct Topography {
  std::string_view name_id;
  std::string_view topo_name;
  std::string_view element;
  double inful;

  static const std::array<Topography, 12>& table();
  // The row named `name`, or null.
  static const Topography* find(std::string_view name);
};

}  // namespace qwd
