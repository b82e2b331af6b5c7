/*
 * Shows one banner at a time: `trustGet` stops the running one, fills a fresh clip, starts the
 * sound and hands clip and callback to `play_`.
 */
#include "view/under/game/trustGetWindow.h"

#include <cmath>

#include "platform/display/Library.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "utils/countText.h"
#include "utils/soundUtil.h"

namespace qwd {

namespace {
constexpr ChildUse kChildren[] = {{"trustNumMc.num", ChildKind::Text}};
constexpr SymbolUse kUses[] = {{"trustGetMc", kChildren}};
}  // namespace

std::span<const SymbolUse> trustGetWindow::symbolUses() { return kUses; }

trustGetWindow::trustGetWindow(std::shared_ptr<platform::DisplayObjectContainer> layer)
    : sound_(std::make_unique<soundUtil>()), play_(std::move(layer)) {}

trustGetWindow::~trustGetWindow() = default;

void trustGetWindow::trustGet(double points, std::function<void()> callback) {
  play_.stop();
  auto clip = platform::Library::instance().createAs<platform::MovieClip>("trustGetMc");
  // NaN, infinite and negative points show as 0, and a fraction is cut: 12.7 shows as 12.
  const double shown = std::isfinite(points) && points > 0 ? std::floor(points) : 0;
  // The number must be set before `play_.play`, which works from the clip as it stands then.
  clip->childAs<platform::TextField>("trustNumMc.num")->setText(countText(shown, Rounding::None));
  sound_->setSoundByName("trust_get");
  play_.play(*clip, Y, HOLD_MS, FADE_S, std::move(callback));
}

}  // namespace qwd
