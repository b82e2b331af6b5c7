/*
 * Fills in the level texts of the level-up movie as its timeline reaches them. The host sets
 * `level` and starts playback past frame 1; the text scripts read `level` only when their frames
 * run, so it must be set before frame 35. For a rise from 9 to 10 the host sets 9, and frame 66
 * adds the 1.
 */
#include "movies/levelUpEvent.h"

#include "platform/display/TextField.h"

namespace qwd {

const FrameAction<levelUpEvent> levelUpEvent::kScript[] = {
    {1, &levelUpEvent::waitForHost},
    {35, &levelUpEvent::showNow},
    {66, &levelUpEvent::showNext},
    {kLastFrame, &levelUpEvent::end},
};

levelUpEvent::levelUpEvent(std::shared_ptr<const platform::Symbol> symbol) : platform::MovieClip(std::move(symbol)) {
  addFrameActions<levelUpEvent>(*this, kScript,
                                [this](int f, platform::FrameScript s) { addFrameScript(f, std::move(s)); });
}

void levelUpEvent::waitForHost() { stop(); }
void levelUpEvent::showNow() { childAs<platform::TextField>("now")->setText("Lv." + platform::Value(level).toText()); }
void levelUpEvent::showNext() {
  childAs<platform::TextField>("next")->setText("Lv." + platform::Value(level + 1).toText());
}
void levelUpEvent::end() { stop(); }

std::vector<SymbolUse> levelUpEvent::symbolUses() {
  static constexpr ChildUse kChildren[] = {{"now", ChildKind::Text}, {"next", ChildKind::Text}};
  return {{"levelUpEvent", kChildren}};
}

}  // namespace qwd
