#pragma once

#include <memory>

namespace platform {
class Sprite;
}

namespace qwd {

// The shell's menu layer as pages use it: the layer above the pages that
// holds the menu bars, the dialogs of the shell and the overlays a page puts
// above itself (popups, obtained lists, block layers). `Game` implements it;
// the layer lives for the whole run, and a page removes what it added there
// in its `closeContents`.
class OverlayLayer {
 public:
  virtual ~OverlayLayer() = default;
  virtual std::shared_ptr<platform::Sprite> menuLayer() = 0;
};

}  // namespace qwd
