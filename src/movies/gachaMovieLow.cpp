#include "movies/gachaMovieLow.h"

#include "platform/core/Log.h"

namespace qwd {

const FrameAction<gachaMovieLow> gachaMovieLow::kScript[] = {
    {3, &gachaMovieLow::reveal},
};

gachaMovieLow::gachaMovieLow(std::shared_ptr<const platform::Symbol> symbol) : gachaMovie(std::move(symbol)) {
  addFrameActions<gachaMovieLow>(*this, kScript,
                                 [this](int f, platform::FrameScript s) { addFrameScript(f, std::move(s)); });
}

void gachaMovieLow::reveal() {
  if (flag.empty()) return;
  auto chara = childAs<platform::MovieClip>("chara");
  if (!chara->hasLabel(flag)) {
    // The flag comes from the drawn cards; a rarity the figure has no frame
    // for leaves the figure as drawn rather than stopping the movie.
    platform::logLine(platform::printableText("draw movie: no frame \"" + flag + "\" in chara"));
    return;
  }
  chara->gotoAndStop(flag);
}

}  // namespace qwd
