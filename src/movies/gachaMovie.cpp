/*
 * Plays the draw movie's two sounds from a frame table and holds it at both ends. Subclasses
 * inherit these scripts and add their own after this constructor has run.
 */
#include "movies/gachaMovie.h"

namespace qwd {

const FrameAction<gachaMovie> gachaMovie::kScript[] = {
    {1, &gachaMovie::waitForHost},
    {2, &gachaMovie::startSound},
    {92, &gachaMovie::revealSound},
    {kLastFrame, &gachaMovie::end},
};

gachaMovie::gachaMovie(std::shared_ptr<const platform::Symbol> symbol) : SoundMovie(std::move(symbol)) {
  addFrameActions<gachaMovie>(*this, kScript, [this](int f, platform::FrameScript s) { addFrameScript(f, std::move(s)); });
}

void gachaMovie::waitForHost() { stop(); }
// Silent when the host has left `se` off; the timeline runs on regardless.
void gachaMovie::startSound() { playSe(kStartSound); }
void gachaMovie::revealSound() { playSe(kRevealSound); }
void gachaMovie::end() { stop(); }

std::vector<SymbolUse> gachaMovie::symbolUses() {
  static constexpr std::string_view kRarities[] = {"SSR", "SR", "HR", "R", "HN", "N", "ESA"};
  static constexpr ChildUse kChildren[] = {{"chara", ChildKind::Clip, kRarities}};
  std::vector<SymbolUse> uses;
  // The six draw movies share one child list: a clip `chara` with a label for each of the seven
  // rarities.
  for (std::string_view name : {"gachaMovie", "gachaMovieLow", "kgachaMovie", "kgachaMovieLow", "a_gachaMovie",
                                "a_gachaMovieLow"})
    uses.push_back({name, kChildren});
  return uses;
}

}  // namespace qwd
