/*
 * Drives the result banners from one shared set of frame scripts, with the frame numbers passed in
 * by the concrete class.
 */
#include "movies/ResultMovie.h"

#include "platform/core/Log.h"
#include "platform/display/TextField.h"

namespace qwd {

ResultMovie::ResultMovie(std::shared_ptr<const platform::Symbol> symbol, int fillFrame, int lastFrame)
    : platform::MovieClip(std::move(symbol)) {
  addFrameScript(1, [this] { stop(); });
  // `exp` is read when this frame runs, not at construction, so the host can set it after making
  // the movie.
  addFrameScript(fillFrame, [this] { showExp(); });
  addFrameScript(lastFrame, [this] { stop(); });
}

void ResultMovie::showExp() { childAs<platform::TextField>("win_exp")->setText(platform::Value(exp).toText()); }

std::shared_ptr<ResultMovie> ResultMovie::byName(std::string_view name, const platform::Library& library) {
  // The name is checked before the library is asked, so an unknown name never reaches `createAs`.
  for (const auto& kind : kMovies)
    if (kind.name == name) return library.createAs<ResultMovie>(name);
  platform::logLine(platform::printableText("result movie: \"" + std::string(name) + "\" is none of the result movies; skipped"));
  return nullptr;
}

std::vector<SymbolUse> ResultMovie::symbolUses() {
  static constexpr ChildUse kChildren[] = {{"win_exp", ChildKind::Text}};
  std::vector<SymbolUse> uses;
  for (const auto& kind : kMovies) uses.push_back({kind.name, kChildren});
  return uses;
}

}  // namespace qwd
