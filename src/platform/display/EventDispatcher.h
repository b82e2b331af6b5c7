#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EventLoop.h"
#include "platform/display/Event.h"

namespace platform {

using EventListener = std::function<void(Event&)>;
// Identifies a registered listener; 0 is "none".
using ListenerId = uint64_t;

// Keeps listeners by event type and calls them synchronously on dispatch,
// in the order they were added. A listener added during a dispatch is not
// called by that dispatch; one removed during it is not called after removal.
class EventDispatcher {
 public:
  EventDispatcher();
  virtual ~EventDispatcher();
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  // Adds a listener for `type` for as long as the returned handle lives
  // (ending it after the dispatcher is gone is safe); a capture listener runs
  // in the capture phase only, any other in the target and bubble phases.
  Subscription addEventListener(std::string type, EventListener listener, bool useCapture = false);
  // A listener that removes itself before its first call (or when the handle
  // ends first).
  Subscription once(std::string type, EventListener listener);
  // Removes every listener of `type` (their handles become inert).
  void removeEventListeners(std::string_view type);
  void removeAllEventListeners();
  bool hasEventListener(std::string_view type) const;

  // Dispatches `event` with this object as target. Display objects run the
  // full capture / target / bubble flow; other dispatchers the target phase.
  // Returns false when the default was prevented.
  bool dispatchEvent(Event& event);

 protected:
  // The nodes above the target, nearest first; the flow runs capture from the
  // last to the first and bubbles from the first to the last.
  virtual void propagationPath(std::vector<EventDispatcher*>& /*out*/) {}
  // Keeps the path's nodes alive for the dispatch (display objects hold
  // handles to their ancestors here).
  virtual void retainPath(const std::vector<EventDispatcher*>& /*path*/,
                          std::vector<std::shared_ptr<void>>& /*keep*/) {}
  // Called after listeners of `type` were added or removed.
  virtual void listenersChanged(std::string_view /*type*/) {}
  size_t listenerCount(std::string_view type) const;
  // Turns false when the dispatcher is destroyed: handles of registrations
  // kept by a subclass check it before they reach back.
  std::weak_ptr<bool> aliveToken() const { return alive_; }

 private:
  struct Entry {
    ListenerId id;
    std::string type;
    bool capture;
    bool removed = false;
    EventListener fn;
  };
  void callListeners(Event& event, bool capturePhase);
  ListenerId add(std::string type, EventListener listener, bool useCapture);
  void remove(ListenerId id);
  Subscription handleOf(ListenerId id);

  std::vector<std::shared_ptr<Entry>> entries_;
  std::shared_ptr<bool> alive_;
};

}  // namespace platform
