#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/core/EventLoop.h"
#include "platform/display/DisplayObjectContainer.h"

namespace platform {

class Sprite;
class TextField;

// The top of the display list: 640 x 960, the frame tick, and the entry of
// pointer and key input.
//
// Pointer rules: every pointer event goes to the topmost object under the
// pointer that takes pointer input (hit tests skip invisible objects, ignore
// alpha and honour the pointer flags); with nothing hit the stage is the
// target. Press, move and release bubble. A click follows a release only on
// the object the press went to. A release elsewhere sends "releaseOutside"
// to the pressed object. Moves go to the object under the pointer wherever
// the press began (no capture). Roll over / roll out go, without bubbling, to
// each object the pointer comes onto or leaves (with its ancestors).
//
// Frame events go to every listening object of the thread, so a thread has
// one ticking stage (the application's, or a test's).
class Stage : public DisplayObjectContainer {
 public:
  static constexpr double kWidth = 640;
  static constexpr double kHeight = 960;

  Stage();
  ~Stage() override;

  double stageWidth() const { return kWidth; }
  double stageHeight() const { return kHeight; }

  // Runs `tick` on every frame of `loop` from now on (until detach or the
  // stage is gone).
  void attach(EventLoop& loop);
  void detach() { frameSub_.reset(); }

  // One frame: playheads of playing clips on the stage move; "enterFrame"
  // goes to every listener; the due frame scripts run; "exitFrame" goes to
  // every listener.
  void tick();

  // The object that a pointer event at this stage point goes to (the stage
  // when nothing else takes it).
  DisplayObject* hitTarget(double stageX, double stageY);

  void pointerDown(double x, double y);
  void pointerMove(double x, double y);
  void pointerUp(double x, double y);
  // The pointer left the window: roll-outs and "mouseLeave" on the stage.
  void pointerLeave();
  Point pointer() const { return pointer_; }
  bool pointerIsDown() const { return down_; }

  // A key press; returns false when a listener prevented the default action.
  bool keyDown(int keyCode);
  void activate();
  void deactivate();

  // The input field that typed text goes to (set by a press on it).
  TextField* focus() const;
  void setFocus(const std::shared_ptr<TextField>& field);
  void typeText(const std::string& text);
  // The erase key (Backspace or Delete): the focused input field, if any,
  // takes back its last character.
  void eraseText();

  // Used by Sprite::startDrag / stopDrag.
  void beginDrag(Sprite& sprite, bool lockCenter, std::optional<Rect> bounds);
  void endDrag(const Sprite* sprite);

  Rect contentBounds() const override { return {0, 0, kWidth, kHeight}; }

 private:
  void updateHover(DisplayObject* target, bool buttonDown);
  void moveDrag();
  void dispatchPointer(DisplayObject* target, const char* type, bool bubbles);

  Subscription frameSub_;
  Point pointer_;
  bool down_ = false;
  std::weak_ptr<TweenTarget> pressed_;
  std::vector<std::weak_ptr<TweenTarget>> hover_;  // outermost first
  std::weak_ptr<TweenTarget> focus_;
  struct Drag {
    std::weak_ptr<TweenTarget> sprite;
    Point offset;
    std::optional<Rect> bounds;
  };
  std::optional<Drag> drag_;
};

}  // namespace platform
