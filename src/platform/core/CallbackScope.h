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
//
// What lives shorter than its owner (a panel of a page, one sheet of a
// window, a helper the page makes and drops) binds through a child scope of
// the owner's scope: the child ends when its parent ends, and it can also be
// ended and begun again on its own. A root scope (made with no parent) ends
// only by `end` or its destruction.
class CallbackScope {
 public:
  // A root scope.
  CallbackScope() = default;
  // A child of `parent`, begun unless `parent` has ended. Either may be
  // destroyed first: a child whose parent is gone stays ended.
  explicit CallbackScope(CallbackScope& parent);
  ~CallbackScope();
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

  // Ends the child scopes, then every binding of its own, in the reverse
  // order of binding. Idempotent. The children stay children: each can
  // begin again while this scope is alive.
  void end();
  // Ends what the scope holds (its children too) and starts it afresh, so
  // that it binds again; callbacks guarded before stay dead. A child whose
  // parent has ended or is gone stays ended, as does every scope while it is
  // ending.
  void begin();
  bool ended() const { return !lifetime_.alive(); }

 private:
  bool mayBegin() const;

  Lifetime lifetime_;
  // Non-owning links between a child and its parent; each side unlinks
  // itself from the other when it is destroyed.
  CallbackScope* parent_ = nullptr;
  bool orphan_ = false;
  bool ending_ = false;
  std::vector<CallbackScope*> children_;
  std::vector<Subscription> handles_;
  std::vector<std::weak_ptr<TweenTarget>> tweened_;
};

}  // namespace platform
