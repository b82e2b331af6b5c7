/*
 * Holds the stone clip still at both ends of its timeline through a two-row script table.
 */
#include "movies/castleStoneMc.h"

namespace qwd {

const FrameAction<castleStoneMc> castleStoneMc::kScript[] = {
    {1, &castleStoneMc::hold},
    {kLastFrame, &castleStoneMc::hold},
};

castleStoneMc::castleStoneMc(std::shared_ptr<const platform::Symbol> symbol) : platform::MovieClip(std::move(symbol)) {
  // The lambda passes on `addFrameScript`, which is protected.
  addFrameActions<castleStoneMc>(*this, kScript, [this](int f, platform::FrameScript s) { addFrameScript(f, std::move(s)); });
}

void castleStoneMc::hold() { stop(); }

}  // namespace qwd
