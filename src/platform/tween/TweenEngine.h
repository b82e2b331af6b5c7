#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/EventLoop.h"
#include "platform/tween/TweenTarget.h"
#include "platform/tween/TweenVars.h"

namespace platform {

// Runs tweens on the frame ticks of an event loop. On each frame every
// running tween reads the clock, eases its normalised time and sets its
// properties on the target; a tween whose end time has come sets the end
// values, runs its update callback and then its completion callback on that
// same frame. Tweens of one frame run in the order they were added.
//
// Rules:
// - A tween starts at the first frame at or after its delay (a tween with no
//   time and no delay acts at once, inside `add`). On starting it reads the
//   target's current values as its start values and takes its properties
//   away from every tween of the same target that started before it; a tween
//   left with no properties ends without callbacks.
// - Targets are held weakly: a destroyed target ends its tweens, and no
//   callback of them runs.
// - A callback that throws is logged; the other tweens go on.
// - Callbacks may add and remove tweens, the engine's own included.
//
// The engine made last on a thread is that thread's current engine until it
// is destroyed; then the latest engine made before it that still exists is
// current again. Engines may end in any order.
class TweenEngine {
 public:
  explicit TweenEngine(EventLoop& loop);
  ~TweenEngine();
  TweenEngine(const TweenEngine&) = delete;
  TweenEngine& operator=(const TweenEngine&) = delete;

  // Throws platform::Error when no engine exists on this thread.
  static TweenEngine& current();
  static TweenEngine* currentOrNull();

  // Starts a tween of `target`, which must be owned by a std::shared_ptr
  // (throws platform::Error otherwise). Properties the target does not know
  // (NaN from tweenGet when the tween starts) are left out.
  void add(TweenTarget& target, const TweenVars& vars);

  // Ends every tween of `target` without running callbacks; returns whether
  // there were any.
  bool removeTweens(const TweenTarget& target);
  // Ends every tween without running callbacks.
  void removeAll();

  bool isTweening(const TweenTarget& target) const;
  // Tweens not yet ended (delayed ones included).
  size_t count() const;

 private:
  struct Running;

  void tick();
  // Moves one tween to time `nowMs`; false when it has ended.
  bool step(Running& tw, double nowMs);
  void start(Running& tw);
  void runCallback(const std::function<void()>& f);
  void sweep();

  EventLoop& loop_;
  std::vector<std::unique_ptr<Running>> tweens_;
  Subscription frames_;
  TweenEngine* previous_;
  int ticking_ = 0;
};

// Shorthand for TweenEngine::current().add(target, vars).
void addTween(TweenTarget& target, const TweenVars& vars);
// Shorthand for TweenEngine::current().removeTweens(target); does nothing
// when there is no engine.
bool removeTweens(const TweenTarget& target);

}  // namespace platform
