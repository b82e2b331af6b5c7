/*
 * Runs a one-stroke tracing puzzle and tells its caller when the result has been shown. Presses,
 * moves and the release arrive through the cells; moves add cell indexes to traced_, and the
 * release removes the cells and passes traced_ to judge(). Both outcomes, the fade and the mosaic,
 * end in complete(). The flags stroking_, judged_ and completed_ are set in that order and never
 * go back, so each stage is entered once.
 */
#include "view/under/tutorial/lesson/Scene5SkillGesture.h"

#include <algorithm>
#include <cmath>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Event.h"
#include "platform/display/Sprite.h"
#include "platform/tween/TweenVars.h"
#include "view/under/tutorial/event/TutorialTouchEventType.h"
#include "view/under/tutorial/lesson/TraceCell.h"

namespace qwd {

namespace {
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kLightBlue = 0x00CCFF;
// The tiles' faint black ground: black at alpha 17 of 255.
constexpr uint32_t kTileGround = 0x11000000;

// Index 10 is column 4 (10 % 6) and row 1 (10 / 6), so its centre is (450, 150). The division must
// stay in integers, or the row would carry a fraction.
platform::Point centreOf(int index) {
  return {(index % Scene5SkillGesture::kSide) * Scene5SkillGesture::kCell + Scene5SkillGesture::kCell / 2,
          (index / Scene5SkillGesture::kSide) * Scene5SkillGesture::kCell + Scene5SkillGesture::kCell / 2};
}
}  // namespace

// Each index is struck off the open targets; repeats and other cells change nothing, so 25, 3, 20,
// 15, 15, 10 succeeds at the 10. An empty trace fails.
bool Scene5SkillGesture::judge(const std::vector<int>& traced) {
  std::vector<int> open(kTargets.begin(), kTargets.end());
  for (int index : traced) {
    std::erase(open, index);
    if (open.empty()) return true;
  }
  return false;
}

double Scene5SkillGesture::tileDelay(int i, int j) { return 0.01 * std::abs((4.5 - i) * (4.5 - j)); }

Scene5SkillGesture::Scene5SkillGesture(std::shared_ptr<platform::DisplayObjectContainer> container,
                                       std::function<void()> done)
    : container_(std::move(container)), done_(std::move(done)) {
  base_ = std::make_shared<platform::Shape>();
  trace_ = std::make_shared<platform::Shape>();
  container_->addChild(base_);
  container_->addChild(trace_);
  // The cells are added after both shapes so that they lie above the lines.
  for (int index = 0; index < kSide * kSide; ++index) {
    auto cell = std::make_shared<TraceCell>(index);
    container_->addChild(cell);
    listening_.push_back(cell->addEventListener(
        TutorialTouchEventType::TOUCH_BEGIN,
        [this](platform::Event& e) { pressed(static_cast<platform::PointerEvent&>(e)); }));
    cells_.push_back(std::move(cell));
  }
  auto& g = base_->graphics();
  g.lineStyle(kLineWidth, kWhite, 1);
  g.moveTo(centreOf(kTargets[0]).x, centreOf(kTargets[0]).y);
  for (size_t k = 1; k < kTargets.size(); ++k) g.lineTo(centreOf(kTargets[k]).x, centreOf(kTargets[k]).y);
}

Scene5SkillGesture::~Scene5SkillGesture() = default;

platform::Point Scene5SkillGesture::local(const platform::PointerEvent& e) const {
  return container_->globalToLocal({e.stageX(), e.stageY()});
}

void Scene5SkillGesture::pressed(const platform::PointerEvent& e) {
  if (judged_) return;
  trace_->graphics().lineStyle(kLineWidth, kRed, 1);
  last_ = local(e);
  // A second press must not add the move listeners again, or each move would be drawn and recorded
  // twice. last_ is already set, so no line joins the two parts of the stroke.
  if (stroking_) return;
  stroking_ = true;
  for (auto& cell : cells_) {
    TraceCell* c = cell.get();
    listening_.push_back(cell->addEventListener(TutorialTouchEventType::TOUCH_MOVE, [this, c](platform::Event& ev) {
      moved(*c, static_cast<platform::PointerEvent&>(ev));
    }));
    listening_.push_back(
        cell->addEventListener(TutorialTouchEventType::TOUCH_END, [this](platform::Event&) { released(); }));
  }
}

void Scene5SkillGesture::moved(TraceCell& cell, const platform::PointerEvent& e) {
  if (judged_) return;
  const platform::Point p = local(e);
  auto& g = trace_->graphics();
  g.moveTo(last_.x, last_.y);
  g.lineTo(p.x, p.y);
  last_ = p;
  traced_.push_back(cell.index);
}

void Scene5SkillGesture::released() {
  if (judged_) return;
  // Set before anything else, so that later pointer events are ignored.
  judged_ = true;
  // Handles ended during a dispatch take effect after it.
  listening_.clear();
  for (auto& cell : cells_) cell->removeFromParent();
  cells_.clear();
  success_ = judge(traced_);
  if (success_) succeed();
  else fail();
}

void Scene5SkillGesture::succeed() {
  auto colour = trace_->colorTransform();
  colour.setColor(kWhite);
  trace_->setColorTransform(colour);
  auto baseColour = base_->colorTransform();
  baseColour.setColor(kLightBlue);
  base_->setColorTransform(baseColour);
  scope_.tween(*trace_, platform::TweenVars().to("alpha", 0).time(0.5).onComplete(scope_.guard([this] { complete(); })));
}

void Scene5SkillGesture::fail() {
  trace_->setVisible(false);
  tileLayer_ = std::make_shared<platform::Sprite>();
  container_->addChild(tileLayer_);
  for (int i = 0; i < kTiles; ++i) {
    for (int j = 0; j < kTiles; ++j) {
      // Tile (2, 3) shifts the trace by (-180, -120) to bring its part to the picture's corner,
      // and is then placed at (180, 120). The 10 tiles of 60 px span the same 600 px as the 6
      // cells of 100 px, so these sizes must change together.
      auto picture = std::make_shared<platform::BitmapData>(static_cast<int>(kTile), static_cast<int>(kTile), true,
                                                            kTileGround);
      trace_->setVisible(true);
      picture->draw(*trace_, platform::Matrix::translation(-kTile * j, -kTile * i));
      trace_->setVisible(false);
      auto tile = std::make_shared<platform::Bitmap>(picture);
      tile->setX(kTile * j);
      tile->setY(kTile * i);
      tileLayer_->addChild(tile);
      tiles_.push_back(tile);
      scope_.tween(*tile, platform::TweenVars()
                              .to("x", tile->x() + 30)
                              .to("y", tile->y() + 30)
                              .to("scale", 0)
                              .tint(0x000000)
                              .time(1)
                              .delay(tileDelay(i, j))
                              .transition("easeInOutBack"));
    }
  }
  // The last tile ends after about 1.2 s (0.2025 s of delay plus 1 s), so the timeout must stay
  // longer than that.
  scope_.setTimeout(kFailureMs, [this] {
    clearTiles();
    complete();
  });
}

void Scene5SkillGesture::clearTiles() {
  for (auto& tile : tiles_) {
    tile->removeFromParent();
    if (auto* bitmap = dynamic_cast<platform::Bitmap*>(tile.get())) bitmap->setBitmapData(nullptr);
  }
  tiles_.clear();
  if (tileLayer_) tileLayer_->removeFromParent();
  tileLayer_.reset();
}

void Scene5SkillGesture::complete() {
  if (completed_) return;
  completed_ = true;
  base_->removeFromParent();
  trace_->removeFromParent();
  container_.reset();
  // The callback is moved to a local and runs last, after the lines and the container have been
  // let go; no member is touched after it.
  auto done = std::move(done_);
  done_ = nullptr;
  if (done) done();
}

}  // namespace qwd
