/*
 * Runs a draw movie in the middle of a scene: the timeline script halts the parent scene, builds
 * and starts the movie as a child, and later gives control back. The insert's own timeline keeps
 * running meanwhile, so it sets how long the scene waits. Both ends reach the scene through
 * parent(), and do nothing to a parent that is not a movie clip.
 */
#include "view/under/tutorial/assets/GachaInsert.h"

#include "movies/gachaMovie.h"
#include "platform/display/Library.h"
#include "view/under/tutorial/scene/TutorialSceneBase.h"

namespace qwd {

const FrameAction<GachaInsert> GachaInsert::kScript[] = {
    {1, &GachaInsert::begin},
    {kHandBack, &GachaInsert::handBack},
};

GachaInsert::GachaInsert(std::shared_ptr<const platform::Symbol> symbol, bool special)
    : platform::MovieClip(std::move(symbol)), special_(special) {
  addFrameActions<GachaInsert>(*this, kScript, [this](int f, platform::FrameScript s) { addFrameScript(f, std::move(s)); });
}

GachaInsert::~GachaInsert() = default;

const char* GachaInsert::movieName(bool ios, bool special) {
  if (special) return ios ? "kgachaMovie" : "kgachaMovieLow";
  return ios ? "gachaMovie" : "gachaMovieLow";
}

void GachaInsert::setParameter(const std::string& key, const platform::Value& value) {
  if (key == "frame") setFrame(value.isText() ? value.asText() : value.toText());
  else platform::MovieClip::setParameter(key, value);
}

void GachaInsert::begin() {
  auto* scene = dynamic_cast<platform::MovieClip*>(parent());
  if (scene) scene->stop();
  // Reaching frame 1 again still stops the scene but keeps the movie already made, so no second
  // child is added.
  if (gmc_) return;
  auto* tutorialScene = dynamic_cast<TutorialSceneBase*>(scene);
  const bool ios = tutorialScene && tutorialScene->ios;
  const platform::Symbol* own = symbol();
  // The movie comes from the library that owns this insert's symbol; the shared instance serves
  // when there is none.
  const platform::Library& library = own && own->library ? *own->library : platform::Library::instance();
  gmc_ = library.createAs<platform::MovieClip>(movieName(ios, special_));
  gmc_->setName("gmc");
  if (auto* movie = dynamic_cast<gachaMovie*>(gmc_.get()); movie && special_) movie->flag = std::string("R");
  gmc_->setX(0);
  gmc_->setY(0);
  addChild(gmc_);
  gmc_->gotoAndPlay("start");
}

void GachaInsert::handBack() {
  stop();
  auto* scene = dynamic_cast<platform::MovieClip*>(parent());
  if (!scene) return;
  // gotoAndPlay gets only a label the scene has; an empty or unknown one lets the scene run on
  // from where it stopped.
  if (frame_.empty() || !scene->hasLabel(frame_)) scene->play();
  else scene->gotoAndPlay(frame_);
}

}  // namespace qwd
