#include "platform/core/CallbackScope.h"

#include "platform/tween/TweenEngine.h"

namespace platform {

CallbackScope::CallbackScope(CallbackScope& parent) : parent_(&parent) {
  parent.children_.push_back(this);
  if (parent.ended()) lifetime_.end();
}

CallbackScope::~CallbackScope() {
  end();
  for (CallbackScope* child : children_) {
    child->parent_ = nullptr;
    child->orphan_ = true;
  }
  if (parent_) std::erase(parent_->children_, this);
}

void CallbackScope::own(Subscription handle) {
  if (ended()) return;  // the handle ends here, at once
  handles_.push_back(std::move(handle));
}

void CallbackScope::setTimeout(int64_t delayMs, Task task) {
  if (ended()) return;
  EventLoop& loop = EventLoop::current();
  TimerId id = loop.setTimeout(delayMs, guard(std::move(task)));
  handles_.emplace_back([&loop, id, alive = loop.aliveToken()] {
    if (auto a = alive.lock(); a && *a) loop.clearTimer(id);
  });
}

void CallbackScope::setInterval(int64_t intervalMs, Task task) {
  if (ended()) return;
  EventLoop& loop = EventLoop::current();
  TimerId id = loop.setInterval(intervalMs, guard(std::move(task)));
  handles_.emplace_back([&loop, id, alive = loop.aliveToken()] {
    if (auto a = alive.lock(); a && *a) loop.clearTimer(id);
  });
}

void CallbackScope::tween(TweenTarget& target, const TweenVars& vars) {
  if (ended()) return;
  addTween(target, vars);
  tweened_.push_back(target.weak_from_this());
}

void CallbackScope::end() {
  lifetime_.end();
  const bool wasEnding = std::exchange(ending_, true);
  // A child's end may destroy a sibling (its handles can own objects holding
  // scopes), so the list is searched afresh for the next live child; none
  // begins again meanwhile, since this scope has ended.
  for (bool more = true; more;) {
    more = false;
    for (auto it = children_.rbegin(); it != children_.rend(); ++it)
      if (!(*it)->ended()) {
        (*it)->end();
        more = true;
        break;
      }
  }
  // Moved out first: a handle's cancel step may reach back into its owner.
  auto handles = std::move(handles_);
  handles_.clear();
  while (!handles.empty()) handles.pop_back();
  auto tweened = std::move(tweened_);
  tweened_.clear();
  for (auto it = tweened.rbegin(); it != tweened.rend(); ++it)
    if (auto t = it->lock()) removeTweens(*t);
  ending_ = wasEnding;
}

bool CallbackScope::mayBegin() const {
  if (ending_ || orphan_) return false;
  return !parent_ || !parent_->ended();
}

void CallbackScope::begin() {
  end();
  if (mayBegin()) lifetime_.renew();
}

}  // namespace platform
