/*
 * Plays the logo movie through a watcher that reports its end, and lets that report trigger the
 * page change.
 */
#include "view/up/logo_page.h"

#include "cevent/AnimationEvent.h"

namespace qwd {

namespace {
constexpr std::string_view kMovieLabels[] = {"start"};
constexpr ChildUse kChildren[] = {{"logoMc", ChildKind::Clip, kMovieLabels}};
constexpr SymbolUse kUses[] = {{"logoPage", kChildren}};
}  // namespace

std::span<const SymbolUse> logo_page::symbolUses() { return kUses; }

void logo_page::openContents() {
  auto movie = clip_->childAs<platform::MovieClip>("logoMc");
  watcher_ = std::make_unique<endMcEvent>();
  // Listening comes before setMc and gotoAndPlay, so even an early completion finds its handler.
  scope_.own(watcher_->once(AnimationEvent::ANIMATION_COMPLETE,
                            [this](platform::Event&) { game_.autoPageChange(Pages::my_game); }));
  watcher_->setMc(movie);
  movie->gotoAndPlay("start");
}

void logo_page::closeContents() {
  // The watcher is null if the page was never opened.
  if (watcher_) watcher_->clear();
  watcher_.reset();
}

}  // namespace qwd
