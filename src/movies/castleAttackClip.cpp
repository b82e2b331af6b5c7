/*
 * Stops on frame 1 and on `totalFrames()`, so one class serves clips of different lengths.
 */
#include "movies/castleAttackClip.h"

namespace qwd {

castleAttackClip::castleAttackClip(std::shared_ptr<const platform::Symbol> symbol)
    : platform::MovieClip(std::move(symbol)) {
  addFrameScript(1, [this] { stop(); });
  addFrameScript(totalFrames(), [this] { stop(); });
}

}  // namespace qwd
