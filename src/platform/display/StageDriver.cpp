/*
 * Turns gestures on named objects into the stage's pointer calls and drains the loop after each,
 * so reads that follow see the result. The path gestures first find the object and check that it
 * would take the press; the point gestures skip that check. The driver keeps plain references, so
 * the stage and the loop must outlive it.
 */
#include "platform/display/StageDriver.h"

#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace platform {

StageDriver::StageDriver(Stage& stage, EventLoop& loop) : stage_(stage), loop_(loop) { stage_.attach(loop_); }

StageDriver::~StageDriver() { stage_.detach(); }

std::shared_ptr<DisplayObject> StageDriver::find(std::string_view path) const {
  auto o = stage_.findChild(path);
  if (!o) throw Error("stage driver: no display object at \"" + std::string(path) + "\"");
  return o;
}

Point StageDriver::centreOf(std::string_view path) const {
  auto o = find(path);
  Rect b = o->getBounds(&stage_);
  return {b.x + b.width / 2, b.y + b.height / 2};
}

void StageDriver::checkTakes(std::string_view path, const DisplayObject& o, Point p) {
  DisplayObject* t = stage_.hitTarget(p.x, p.y);
  auto related = [](const DisplayObject& a, const DisplayObject& b) {
    for (const DisplayObject* x = &b; x; x = x->parent())
      if (x == &a) return true;
    return false;
  };
  // Accepts the object itself, a descendant or an ancestor as the target. The stage does not count
  // as an ancestor, because it is also the answer when nothing was hit.
  if (t == &o || related(o, *t) || (t != &stage_ && related(*t, o))) return;
  throw Error("stage driver: a press on \"" + std::string(path) + "\" at (" + std::to_string(p.x) + ", " +
              std::to_string(p.y) + ") goes to " + t->debugPath());
}

void StageDriver::tap(std::string_view path) {
  press(path);
  release();
}

void StageDriver::tapAt(double x, double y) {
  pressAt(x, y);
  release();
}

void StageDriver::press(std::string_view path) {
  auto o = find(path);
  Point p = centreOf(path);
  // Checked before any pointer event is sent, so a refused press leaves hover, focus and button
  // state as they were.
  checkTakes(path, *o, p);
  pressAt(p.x, p.y);
}

void StageDriver::pressAt(double x, double y) {
  // The move brings the roll over ahead of the press; a SimpleButton needs both to show its down
  // state.
  stage_.pointerMove(x, y);
  stage_.pointerDown(x, y);
  loop_.drain();
}

void StageDriver::moveTo(double x, double y) {
  stage_.pointerMove(x, y);
  loop_.drain();
}

void StageDriver::release() {
  stage_.pointerUp(stage_.pointer().x, stage_.pointer().y);
  loop_.drain();
}

void StageDriver::hold(std::string_view path, int64_t ms) {
  press(path);
  loop_.advance(ms);
  release();
}

// Frames run before each move, not after the last one: three points at two frames per step run
// four frames. A single point is a plain tap, and an empty list sends nothing.
void StageDriver::trace(const std::vector<Point>& points, int framesPerStep) {
  if (points.empty()) return;
  pressAt(points[0].x, points[0].y);
  for (size_t i = 1; i < points.size(); ++i) {
    loop_.stepFrames(framesPerStep);
    moveTo(points[i].x, points[i].y);
  }
  release();
}

std::string StageDriver::text(std::string_view path) const {
  auto t = std::dynamic_pointer_cast<TextField>(find(path));
  if (!t) throw Error("stage driver: \"" + std::string(path) + "\" is not a text field");
  return t->text();
}

// Never returns null: a missing object throws in `find`, one of another kind throws here, so
// `frame` and `label` use the result unchecked.
std::shared_ptr<MovieClip> StageDriver::clip(std::string_view path) const {
  auto c = std::dynamic_pointer_cast<MovieClip>(find(path));
  if (!c) throw Error("stage driver: \"" + std::string(path) + "\" is not a movie clip");
  return c;
}

int StageDriver::frame(std::string_view path) const { return clip(path)->currentFrame(); }

std::string StageDriver::label(std::string_view path) const { return clip(path)->currentLabel(); }

}  // namespace platform
