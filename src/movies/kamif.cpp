/*
 * Scatters particle clips at random on frame 1, then loops them by label.
 */
#include "movies/kamif.h"

#include "movies/DecorationRandom.h"

namespace qwd {

kamif::kamif(std::shared_ptr<const platform::Symbol> symbol) : platform::MovieClip(std::move(symbol)) {
  addFrameScript(1, [this] { scatter(); });
  addFrameScript(kLoopFrame, [this] { gotoAndPlay("r"); });
}

void kamif::scatter() {
  // A draw of 3 gives 3.1; the added 0.1 keeps a draw of 0 from making the particle vanish.
  const double scale = DecorationRandom::between(0, 7) + 0.1;
  setScaleX(scale);
  setScaleY(scale);
  setRotation(rotation() + DecorationRandom::between(-40, -21));
  gotoAndPlay(DecorationRandom::between(1, 40));
}

}  // namespace qwd
