#pragma once

#include <string>
#include <utility>

#include "platform/core/Error.h"
#include "platform/core/Value.h"

namespace platform {

class EventDispatcher;
class DisplayObject;

// An event travelling through a dispatcher. Display events run the capture,
// target and bubble phases along a path fixed before dispatch; the
// `target` and `currentTarget` pointers are valid during dispatch only.
class Event {
 public:
  enum class Phase { None, Capturing, AtTarget, Bubbling };

  // Display-list and runtime event types.
  static constexpr const char* ADDED = "added";
  static constexpr const char* REMOVED = "removed";
  static constexpr const char* ADDED_TO_STAGE = "addedToStage";
  static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
  static constexpr const char* ENTER_FRAME = "enterFrame";
  static constexpr const char* EXIT_FRAME = "exitFrame";
  static constexpr const char* ACTIVATE = "activate";
  static constexpr const char* DEACTIVATE = "deactivate";
  static constexpr const char* CHANGE = "change";
  static constexpr const char* COMPLETE = "complete";

  explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
      : type_(std::move(type)), bubbles_(bubbles), cancelable_(cancelable) {}
  virtual ~Event() = default;

  const std::string& type() const { return type_; }
  bool bubbles() const { return bubbles_; }
  bool cancelable() const { return cancelable_; }
  Phase phase() const { return phase_; }
  EventDispatcher* target() const { return target_; }
  EventDispatcher* currentTarget() const { return currentTarget_; }
  // The target or current target as a display object (nullptr for other dispatchers).
  DisplayObject* targetObject() const;
  DisplayObject* currentTargetObject() const;

  // Ends the flow after the listeners of the current node have run.
  void stopPropagation() { stopped_ = true; }
  // Ends the flow at once, skipping the remaining listeners of the current node.
  void stopImmediatePropagation() { stopped_ = stoppedNow_ = true; }
  // Marks the default action prevented (only for cancelable events).
  void preventDefault() {
    if (cancelable_) defaultPrevented_ = true;
  }
  bool isDefaultPrevented() const { return defaultPrevented_; }

  // The event as a derived kind; throws platform::Error when it is another kind.
  template <class T>
  T& as() {
    auto* p = dynamic_cast<T*>(this);
    if (!p) throw Error("event \"" + type_ + "\" is not of the expected kind");
    return *p;
  }

 private:
  friend class EventDispatcher;
  std::string type_;
  bool bubbles_;
  bool cancelable_;
  Phase phase_ = Phase::None;
  EventDispatcher* target_ = nullptr;
  EventDispatcher* currentTarget_ = nullptr;
  bool stopped_ = false;
  bool stoppedNow_ = false;
  bool defaultPrevented_ = false;
};

// A pointer (mouse or touch) event. Press, release, move and click bubble;
// roll over and roll out go to each object entered or left and do not.
class PointerEvent : public Event {
 public:
  static constexpr const char* MOUSE_DOWN = "mouseDown";
  static constexpr const char* MOUSE_UP = "mouseUp";
  static constexpr const char* MOUSE_MOVE = "mouseMove";
  static constexpr const char* CLICK = "click";
  static constexpr const char* ROLL_OVER = "rollOver";
  static constexpr const char* ROLL_OUT = "rollOut";
  static constexpr const char* RELEASE_OUTSIDE = "releaseOutside";
  // Sent to the stage when the pointer leaves the window.
  static constexpr const char* MOUSE_LEAVE = "mouseLeave";

  PointerEvent(std::string type, bool bubbles, double stageX, double stageY, bool buttonDown)
      : Event(std::move(type), bubbles), stageX_(stageX), stageY_(stageY), buttonDown_(buttonDown) {}

  double stageX() const { return stageX_; }
  double stageY() const { return stageY_; }
  bool buttonDown() const { return buttonDown_; }
  // The pointer in the coordinates of the target (of `currentTarget` when
  // `ofCurrentTarget`); stage coordinates for non-display targets.
  double localX(bool ofCurrentTarget = false) const;
  double localY(bool ofCurrentTarget = false) const;

 private:
  double stageX_, stageY_;
  bool buttonDown_;
};

// A key press on the stage (the device's back, menu and search keys).
// Cancelable: preventing its default keeps the device's own action from running.
class KeyboardEvent : public Event {
 public:
  static constexpr const char* KEY_DOWN = "keyDown";
  static constexpr const char* KEY_UP = "keyUp";
  static constexpr int BACK = 0x01000016;
  static constexpr int MENU = 0x01000012;
  static constexpr int SEARCH = 0x0100001F;

  KeyboardEvent(std::string type, int keyCode) : Event(std::move(type), true, true), keyCode_(keyCode) {}
  int keyCode() const { return keyCode_; }

 private:
  int keyCode_;
};

// An event with a record of data; never bubbles, never cancelable.
class CustomEvent : public Event {
 public:
  CustomEvent(std::string type, Value data = {}) : Event(std::move(type)), data_(std::move(data)) {}
  const Value& data() const { return data_; }

 private:
  Value data_;
};

}  // namespace platform
