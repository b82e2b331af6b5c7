/*
 * Loops a portrait's timeline and switches its highlight by frame label.
 */
#include "view/under/tutorial/display/CharaPortrait.h"

namespace qwd {

CharaPortrait::CharaPortrait(std::shared_ptr<const platform::Symbol> symbol) : platform::MovieClip(std::move(symbol)) {
  // A clip with fewer than 52 frames gets no loop script.
  if (totalFrames() >= LOOP_END) loop_ = attachFrameScript(LOOP_END, [this] { gotoAndPlay(2); });
  play();
}

void CharaPortrait::showHighLight() {
  if (hasLabel("hightlight")) gotoAndPlay("hightlight");
}

void CharaPortrait::hideHighLight() {
  if (hasLabel("nohightlight")) gotoAndStop("nohightlight");
}

}  // namespace qwd
