#pragma once

#include <cstdint>
#include <variant>
#include <vector>

namespace platform {

// Filters are data: the window renderer and the rasteriser apply them; the
// headless run only stores them.
struct BlurFilter {
  double blurX = 4;
  double blurY = 4;
  int quality = 1;
  friend bool operator==(const BlurFilter&, const BlurFilter&) = default;
};

struct GlowFilter {
  uint32_t color = 0xFF0000;
  double alpha = 1;
  double blurX = 6;
  double blurY = 6;
  double strength = 2;
  int quality = 1;
  bool inner = false;
  bool knockout = false;
  friend bool operator==(const GlowFilter&, const GlowFilter&) = default;
};

using Filter = std::variant<BlurFilter, GlowFilter>;
using FilterList = std::vector<Filter>;

}  // namespace platform
