#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/core/CallbackScope.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObjectContainer.h"

namespace qwd {

// The background layers of the exploration page inside its holder `back`:
// one bitmap per picture of the floor, the picture of the background index
// on top, and the step zoom that fades the top layer forward and brings the
// next picture up. A floor with fewer than three pictures repeats those it
// has, so that the zoom always runs over three layers; a floor without any
// shows none, and the zoom then ends at once.
class dungeonBackLayers {
 public:
  static constexpr size_t kMinLayers = 3;
  static constexpr double kWidth = 640, kHeight = 400;
  static constexpr double kZoomSeconds = 0.5;

  explicit dungeonBackLayers(std::shared_ptr<platform::DisplayObjectContainer> back);
  // Removes the layers it added.
  ~dungeonBackLayers();
  dungeonBackLayers(const dungeonBackLayers&) = delete;
  dungeonBackLayers& operator=(const dungeonBackLayers&) = delete;

  // Replaces the layers by those of `images` with picture `index` (taken
  // modulo the layer count, a bad number counting as 0) on top; the bottom
  // layer starts transparent.
  void lay(const std::vector<std::shared_ptr<platform::BitmapData>>& images, double index);
  // The zoom of one step through `scope`; `done` runs when it has ended, once
  // the background index has gone up by one (0 after the last layer) and the
  // next picture is on top. With no layers `done` runs at once.
  void zoom(platform::CallbackScope& scope, std::function<void()> done);
  // Removes every layer.
  void clear();

  // The background index: which picture is on top.
  int index() const { return static_cast<int>(index_); }
  // The layers bottom to top.
  const std::vector<std::shared_ptr<platform::Bitmap>>& layers() const { return layers_; }
  // Which picture of `count` each layer shows, bottom to top, with picture
  // `index` on top: the list rotated `index` times and laid from its last
  // entry to its first. Empty for no pictures.
  static std::vector<size_t> pictureOrder(size_t count, double index);

 private:
  void afterZoom();

  std::shared_ptr<platform::DisplayObjectContainer> back_;
  std::vector<std::shared_ptr<platform::Bitmap>> layers_;
  size_t index_ = 0;
};

}  // namespace qwd
