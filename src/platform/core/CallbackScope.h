#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/EventLoop.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Subscription.h"

namespace platform {

class TweenTarget;
class TweenVars;

// Everything an owner (a page controller on one visit, a menu bar, a
// dialog) has bound to outside objects, ended in one step: the owning
// handles it keeps (event listeners, frame scripts, frame listeners), the
// timers and tweens it started through the scope, and every callback it
// wrapped with `guard` (promise continuations, timer ticks, tween
// completions).
//
// After `end` no callback bound through the scope runs again and a guarded
// step of a promise chain returns a promise that never settles; binding
// through an ended scope binds nothing. All calls run on the loop's thread.
class CallbackScope {
 public:
  CallbackScope() = default;
  ~CallbackScope() { end(); }
  CallbackScope(const CallbackScope&) = delete;
  CallbackScope& operator=(const CallbackScope&) = delete;

  // Keeps `handle` until the scope ends (an ended scope ends it at once).
  void own(Subscription handle);
  // Listens to events of `type` on `target` (an event dispatcher) until the
  // scope ends: the one way a page binds a listener.
  template <class Target, class Type, class Listener>
  void on(Target& target, Type&& type, Listener listener) {
    own(target.addEventListener(std::forward<Type>(type), std::move(listener)));
  }
  // Runs `task` once after `delayMs` on the current loop unless the scope
  // has ended by then.
  void setTimeout(int64_t delayMs, Task task);
  // Runs `task` every `intervalMs` until the scope ends.
  void setInterval(int64_t intervalMs, Task task);
  // Starts a tween on the current engine; when the scope ends, the target's
  // tweens are removed (without callbacks) if the target still exists. The
  // target must be owned by a std::shared_ptr, as TweenEngine::add requires.
  void tween(TweenTarget& target, const TweenVars& vars);

  // See Lifetime::guard.
  template <class F>
  auto guard(F f) const {
    return lifetime_.guard(std::move(f));
  }

  // Ends every binding, in the reverse order of binding. Idempotent.
  void end();
  bool ended() const { return !lifetime_.alive(); }

 private:
  Lifetime lifetime_;
  std::vector<Subscription> handles_;
  std::vector<std::weak_ptr<TweenTarget>> tweened_;
};

}  // namespace platform
