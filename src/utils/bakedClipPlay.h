#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/CallbackScope.h"
#include "platform/display/Bitmap.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"
#include "utils/convertFrameToBMDAnime.h"

namespace qwd {

// A clip baked into one picture sheet and played from it on a layer, one
// frame per display frame; after its last frame the picture waits, fades out
// linearly and goes, then `done` runs. A new play, `stop` or the destructor
// ends a play at once without its `done`.
class bakedClipPlay {
 public:
  explicit bakedClipPlay(std::shared_ptr<platform::DisplayObjectContainer> layer);
  ~bakedClipPlay();
  bakedClipPlay(const bakedClipPlay&) = delete;
  bakedClipPlay& operator=(const bakedClipPlay&) = delete;

  // Bakes `clip` as it stands and plays it at (0, y): `holdMs` after its last
  // frame it fades out over `fadeS` seconds.
  void play(platform::MovieClip& clip, double y, int64_t holdMs, double fadeS, std::function<void()> done);
  void stop();

  bool showing() const { return picture_ != nullptr; }
  const std::shared_ptr<platform::Bitmap>& picture() const { return picture_; }

 private:
  std::shared_ptr<platform::DisplayObjectContainer> layer_;
  std::unique_ptr<convertFrameToBMDAnime> sheet_;
  convertFrameToBMDAnime::Baked baked_;
  std::shared_ptr<platform::Bitmap> picture_;
  platform::CallbackScope scope_;
};

}  // namespace qwd
