/*
 * Plays one library clip with a sound through a player that holds at most one animation, and hands
 * the caller's arguments back at its end.
 */
#include "view/under/game/robbedWindow.h"

#include "platform/display/Library.h"
#include "platform/display/MovieClip.h"
#include "utils/soundUtil.h"

namespace qwd {

namespace {
constexpr SymbolUse kUses[] = {{"robbedMc"}};
}  // namespace

std::span<const SymbolUse> robbedWindow::symbolUses() { return kUses; }

robbedWindow::robbedWindow(std::shared_ptr<platform::DisplayObjectContainer> page)
    : sound_(std::make_unique<soundUtil>()), play_(std::move(page)) {}

robbedWindow::~robbedWindow() = default;

void robbedWindow::robbed(Callback callback, platform::Value::List args) {
  // Ends a former play before the new sound and clip begin.
  play_.stop();
  sound_->setSoundByName("trust_get");
  auto clip = platform::Library::instance().createAs<platform::MovieClip>("robbedMc");
  // Callback and arguments move into the closure, so they outlast this call; an empty callback is
  // allowed.
  play_.play(*clip, Y, HOLD_MS, FADE_S, [callback = std::move(callback), args = std::move(args)] {
    if (callback) callback(args);
  });
}

}  // namespace qwd
