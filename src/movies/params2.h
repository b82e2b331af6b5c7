#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/display/MovieClip.h"
#include "view/setup/SymbolUse.h"

namespace qwd {

// The sort-key caption of a list row: frame 1 stops; each of frames 2 to 8
// carries one of the lists' sort-key labels, stops, and copies `txt_data`
// into the text field that key shows (see `kKeys`). The host sets
// `txt_data`, then shows the frame labelled with the list's sort key.
class params2 : public platform::MovieClip {
 public:
  struct Key {
    int frame;
    std::string_view label;
    std::string_view field;
  };
  static constexpr Key kKeys[] = {
      {2, "init", "lv"},         {3, "rareheight", "rare"}, {4, "rarelow", "rare"}, {5, "element", "element"},
      {6, "lvheight", "lv"},     {7, "lvlow", "lv"},        {8, "style", "style"},
  };

  explicit params2(std::shared_ptr<const platform::Symbol> symbol);

  std::string txt_data;

  static std::vector<SymbolUse> symbolUses();
};

}  // namespace qwd
