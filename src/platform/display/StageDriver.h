#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EventLoop.h"
#include "platform/display/Stage.h"

namespace platform {

class MovieClip;

// Drives a stage headless, for tests and scripted runs: pointer gestures on
// children found by path, time on the loop's manual clock, and reads of
// texts, frames and labels. Paths are instance names from the stage down,
// joined with '.' ("root.page.btn0"); a missing object is a platform::Error
// naming the path.
class StageDriver {
 public:
  // The stage is attached to the loop's frame ticks for the driver's lifetime.
  StageDriver(Stage& stage, EventLoop& loop);
  ~StageDriver();
  StageDriver(const StageDriver&) = delete;
  StageDriver& operator=(const StageDriver&) = delete;

  Stage& stage() { return stage_; }

  std::shared_ptr<DisplayObject> find(std::string_view path) const;
  // The centre of the object's bounds on the stage.
  Point centreOf(std::string_view path) const;

  // Press and release at the centre of the object. Throws platform::Error
  // when something else takes the press there (the object is covered, off
  // the stage, invisible or takes no pointer and has no taking ancestor).
  void tap(std::string_view path);
  void tapAt(double x, double y);
  // Press at the centre of the object (checked as for tap) / at a point.
  void press(std::string_view path);
  void pressAt(double x, double y);
  void moveTo(double x, double y);
  // Release where the pointer is.
  void release();
  // Press on the object, let `ms` of time pass, release.
  void hold(std::string_view path, int64_t ms);
  // Press at the first point, move through the others one frame apart,
  // release at the last.
  void trace(const std::vector<Point>& points, int framesPerStep = 1);

  void advance(int64_t ms) { loop_.advance(ms); }
  void stepFrames(int n) { loop_.stepFrames(n); }

  // Plain text of a text field.
  std::string text(std::string_view path) const;
  int frame(std::string_view path) const;
  std::string label(std::string_view path) const;

 private:
  std::shared_ptr<MovieClip> clip(std::string_view path) const;
  void checkTakes(std::string_view path, const DisplayObject& o, Point p);

  Stage& stage_;
  EventLoop& loop_;
};

}  // namespace platform
