/*
 * Keeps a stack of bitmaps in back_ and zooms the top one away at each step to show the next
 * picture. lay builds the stack, zoom animates it, and afterZoom turns it by one. layers_ runs
 * bottom to top and has to match the child order in back_, while index_ counts the steps modulo
 * the layer count.
 */
#include "view/under/game/dungeonBackLayers.h"

#include <cmath>

#include "platform/tween/TweenVars.h"

namespace qwd {

namespace {
size_t layerCount(size_t pictures) { return pictures == 0 ? 0 : std::max(pictures, dungeonBackLayers::kMinLayers); }
}  // namespace

dungeonBackLayers::dungeonBackLayers(std::shared_ptr<platform::DisplayObjectContainer> back)
    : back_(std::move(back)) {}

dungeonBackLayers::~dungeonBackLayers() { clear(); }

std::vector<size_t> dungeonBackLayers::pictureOrder(size_t count, double index) {
  const size_t n = layerCount(count);
  if (n == 0) return {};
  const size_t k = (std::isfinite(index) && index > 0) ? static_cast<size_t>(index) % n : 0;
  std::vector<size_t> order;
  // The outer modulo repeats pictures when there are fewer than layers. For count 2 and index 1, n
  // is 3 and the order is 0, 0, 1, so picture 1 ends on top.
  for (size_t i = n; i-- > 0;) order.push_back(((i + k) % n) % count);
  return order;
}

void dungeonBackLayers::lay(const std::vector<std::shared_ptr<platform::BitmapData>>& images, double index) {
  clear();
  const std::vector<size_t> order = pictureOrder(images.size(), index);
  index_ = order.empty() ? 0 : (std::isfinite(index) && index > 0 ? static_cast<size_t>(index) % order.size() : 0);
  for (size_t picture : order) {
    auto layer = std::make_shared<platform::Bitmap>(images[picture]);
    layer->setMouseEnabled(false);
    layer->setWidth(kWidth);
    layer->setHeight(kHeight);
    back_->addChild(layer);
    layers_.push_back(layer);
  }
  if (!layers_.empty()) layers_.front()->setAlpha(0);
}

void dungeonBackLayers::zoom(platform::CallbackScope& scope, std::function<void()> done) {
  if (layers_.empty()) {
    if (done) done();
    return;
  }
  // The layer faded by the previous zoom lies at the bottom, still enlarged and transparent, and
  // gets its normal look back here.
  for (const auto& layer : layers_) {
    layer->setAlpha(1);
    layer->setPosition(0, 0);
    layer->setWidth(kWidth);
    layer->setHeight(kHeight);
  }
  // 640 x 400 grows to 832 x 520, and the shift by -96 and -60 keeps the centre in place.
  const double grownWidth = kWidth * 1.3, grownHeight = kHeight * 1.3;
  scope.tween(*layers_.back(), platform::TweenVars()
                                   .to("x", -(grownWidth - kWidth) / 2)
                                   .to("y", -(grownHeight - kHeight) / 2)
                                   .to("width", grownWidth)
                                   .to("height", grownHeight)
                                   .to("alpha", 0)
                                   .time(kZoomSeconds)
                                   .transition("easeOutQuint")
                                   .onComplete(scope.guard([this, done = std::move(done)] {
                                     afterZoom();
                                     if (done) done();
                                   })));
}

// The vector and the child list are turned together: layers showing 0, 2, 1 become 1, 0, 2.
void dungeonBackLayers::afterZoom() {
  index_ = (index_ + 1) % layers_.size();
  auto faded = layers_.back();
  layers_.pop_back();
  layers_.insert(layers_.begin(), faded);
  back_->setChildIndex(*faded, 0);
}

void dungeonBackLayers::clear() {
  for (const auto& layer : layers_) layer->removeFromParent();
  layers_.clear();
}

}  // namespace qwd
