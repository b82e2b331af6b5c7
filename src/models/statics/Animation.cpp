/*
 * Loads an animation file from local storage on first request and keeps it on the row for later
 * ones. A failure goes through one notice shared by all animations before the promise rejects.
 */
#include "models/statics/Animation.h"

#include "models/io/LocalStore.h"

namespace qwd {

namespace {
Animation::Notice& notice() {
  static Animation::Notice n;
  return n;
}
}  // namespace

const Schema<Animation>& Animation::schema() {
  static const Schema<Animation> s(collectionName, resourceFields<Animation>());
  return s;
}

void Animation::setNotice(Notice n) { notice() = std::move(n); }

platform::Promise<std::shared_ptr<const AnimationData::Node>> Animation::getMoviePromise() {
  using P = platform::Promise<std::shared_ptr<const AnimationData::Node>>;
  if (loaderCompleted) return P::resolved(loaderCompleted->main());
  try {
    auto data = std::make_shared<const AnimationData>(AnimationData::parse(LocalStore::loadBytes(relativePath())));
    // Set after parsing has succeeded, so a file that fails to load leaves it null and the next
    // call tries again.
    loaderCompleted = data;
    mc = data->root();
    return P::resolved(data->main());
  } catch (const std::exception& e) {
    std::string text = std::string(MISSING_FILE) + fileName.value_or(std::string());
    platform::Error why(text, platform::Value(std::string(e.what())));
    if (!notice()) return P::rejected(why);
    // Rejecting inside the continuation holds the failure back until the notice has resolved.
    return notice()(text).then([why]() -> P { return P::rejected(why); });
  }
}

}  // namespace qwd
