/*
 * Loops a short particle clip; frame 6 returns to 2, not 1, so the loop skips the random entry.
 */
#include "movies/kamif_p.h"

#include "movies/DecorationRandom.h"

namespace qwd {

kamif_p::kamif_p(std::shared_ptr<const platform::Symbol> symbol) : platform::MovieClip(std::move(symbol)) {
  addFrameScript(1, [this] { gotoAndPlay(DecorationRandom::between(2, 6)); });
  addFrameScript(6, [this] { gotoAndPlay(2); });
}

}  // namespace qwd
