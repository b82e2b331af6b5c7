/*
 * Plays the gauge one fill at a time, with `top` as the hub: it compares the movie's `repeatNum`
 * with `count`, starts a fill, and `fillEnd` sends the bar back to it. For `repeatNum` 2.3 there
 * are two whole fills, then one that stops on mark 3 (frame 11) and leaves `count` at 3.
 */
#include "movies/mixGaugeBar.h"

#include <algorithm>
#include <cmath>

#include "movies/mixMc.h"
#include "platform/display/TextField.h"

namespace qwd {

const FrameAction<mixGaugeBar> mixGaugeBar::kScript[] = {
    {1, &mixGaugeBar::init},
    {2, &mixGaugeBar::top},
    {kFillEnd, &mixGaugeBar::fillEnd},
};

mixGaugeBar::mixGaugeBar(std::shared_ptr<const platform::Symbol> symbol) : platform::MovieClip(std::move(symbol)) {
  addFrameActions<mixGaugeBar>(*this, kScript,
                               [this](int f, platform::FrameScript s) { addFrameScript(f, std::move(s)); });
  // `n` is captured by value, so each script keeps its own mark; entry 0 of the table is a filler.
  for (int n = 1; n <= 9; ++n) addFrameScript(kMarkFrames[n], [this, n] { mark(n); });
}

mixMc* mixGaugeBar::movie() const {
  auto* gauge = parent();
  return gauge ? dynamic_cast<mixMc*>(gauge->parent()) : nullptr;
}

void mixGaugeBar::init() {
  stop();
  auto* m = movie();
  if (m && m->excellent) m->childAs<platform::MovieClip>("excellentMc")->gotoAndPlay("start");
}

// `count` rises before the text is set, so a card of level 10 shows "Lv:11" on its first fill.
void mixGaugeBar::top() {
  stop();
  auto* m = movie();
  if (!m) return;
  const double rest = m->repeatNum - m->count;
  if (rest >= 1) {
    m->count += 1;
    auto levelup = childAs<platform::MovieClip>("levelup");
    levelup->gotoAndPlay("start");
    levelup->childAs<platform::TextField>("level")->setText("Lv:" + platform::Value(m->level + m->count).toText());
    gotoAndPlay("start");
  } else if (rest > 0) {
    // A repeatNum with more than one decimal would round to no mark (or
    // past the last) and fill for ever; it stops on the nearest mark instead.
    const int n = std::clamp(static_cast<int>(std::lround(rest * 10)), 1, 9);
    block[n] = true;
    gotoAndPlay("start");
  } else {
    gotoAndStop("init");
  }
}

void mixGaugeBar::fillEnd() { gotoAndStop("top"); }

// Whole fills pass over the marks, since `top` sets a block only for the remaining tenth.
void mixGaugeBar::mark(int tenths) {
  if (!block[tenths]) return;
  stop();
  if (auto* m = movie()) m->count += 1;
}

}  // namespace qwd
