#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "cevent/IMGEvent.h"
#include "platform/core/Error.h"
#include "platform/core/Lifetime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/EventDispatcher.h"
#include "platform/display/MovieClip.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpResponse.h"

namespace qwd {

// Loads a picture (PNG or JPEG) or one of our passive animation files from an
// address into a holder clip, and tells how it went with one IMGEvent:
// "load_complete" (a `Loaded` event) or "load_error" (data {title:
// "ネットワーク接続エラー"}). Anything else the address serves (another
// file type, a non-2xx reply) is a load error; nothing downloaded is ever run.
//
// The request goes through the current HTTP client and fails after
// `kTimeoutMs` of the loop's clock. Destroying the loader stops the request:
// no event is sent after that.
class imgLoader : public platform::EventDispatcher {
 public:
  static constexpr const char* LOAD_COMPLETE = IMGEvent::LOAD_COMPLETE;
  static constexpr const char* LOAD_ERROR = IMGEvent::LOAD_ERROR;
  // Declared for callers; never sent (a time-out is a load error).
  static constexpr const char* OFF_LINE = "off_line";
  static constexpr const char* TIME_OUT = "time_out";
  static constexpr const char* kErrorTitle = "ネットワーク接続エラー";
  static constexpr int64_t kTimeoutMs = 30000;

  // The completion: what was added to the holder (one of the two).
  class Loaded : public IMGEvent {
   public:
    Loaded(std::shared_ptr<platform::Bitmap> bitmap, std::shared_ptr<platform::MovieClip> movie)
        : IMGEvent(LOAD_COMPLETE), bitmap(std::move(bitmap)), movie(std::move(movie)) {}
    std::shared_ptr<platform::Bitmap> bitmap;
    std::shared_ptr<platform::MovieClip> movie;
  };

  // Starts loading `address` into `holder` unless the address is empty (then
  // nothing happens). The events come on later turns, never inside the
  // constructor; listeners added right after construction hear them.
  imgLoader(std::shared_ptr<platform::DisplayObjectContainer> holder, const std::string& address);
  ~imgLoader() override;
  imgLoader(const imgLoader&) = delete;
  imgLoader& operator=(const imgLoader&) = delete;

  // Adds the reply's content to the holder and sends "load_complete"; a
  // reply that is no picture or animation is handed to `loadError`.
  void loadComplete(const platform::HttpResponse& reply);
  // Sends "load_error" (the cause goes to the debug log only).
  void loadError(const platform::Error& cause);
  void progressHandler() {}
  // Removes the picture from the holder, if one was added (a movie stays).
  void deleteImg();

  // The picture or movie added, if any.
  std::shared_ptr<platform::Bitmap> texture_bitmap;
  std::shared_ptr<platform::MovieClip> texture_swf;
  // True while the request is in flight.
  bool loading() const { return client_ != nullptr; }

 private:
  void RemoveListener();

  std::shared_ptr<platform::DisplayObjectContainer> targetMc_;
  platform::HttpClient* client_ = nullptr;
  platform::HttpClient::CallId call_ = 0;
  platform::Lifetime lifetime_;
};

}  // namespace qwd
