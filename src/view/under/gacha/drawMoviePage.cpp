/*
 * Plays a contract's draw movie and passes the draw's parameters on when it ends. dataLoading()
 * takes the parameters, builds the movie named by the row and starts it; the completion event
 * leads to ended(), which hands the parameters on and changes page. closeContents() drops the
 * movie, whether or not it reached its end.
 */
#include "view/under/gacha/drawMoviePage.h"

#include "cevent/AnimationEvent.h"
#include "models/TempStore.h"
#include "models/dataController.h"
#include "models/io/LocalKVS.h"
#include "movies/gachaMovie.h"
#include "platform/display/Library.h"
#include "utils/soundUtil.h"
#include "view/under/gacha/a_gacha_movie.h"
#include "view/under/gacha/gacha_movie.h"
#include "view/under/gacha/k_gacha_movie.h"

namespace qwd {

namespace {
constexpr SymbolUse kNormal[] = {{"gachaMoviePage"}, {"gachaMovie"}, {"gachaMovieLow"}};
constexpr SymbolUse kSpecial[] = {{"k_gachaMoviePage"}, {"kgachaMovie"}, {"kgachaMovieLow"}};
constexpr SymbolUse kArea[] = {{"a_gachaMoviePage"}, {"a_gachaMovie"}, {"a_gachaMovieLow"}};
}  // namespace

std::span<const SymbolUse> gacha_movie::symbolUses() { return kNormal; }
std::span<const SymbolUse> k_gacha_movie::symbolUses() { return kSpecial; }
std::span<const SymbolUse> a_gacha_movie::symbolUses() { return kArea; }

// row_ is a reference, so the row must outlive the page, as the static constants NORMAL, SPECIAL
// and AREA do.
drawMoviePage::drawMoviePage(Clip clip, dataController* facade, PageShell& game, const Row& row)
    : PageController(std::move(clip), facade, game), row_(row) {}

void drawMoviePage::dataLoading() {
  // Taking empties the store, so params_ is the only copy until ended() hands it on.
  params_ = drawResultParams::take();
  const std::string_view name = TempStore::iPhoneIsNewerThan4s ? row_.high : row_.low;
  movie_ = platform::Library::instance().createAs<platform::MovieClip>(std::string(name));
  movie_->setName("gmc");
  if (auto* sounding = dynamic_cast<SoundMovie*>(movie_.get())) sounding->se = LocalKVS::load(soundUtil::KEY_SE);
  movie_->setPosition(0, 0);
  clip_->addChild(movie_);
  // Set before playback starts; rows with flag off leave the movie's own value alone.
  if (auto* draw = dynamic_cast<gachaMovie*>(movie_.get()); draw && row_.flag)
    draw->flag = dataController::getMaxRarityContained(params_.gachaDataArray);
  // The listener and the watch are in place before the movie starts, so its end can't be missed.
  scope_.on(watch_, AnimationEvent::ANIMATION_COMPLETE, [this](platform::Event&) { ended(); });
  watch_.setMc(movie_);
  movie_->gotoAndPlay("start");
  game_.itemBoxClose();
}

void drawMoviePage::ended() {
  watch_.clear();
  if (row_.itemBoxAtEnd) game_.itemBoxOpen();
  // Must come before the page change, since the result page takes the parameters when it opens.
  params_.handOn();
  game_.inUpMenu();
  game_.autoPageChange(Pages::gacha_result, Transition::gacha);
}

void drawMoviePage::closeContents() {
  watch_.clear();
  if (movie_) movie_->removeFromParent();
  movie_.reset();
}

}  // namespace qwd
