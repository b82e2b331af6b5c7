/*
 * Runs the awakening timeline from a frame table: sounds, two nested skill effects, then the
 * card's appearance and fade. The fade is spread over consecutive frames, with the layer's own
 * alpha carrying the progress from one to the next.
 */
#include "movies/kakuseiMc.h"

namespace qwd {

const FrameAction<kakuseiMc> kakuseiMc::kScript[] = {
    {1, &kakuseiMc::waitForHost},  {2, &kakuseiMc::startSound},   {110, &kakuseiMc::battleSkill},
    {164, &kakuseiMc::siegeSkill}, {190, &kakuseiMc::powerUpSound}, {222, &kakuseiMc::showCard},
    {313, &kakuseiMc::fadeCard},   {314, &kakuseiMc::fadeCard},   {315, &kakuseiMc::fadeCard},
    {316, &kakuseiMc::fadeCard},   {317, &kakuseiMc::fadeCard},   {318, &kakuseiMc::fadeCard},
    {319, &kakuseiMc::fadeCard},   {320, &kakuseiMc::fadeCard},   {321, &kakuseiMc::fadeCard},
    {322, &kakuseiMc::fadeCard},   {kLastFrame, &kakuseiMc::end},
};

// The `true` lets sounds already started play on after the movie is removed or destroyed.
kakuseiMc::kakuseiMc(std::shared_ptr<const platform::Symbol> symbol) : SoundMovie(std::move(symbol), true) {
  addFrameActions<kakuseiMc>(*this, kScript, [this](int f, platform::FrameScript s) { addFrameScript(f, std::move(s)); });
}

void kakuseiMc::waitForHost() { stop(); }
void kakuseiMc::startSound() { playSe(kStartSound); }
void kakuseiMc::battleSkill() { childAs<platform::MovieClip>("bskill")->gotoAndPlay("start"); }
void kakuseiMc::siegeSkill() { childAs<platform::MovieClip>("sskill")->gotoAndPlay("start"); }
void kakuseiMc::powerUpSound() { playSe(kPowerUpSound); }
// Sets full alpha outright, which gives the later fade a known starting point.
void kakuseiMc::showCard() { child("cardLayer")->setAlpha(1); }
void kakuseiMc::fadeCard() {
  auto layer = child("cardLayer");
  // Ten rows call this, so alpha goes 1, 0.9, 0.8 and so on to about 0; adding or dropping a row
  // changes where the fade ends.
  layer->setAlpha(layer->alpha() - 0.1);
}
void kakuseiMc::end() { stop(); }

std::vector<SymbolUse> kakuseiMc::symbolUses() {
  static constexpr std::string_view kStart[] = {"start"};
  static constexpr ChildUse kChildren[] = {
      {"cardLayer", ChildKind::Container}, {"bskill", ChildKind::Clip, kStart}, {"sskill", ChildKind::Clip, kStart}};
  return {{"kakuseiMc", kChildren}, {"kakuseiMcLow", kChildren}};
}

}  // namespace qwd
