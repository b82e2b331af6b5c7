/*
 * Holds the fixed terrain table and looks rows up by their id; each of four elements has three
 * strengths, 1.15, 1.3 and 1.5.
 */
#include "models/app/Topography.h"

namespace qwd {

const std::array<Topography, 12>& Topography::table() {
  // The array size must match the rows: with too few, the remainder would be rows with empty
  // names.
  static const std::array<Topography, 12> rows = {{
      {"dryland", "乾燥地", "fire", 1.15},
      {"desert", "砂漠", "fire", 1.3},
      {"volcano", "火山", "fire", 1.5},
      {"river", "川", "water", 1.15},
      {"marsh", "沼", "water", 1.3},
      {"sea", "海", "water", 1.5},
      {"coast", "海岸", "wind", 1.15},
      {"hills", "丘陵", "wind", 1.3},
      {"valley", "渓谷", "wind", 1.5},
      {"plains", "平地", "earth", 1.15},
      {"forest", "森", "earth", 1.3},
      {"mountain", "山", "earth", 1.5},
  }};
  return rows;
}

const Topography* Topography::find(std::string_view name) {
  for (const auto& row : table())
    if (row.name_id == name) return &row;
  return nullptr;
}

}  // namespace qwd
