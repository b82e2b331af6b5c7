#pragma once

#include <memory>
#include <string>

#include "platform/display/MovieClip.h"

namespace qwd {

// The footer of the battle lesson: the front card's defence figure
// (`def_tf`) and its attacks per tap window (`atc_tf`), both empty at the
// start; the back button `prevBtn` shows its frame 3.
class Scene5Footer : public platform::MovieClip {
 public:
  explicit Scene5Footer(std::shared_ptr<const platform::Symbol> symbol);

  void setText(int a, int d);
  // `atc_tf` read as an integer (0 when it holds none).
  int getAtackNum() const;
};

}  // namespace qwd
