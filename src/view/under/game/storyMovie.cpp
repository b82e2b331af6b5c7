/*
 * Turns a story event into a playable clip, trying the downloaded animation first and the built-in
 * library second. `make` chooses the source and the error text; `fromLibrary` either delivers the
 * symbol or rejects with the error it was handed.
 */
#include "view/under/game/storyMovie.h"

#include "models/statics/Animation.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/display/Library.h"
#include "utils/animationClip.h"

namespace qwd {

using Clip = std::shared_ptr<platform::MovieClip>;

platform::Promise<Clip> storyMovie::fromLibrary(const std::optional<std::string>& mc, const platform::Error& why) {
  const auto& library = platform::Library::instance();
  // A name from the master data resolves only inside the library.
  if (mc && !mc->empty() && library.has(*mc)) {
    try {
      // Creation can still throw although the name exists, for instance when the symbol is no
      // movie clip. That error is only logged; the caller receives `why`.
      return platform::Promise<Clip>::resolved(library.createAs<platform::MovieClip>(*mc));
    } catch (const platform::Error& e) {
      platform::logLine("storyMovie: " + e.message());
    }
  }
  return platform::Promise<Clip>::rejected(why);
}

platform::Promise<Clip> storyMovie::make(const SceneEventObject& event) {
  const std::optional<std::string> mc = event.mc;
  if (!event.swf) {
    // Settle on a later turn either way, as a downloaded movie does.
    return platform::Promise<void>::resolved().then(
        [mc] { return fromLibrary(mc, platform::Error(std::string(NO_MOVIE) + mc.value_or(""))); });
  }
  // The copy is captured below so the animation stays alive until its load settles.
  std::shared_ptr<Animation> swf = event.swf;
  const std::string file = swf->fileName.value_or(swf->staticID.str());
  return swf->getMoviePromise().then(
      [swf, mc, file](const std::shared_ptr<const AnimationData::Node>&) -> platform::Promise<Clip> {
        // The promise can fulfil without loaded data, so the data is tested before `build`
        // dereferences it.
        if (!swf->loaderCompleted) return fromLibrary(mc, platform::Error(std::string(Animation::MISSING_FILE) + file));
        return platform::Promise<Clip>::resolved(animationClip::build(*swf->loaderCompleted));
      },
      [mc, file](const platform::Error& e) -> platform::Promise<Clip> {
        platform::logLine("storyMovie: the animation " + file + " did not load: " + e.message());
        // The load error is passed on as the reason if the library has no substitute either.
        return fromLibrary(mc, e);
      });
}

}  // namespace qwd
