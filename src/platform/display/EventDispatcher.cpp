/*
 * Registers listeners, hands out handles that remove them, and runs an event through the capture,
 * target and bubble phases. Listeners are shared entries with a removed flag, so a dispatch can
 * work from a snapshot while callbacks add or remove listeners. Handles find their listener by id
 * and check the alive flag before they touch the dispatcher. Changes to the list are reported
 * through listenersChanged once the list is up to date.
 */
#include "platform/display/EventDispatcher.h"

#include <algorithm>

#include "platform/display/DisplayObject.h"

namespace platform {

namespace {
ListenerId nextListenerId = 1;
}

DisplayObject* Event::targetObject() const { return dynamic_cast<DisplayObject*>(target_); }
DisplayObject* Event::currentTargetObject() const { return dynamic_cast<DisplayObject*>(currentTarget_); }

double PointerEvent::localX(bool ofCurrentTarget) const {
  DisplayObject* o = ofCurrentTarget ? currentTargetObject() : targetObject();
  return o ? o->globalToLocal({stageX_, stageY_}).x : stageX_;
}

double PointerEvent::localY(bool ofCurrentTarget) const {
  DisplayObject* o = ofCurrentTarget ? currentTargetObject() : targetObject();
  return o ? o->globalToLocal({stageX_, stageY_}).y : stageY_;
}

EventDispatcher::EventDispatcher() : alive_(std::make_shared<bool>(true)) {}

EventDispatcher::~EventDispatcher() { *alive_ = false; }

Subscription EventDispatcher::addEventListener(std::string type, EventListener listener, bool useCapture) {
  return handleOf(add(std::move(type), std::move(listener), useCapture));
}

Subscription EventDispatcher::once(std::string type, EventListener listener) {
  auto holder = std::make_shared<ListenerId>(0);
  // The id is known only after add returns, so the closure reads it through a shared cell.
  // Removing before the call keeps a nested dispatch of the same type from running the listener
  // twice; the snapshot in callListeners keeps this closure alive while it runs.
  ListenerId id = add(std::move(type), [this, holder, listener = std::move(listener)](Event& e) {
    remove(*holder);
    listener(e);
  }, false);
  *holder = id;
  return handleOf(id);
}

ListenerId EventDispatcher::add(std::string type, EventListener listener, bool useCapture) {
  auto e = std::make_shared<Entry>();
  e->id = nextListenerId++;
  e->type = std::move(type);
  e->capture = useCapture;
  e->fn = std::move(listener);
  entries_.push_back(e);
  listenersChanged(e->type);
  return e->id;
}

Subscription EventDispatcher::handleOf(ListenerId id) {
  return Subscription([this, id, alive = std::weak_ptr<bool>(alive_)] {
    auto a = alive.lock();
    if (a && *a) remove(id);
  });
}

void EventDispatcher::remove(ListenerId id) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [id](const auto& e) { return e->id == id; });
  if (it == entries_.end()) return;
  // Holds the entry past the erase, as its type is still read below.
  auto entry = *it;
  entry->removed = true;
  entries_.erase(it);
  listenersChanged(entry->type);
}

void EventDispatcher::removeEventListeners(std::string_view type) {
  bool any = false;
  for (auto& e : entries_) {
    if (e->type == type) {
      e->removed = true;
      any = true;
    }
  }
  if (!any) return;
  std::erase_if(entries_, [](const auto& e) { return e->removed; });
  listenersChanged(type);
}

void EventDispatcher::removeAllEventListeners() {
  std::vector<std::string> types;
  for (auto& e : entries_) {
    e->removed = true;
    // Types are copied before the list is cleared; one with several listeners is reported once for
    // each of them.
    types.push_back(e->type);
  }
  entries_.clear();
  for (auto& t : types) listenersChanged(t);
}

bool EventDispatcher::hasEventListener(std::string_view type) const { return listenerCount(type) > 0; }

size_t EventDispatcher::listenerCount(std::string_view type) const {
  return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e->type == type; }));
}

void EventDispatcher::callListeners(Event& event, bool capturePhase) {
  // Snapshot: listeners added now wait for the next dispatch.
  std::vector<std::shared_ptr<Entry>> matching;
  for (const auto& e : entries_) {
    if (e->type == event.type() && e->capture == capturePhase) matching.push_back(e);
  }
  event.currentTarget_ = this;
  for (const auto& e : matching) {
    // An earlier listener in this loop may have removed this one.
    if (e->removed) continue;
    e->fn(event);
    // Only the immediate stop is tested here; after a plain stopPropagation the node's other
    // listeners still run.
    if (event.stoppedNow_) return;
  }
}

bool EventDispatcher::dispatchEvent(Event& event) {
  event.target_ = this;
  event.stopped_ = event.stoppedNow_ = false;
  // The path leaves out the target and is fixed before the first listener runs. For a path of
  // parent, stage, the capture pass visits stage then parent, and the bubble pass parent then
  // stage.
  std::vector<EventDispatcher*> path;
  propagationPath(path);
  std::vector<std::shared_ptr<void>> keep;
  retainPath(path, keep);
  // Every node of the path stays alive through `keep`, but a node's listener
  // may end this dispatcher's own life only if nobody else holds it; the
  // caller holds the target, as every dispatch site does.

  event.phase_ = Event::Phase::Capturing;
  for (auto it = path.rbegin(); it != path.rend() && !event.stopped_; ++it) (*it)->callListeners(event, true);

  if (!event.stopped_) {
    event.phase_ = Event::Phase::AtTarget;
    callListeners(event, false);
  }

  if (event.bubbles()) {
    event.phase_ = Event::Phase::Bubbling;
    for (auto it = path.begin(); it != path.end() && !event.stopped_; ++it) (*it)->callListeners(event, false);
  }
  event.phase_ = Event::Phase::None;
  event.currentTarget_ = nullptr;
  return !event.isDefaultPrevented();
}

}  // namespace platform
