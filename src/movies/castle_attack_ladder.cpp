/*
 * Holds the ladder clip still on its first and last frames, using one method for both table rows.
 */
#include "movies/castle_attack_ladder.h"

namespace qwd {

const FrameAction<castle_attack_ladder> castle_attack_ladder::kScript[] = {
    {1, &castle_attack_ladder::hold},
    {kLastFrame, &castle_attack_ladder::hold},
};

castle_attack_ladder::castle_attack_ladder(std::shared_ptr<const platform::Symbol> symbol) : platform::MovieClip(std::move(symbol)) {
  // The lambda is needed because the free helper cannot call the protected `addFrameScript`
  // itself.
  addFrameActions<castle_attack_ladder>(*this, kScript, [this](int f, platform::FrameScript s) { addFrameScript(f, std::move(s)); });
}

void castle_attack_ladder::hold() { stop(); }

}  // namespace qwd
