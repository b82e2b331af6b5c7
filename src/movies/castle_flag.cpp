/*
 * Runs the flag's timeline from a table: it holds at both ends and restarts the nested cloth in
 * between.
 */
#include "movies/castle_flag.h"

namespace qwd {

const FrameAction<castle_flag> castle_flag::kScript[] = {
    {1, &castle_flag::hold},
    {kClothFrame, &castle_flag::wave},
    {kLastFrame, &castle_flag::hold},
};

castle_flag::castle_flag(std::shared_ptr<const platform::Symbol> symbol) : platform::MovieClip(std::move(symbol)) {
  addFrameActions<castle_flag>(*this, kScript, [this](int f, platform::FrameScript s) { addFrameScript(f, std::move(s)); });
}

void castle_flag::hold() { stop(); }

void castle_flag::wave() {
  // A child that is absent or not a movie clip gives null here, and the flag plays on without it.
  if (auto cloth = std::dynamic_pointer_cast<platform::MovieClip>(getChildByName("flag"))) cloth->gotoAndPlay("start");
}

}  // namespace qwd
