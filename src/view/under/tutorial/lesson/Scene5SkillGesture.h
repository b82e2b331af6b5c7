#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/CallbackScope.h"
#include "platform/core/Subscription.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Geometry.h"
#include "platform/display/Shape.h"

namespace qwd {

class TraceCell;

// The trace grid of the skill-gesture lesson: 6 × 6 cells of 100 px built at
// once in the given container, a white base line through the target cells
// 10 → 15 → 20 → 25 and one stroke. A press on a cell starts (or, after a
// release outside the grid, continues) the red trace; each move reported
// over a cell draws and records that cell; a release over a cell ends the
// stroke and judges it: it succeeds when the recorded cells include all four
// targets, in any order. Success turns the trace white and fades it while
// the base line turns light blue (0.5 s); failure breaks the trace into a
// mosaic of 10 × 10 tiles that shrink away and is cleared once, 1500 ms
// after it starts. Then the grid removes its lines, forgets the container
// and calls `done` once. The grid serves one stroke.
class Scene5SkillGesture {
 public:
  static constexpr int kSide = 6;
  static constexpr double kCell = 100;
  static constexpr std::array<int, 4> kTargets = {10, 15, 20, 25};
  static constexpr double kLineWidth = 50;
  static constexpr int kTiles = 10;
  static constexpr double kTile = 60;
  static constexpr int64_t kFailureMs = 1500;

  // True when `traced` passes over every target cell.
  static bool judge(const std::vector<int>& traced);
  // The delay of mosaic tile (row i, column j), in seconds.
  static double tileDelay(int i, int j);

  Scene5SkillGesture(std::shared_ptr<platform::DisplayObjectContainer> container, std::function<void()> done);
  ~Scene5SkillGesture();
  Scene5SkillGesture(const Scene5SkillGesture&) = delete;
  Scene5SkillGesture& operator=(const Scene5SkillGesture&) = delete;

  bool isSuccess() const { return success_; }
  const std::vector<int>& traced() const { return traced_; }
  // Whether the result's animation has ended and `done` has run.
  bool completed() const { return completed_; }
  size_t tileCount() const { return tiles_.size(); }

 private:
  void pressed(const platform::PointerEvent& e);
  void moved(TraceCell& cell, const platform::PointerEvent& e);
  void released();
  void succeed();
  void fail();
  void clearTiles();
  void complete();
  platform::Point local(const platform::PointerEvent& e) const;

  std::shared_ptr<platform::DisplayObjectContainer> container_;
  std::shared_ptr<platform::Shape> base_, trace_;
  std::vector<std::shared_ptr<TraceCell>> cells_;
  std::vector<platform::Subscription> listening_;
  std::vector<int> traced_;
  platform::Point last_;
  bool stroking_ = false;
  bool success_ = false;
  bool judged_ = false;
  bool completed_ = false;
  std::function<void()> done_;
  std::shared_ptr<platform::DisplayObjectContainer> tileLayer_;
  std::vector<std::shared_ptr<platform::DisplayObject>> tiles_;
  platform::CallbackScope scope_;
};

}  // namespace qwd
