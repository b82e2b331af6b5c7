/*
 * Arms skipping on frame 1; the inherited arming on frame 2 then finds it armed or used.
 */
#include "movies/mixMcLow.h"

namespace qwd {

mixMcLow::mixMcLow(std::shared_ptr<const platform::Symbol> symbol) : mixMc(std::move(symbol)) {
  addFrameScript(1, [this] { armSkip(); });
}

}  // namespace qwd
