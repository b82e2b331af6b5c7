/*
 * Fetches an address over HTTP, recognises the content by its bytes and adds the result to a
 * holder clip. The constructor starts the request and hooks `loadComplete` and `loadError` to the
 * reply, and each of them reports with an event. `client_` doubles as the in-flight mark: it is
 * set while a request runs and cleared before the outcome is handled.
 */
#include "utils/imgLoader.h"

#include "models/AnimationData.h"
#include "models/io/TransferBounds.h"
#include "platform/core/Log.h"
#include "platform/media/ImageDecoder.h"
#include "utils/animationClip.h"

namespace qwd {

imgLoader::imgLoader(std::shared_ptr<platform::DisplayObjectContainer> holder, const std::string& address)
    : targetMc_(std::move(holder)) {
  if (address.empty()) return;
  platform::Promise<platform::HttpResponse> reply;
  try {
    client_ = &platform::HttpClient::current();
    auto call = client_->start({.url = address, .timeoutMs = kTimeoutMs, .maxBodyBytes = TransferBounds::kResource});
    call_ = call.id;
    reply = call.response;
  } catch (const platform::Error& e) {
    client_ = nullptr;
    // A request that cannot even start becomes a rejected promise, so it reaches `loadError` by
    // the same path as a network failure.
    reply = platform::Promise<platform::HttpResponse>::rejected(e);
  }
  reply
      .then(lifetime_.guard([this](const platform::HttpResponse& r) { loadComplete(r); }),
            lifetime_.guard([this](const platform::Error& e) { loadError(e); }))
      .done();
}

imgLoader::~imgLoader() {
  // Ending the lifetime first keeps the guarded handlers from running on a half-destroyed object
  // if the cancel below settles the reply.
  lifetime_.end();
  if (!client_) return;
  // An exception must not leave a destructor, so a failure to reach the client or to cancel is
  // swallowed.
  try {
    // Only the client that started the request knows its id.
    if (&platform::HttpClient::current() == client_) client_->cancel(call_);
  } catch (const platform::Error&) {
  }
}

// Forgetting the client makes `loading()` false and tells the destructor that there is nothing
// left to cancel.
void imgLoader::RemoveListener() { client_ = nullptr; }

void imgLoader::loadComplete(const platform::HttpResponse& reply) {
  RemoveListener();
  if (!reply.ok()) return loadError(platform::Error("HTTP status " + std::to_string(reply.status)));
  const std::vector<uint8_t> bytes = reply.bytes();
  std::shared_ptr<platform::Bitmap> bitmap;
  std::shared_ptr<platform::MovieClip> movie;
  // The leading bytes decide the type, not the address or a header. Whatever is neither PNG nor
  // JPEG is tried as an animation.
  if (platform::ImageDecoder::looksLikePng(bytes) || platform::ImageDecoder::looksLikeJpeg(bytes)) {
    auto data = std::make_shared<platform::BitmapData>(platform::ImageDecoder::decode(bytes, "imgLoader"));
    if (data->width() == 0 || data->height() == 0) return loadError(platform::Error("the picture does not decode"));
    bitmap = std::make_shared<platform::Bitmap>(data);
    bitmap->setSmoothing(true);
    // A holder without a size of its own shows the picture at its own size.
    if (targetMc_->width() > 0 && targetMc_->height() > 0) {
      // Both sizes are read before the bitmap is added, since a child can change the measured size
      // of its container.
      const double w = targetMc_->width(), h = targetMc_->height();
      bitmap->setWidth(w);
      bitmap->setHeight(h);
    }
    targetMc_->addChild(bitmap);
    texture_bitmap = bitmap;
  } else {
    try {
      movie = animationClip::build(AnimationData::parse(bytes));
    } catch (const platform::Error& e) {
      return loadError(platform::Error("neither a picture nor an animation: " + e.message()));
    }
    // Neither the movie nor its holder takes pointer input from here on, so a tap target has to be
    // another clip.
    movie->setMouseEnabled(false);
    targetMc_->setMouseEnabled(false);
    targetMc_->addChild(movie);
    texture_swf = movie;
  }
  Loaded event(bitmap, movie);
  dispatchEvent(event);
}

// Listeners get the fixed title only. The cause may hold text from outside, so it is made
// printable before it is logged.
void imgLoader::loadError(const platform::Error& cause) {
  RemoveListener();
  platform::logLine("imgLoader : " + platform::printableText(cause.message()));
  platform::Record data;
  data.set("title", platform::Value(kErrorTitle));
  IMGEvent event(LOAD_ERROR, false, false, platform::Value(std::move(data)));
  dispatchEvent(event);
}

void imgLoader::deleteImg() {
  if (!texture_bitmap) return;
  texture_bitmap->removeFromParent();
  texture_bitmap.reset();
}

}  // namespace qwd
