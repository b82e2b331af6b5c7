#include "platform/tween/TweenEngine.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "platform/core/Error.h"
#include "platform/core/Log.h"

namespace platform {

namespace {

thread_local TweenEngine* gCurrent = nullptr;

// A chain of quadratic bezier pieces: one control gives one curve from start
// to end; with several, each piece runs between the midpoints of successive
// controls (the first from the start, the last to the end).
double bezierValue(double start, double end, double t, const std::vector<double>& p) {
  if (p.size() == 1) return start + t * (2 * (1 - t) * (p[0] - start) + t * (end - start));
  double n = static_cast<double>(p.size());
  auto ip = static_cast<size_t>(std::clamp(std::floor(t * n), 0.0, n - 1));
  double it = (t - static_cast<double>(ip) / n) * n;
  double p1, p2;
  if (ip == 0) {
    p1 = start;
    p2 = (p[0] + p[1]) / 2;
  } else if (ip == p.size() - 1) {
    p1 = (p[ip - 1] + p[ip]) / 2;
    p2 = end;
  } else {
    p1 = (p[ip - 1] + p[ip]) / 2;
    p2 = (p[ip] + p[ip + 1]) / 2;
  }
  return p1 + it * (2 * (1 - it) * (p[ip] - p1) + it * (p2 - p1));
}

}  // namespace

struct TweenEngine::Running {
  struct Prop {
    TweenVars::Property wanted;
    double start = 0;
  };
  std::weak_ptr<TweenTarget> target;
  const TweenTarget* key = nullptr;
  TweenVars vars;
  std::vector<Prop> props;
  double startMs = 0;
  double durationMs = 0;
  bool started = false;
  bool ended = false;
};

TweenEngine::TweenEngine(EventLoop& loop) : loop_(loop), previous_(gCurrent) {
  frames_ = loop_.onFrame([this] { tick(); });
  gCurrent = this;
}

TweenEngine::~TweenEngine() {
  // The engines of a thread form a chain from the current one back through
  // `previous_`; unlink this one wherever it is, so that no engine is left
  // pointing at it.
  if (gCurrent == this) {
    gCurrent = previous_;
    return;
  }
  for (TweenEngine* e = gCurrent; e; e = e->previous_) {
    if (e->previous_ == this) {
      e->previous_ = previous_;
      return;
    }
  }
}

TweenEngine& TweenEngine::current() {
  if (!gCurrent) throw Error("no tween engine on this thread: make a platform::TweenEngine beside the event loop");
  return *gCurrent;
}

TweenEngine* TweenEngine::currentOrNull() { return gCurrent; }

void TweenEngine::add(TweenTarget& target, const TweenVars& vars) {
  std::weak_ptr<TweenTarget> weak = target.weak_from_this();
  if (weak.expired()) throw Error("a tween target must be owned by a std::shared_ptr");
  auto tw = std::make_unique<Running>();
  tw->target = std::move(weak);
  tw->key = &target;
  tw->vars = vars;
  tw->startMs = static_cast<double>(loop_.nowMs()) + vars.delaySeconds() * 1000;
  tw->durationMs = vars.timeSeconds() * 1000;
  Running& ref = *tw;
  tweens_.push_back(std::move(tw));
  if (vars.timeSeconds() == 0 && vars.delaySeconds() == 0) {
    ++ticking_;
    if (!step(ref, static_cast<double>(loop_.nowMs()))) ref.ended = true;
    --ticking_;
    sweep();
  }
}

bool TweenEngine::removeTweens(const TweenTarget& target) {
  bool any = false;
  for (auto& tw : tweens_)
    if (!tw->ended && tw->key == &target) {
      tw->ended = true;
      any = true;
    }
  sweep();
  return any;
}

void TweenEngine::removeAll() {
  for (auto& tw : tweens_) tw->ended = true;
  sweep();
}

bool TweenEngine::isTweening(const TweenTarget& target) const {
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&](const auto& tw) { return !tw->ended && tw->key == &target && !tw->target.expired(); });
}

size_t TweenEngine::count() const {
  return static_cast<size_t>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& tw) { return !tw->ended; }));
}

void TweenEngine::tick() {
  if (tweens_.empty()) return;
  double now = static_cast<double>(loop_.nowMs());
  ++ticking_;
  // Tweens added by callbacks during this frame wait for the next one.
  size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    Running& tw = *tweens_[i];
    if (tw.ended) continue;
    if (!step(tw, now)) tw.ended = true;
  }
  --ticking_;
  sweep();
}

void TweenEngine::start(Running& tw) {
  tw.started = true;
  auto target = tw.target.lock();
  for (const auto& p : tw.vars.properties()) {
    double v = target->tweenGet(p.name);
    if (std::isnan(v)) continue;
    tw.props.push_back(Running::Prop{p, v});
  }
  // The later start wins: earlier tweens of this target lose these properties.
  for (auto& other : tweens_) {
    if (other.get() == &tw || other->ended || !other->started || other->key != tw.key) continue;
    if (other->props.empty()) continue;
    auto& op = other->props;
    op.erase(std::remove_if(op.begin(), op.end(),
                            [&](const Running::Prop& q) {
                              return std::any_of(tw.props.begin(), tw.props.end(),
                                                 [&](const Running::Prop& m) { return m.wanted.name == q.wanted.name; });
                            }),
             op.end());
    if (op.empty()) other->ended = true;
  }
}

bool TweenEngine::step(Running& tw, double nowMs) {
  auto target = tw.target.lock();
  if (!target) return false;
  if (nowMs < tw.startMs) return true;
  if (!tw.started) {
    start(tw);
    runCallback(tw.vars.startCallback());
    if (tw.ended) return false;
  }
  bool done = nowMs >= tw.startMs + tw.durationMs;
  double t = done ? 1.0 : tw.vars.easing()((nowMs - tw.startMs) / tw.durationMs);
  for (const auto& p : tw.props) {
    double v;
    if (done) v = p.wanted.end;
    else if (!p.wanted.controls.empty()) v = bezierValue(p.start, p.wanted.end, t, p.wanted.controls);
    else v = p.start + (p.wanted.end - p.start) * t;
    target->tweenSet(p.wanted.name, v);
  }
  runCallback(tw.vars.updateCallback());
  if (!done) return !tw.ended;
  if (tw.ended) return false;
  // Marked ended before its completion runs, so that a callback which adds a
  // tween of the same properties is not overwritten by this one.
  tw.ended = true;
  runCallback(tw.vars.completeCallback());
  return false;
}

void TweenEngine::runCallback(const std::function<void()>& f) {
  if (!f) return;
  try {
    f();
  } catch (const std::exception& e) {
    logLine(std::string("tween callback failed: ") + e.what());
  } catch (...) {
    logLine("tween callback failed");
  }
}

void TweenEngine::sweep() {
  if (ticking_ > 0) return;
  tweens_.erase(std::remove_if(tweens_.begin(), tweens_.end(), [](const auto& tw) { return tw->ended; }), tweens_.end());
}

void addTween(TweenTarget& target, const TweenVars& vars) { TweenEngine::current().add(target, vars); }

bool removeTweens(const TweenTarget& target) {
  TweenEngine* e = TweenEngine::currentOrNull();
  return e && e->removeTweens(target);
}

}  // namespace platform
