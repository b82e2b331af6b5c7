/*
 * Keeps a playhead, the children of its frame and its frame scripts in step. A jump enters the
 * frame and runs its scripts before returning. A tick goes in two stages: advanceFrame enters the
 * frame and queues the clip, and runDueScripts runs the scripts later. scriptsRanFor_ links the
 * two paths: while it differs from currentFrame_, the scripts of the current frame are still owed.
 */
#include "platform/display/MovieClip.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/display/Library.h"

namespace platform {

namespace {
// Starts at 1 because runScripts uses id 0 for scripts that need no check for detachment.
FrameScriptId nextScriptId = 1;
}

MovieClip::MovieClip() : Sprite(nullptr, false) {}

// Placements point into the symbol's own list of children, so that list must stay unchanged while
// the clip lives. The children of frame 1 are built here, but scriptsRanFor_ stays 0, which leaves
// the frame's scripts owed.
MovieClip::MovieClip(std::shared_ptr<const Symbol> symbol) : Sprite(symbol, false) {
  if (!symbol) return;
  // At least one frame, since clamp needs an upper bound no lower than 1.
  totalFrames_ = std::max(1, symbol->frames);
  labels_ = symbol->labels;
  placements_.reserve(symbol->children.size());
  for (const ChildDef& def : symbol->children) placements_.push_back({&def, {}, false});
  updateSpans();
}

int MovieClip::clamp(int frame) const { return std::clamp(frame, 1, totalFrames_); }

void MovieClip::unknownLabel(std::string_view label) const {
  std::string who = symbol() ? "symbol \"" + symbol()->name + "\"" : "movie clip " + debugPath();
  std::string msg = who + " has no frame label \"" + std::string(label) + "\"";
  logLine(msg);
  throw Error(msg);
}

bool MovieClip::hasLabel(std::string_view label) const {
  return std::any_of(labels_.begin(), labels_.end(), [&](const FrameLabel& l) { return l.name == label; });
}

int MovieClip::frameOf(std::string_view label) const {
  for (const auto& l : labels_)
    if (l.name == label) return l.frame;
  unknownLabel(label);
}

std::string MovieClip::currentLabel() const {
  std::string found;
  // The last match wins, which relies on labels_ being ordered by frame: with labels at 1 and 10,
  // frame 5 gives the first and frame 12 the second.
  for (const auto& l : labels_)
    if (l.frame <= currentFrame_) found = l.name;
  return found;
}

std::string MovieClip::currentFrameLabel() const {
  for (const auto& l : labels_)
    if (l.frame == currentFrame_) return l.name;
  return {};
}

void MovieClip::gotoAndStop(int frame) {
  playing_ = false;
  jumpTo(frame);
}

void MovieClip::gotoAndStop(std::string_view label) {
  // Resolved before anything changes, so an unknown label throws with the clip still playing or
  // stopped as it was.
  int f = frameOf(label);
  gotoAndStop(f);
}

void MovieClip::gotoAndPlay(int frame) {
  playing_ = true;
  jumpTo(frame);
}

void MovieClip::gotoAndPlay(std::string_view label) {
  int f = frameOf(label);
  gotoAndPlay(f);
}

// At either end the clamp in jumpTo holds the frame, so the call only stops the clip.
void MovieClip::nextFrame() { gotoAndStop(currentFrame_ + 1); }
void MovieClip::prevFrame() { gotoAndStop(currentFrame_ - 1); }

void MovieClip::jumpTo(int frame) {
  frame = clamp(frame);
  // Both tests matter: on a new clip gotoAndStop(1) finds frame 1 current but its scripts owed,
  // and runs them now.
  if (frame == currentFrame_ && scriptsRanFor_ == frame) return;
  enterFrame(frame);
  runScripts(frame);
}

void MovieClip::enterFrame(int frame) {
  if (frame == currentFrame_) return;
  currentFrame_ = frame;
  if (symbol() && !symbol()->frameBounds.empty()) contentChanged();  // the nominal area differs by frame
  updateSpans();
}

void MovieClip::runScripts(int frame) {
  // Recorded before the scripts run, so that one jumping to its own frame returns early from
  // jumpTo instead of recursing.
  scriptsRanFor_ = frame;
  // Own scripts carry no id (0): they are never detached.
  std::vector<std::pair<FrameScriptId, FrameScript>> run;
  // The run works on copies, because a script may attach or detach others and so change these
  // lists. One attached during the run waits until the frame's scripts next run.
  if (auto it = ownScripts_.find(frame); it != ownScripts_.end())
    for (const auto& s : it->second) run.emplace_back(0, s.fn);
  if (auto it = attachedScripts_.find(frame); it != attachedScripts_.end())
    for (const auto& s : it->second) run.emplace_back(s.id, s.fn);
  for (const auto& [id, fn] : run) {
    // A script detached by an earlier one of this run does not run.
    if (id != 0 && !attached(frame, id)) continue;
    fn();
    // A script that moved the playhead has ended this frame's run.
    if (currentFrame_ != frame) return;
  }
}

void MovieClip::setFunction(const std::string& name, std::function<void()> fn) {
  if (fn) functions_[name] = std::move(fn);
  else functions_.erase(name);
}

bool MovieClip::callFunction(std::string_view name) {
  auto it = functions_.find(name);
  if (it == functions_.end()) return false;
  auto keep = weak_from_this().lock();
  // A copy, so the function may replace or remove its own name while it runs.
  auto fn = it->second;
  fn();
  return true;
}

void MovieClip::runDueScripts() {
  // Does nothing if a jump since the clip was queued has already run the scripts.
  if (scriptsRanFor_ != currentFrame_) runScripts(currentFrame_);
}

void MovieClip::advanceFrame(std::vector<std::weak_ptr<TweenTarget>>& due) {
  if (scriptsRanFor_ != currentFrame_) {
    // Just built (or moved while its scripts waited): shows this frame first.
    due.push_back(weak_from_this());
  } else if (playing_ && totalFrames_ > 1) {
    // Only the playhead and children move here. scriptsRanFor_ keeps the old frame, which is what
    // makes runDueScripts act later in the tick.
    enterFrame(currentFrame_ == totalFrames_ ? 1 : currentFrame_ + 1);
    due.push_back(weak_from_this());
  }
  DisplayObjectContainer::advanceFrame(due);
}

// Compares each placement's span with the playhead and builds or removes its child. `built`
// records that this visit to the span has had its child, so one removed by other code is not
// rebuilt until the playhead leaves the span and returns.
void MovieClip::updateSpans() {
  const Library* lib = symbol() ? symbol()->library : nullptr;
  if (!lib) return;
  for (size_t i = 0; i < placements_.size(); ++i) {
    Placement& p = placements_[i];
    // A last frame of 0 means the end of the timeline: first 5, last 0 in a clip of 20 frames
    // spans 5 to 20.
    int last = p.def->lastFrame == 0 ? totalFrames_ : p.def->lastFrame;
    bool inSpan = currentFrame_ >= p.def->firstFrame && currentFrame_ <= last;
    if (inSpan && !p.built) {
      auto c = lib->createChild(*p.def);
      // Depth: just above the nearest earlier placement still shown.
      size_t index = 0;
      for (size_t j = i; j-- > 0;) {
        auto prev = placements_[j].instance.lock();
        if (placements_[j].built && prev && prev->parent() == this) {
          index = getChildIndex(*prev) + 1;
          break;
        }
      }
      // Set before the child is added, so a nested pass started from here on does not build a
      // second one.
      p.built = true;
      p.instance = c;
      addChildAt(c, std::min(index, numChildren()));
      c->placed();
      for (const auto& [k, v] : p.def->params) c->setParameter(k, v);
      // Construction may have moved our own playhead; the next pass sees the new frame.
      if (currentFrame_ < p.def->firstFrame || currentFrame_ > last) {
        // `last` and `inSpan` belong to the old frame, so a fresh pass takes over: if a child
        // spanning 1 to 5 sends the clip to 8, that pass removes it again.
        updateSpans();
        return;
      }
    } else if (!inSpan && p.built) {
      p.built = false;
      // A child that has since been moved to another parent stays there and is merely forgotten.
      if (auto c = p.instance.lock(); c && c->parent() == this) removeChild(*c);
      p.instance.reset();
    }
  }
}

std::optional<Rect> MovieClip::nominalBounds() const {
  if (!symbol()) return std::nullopt;
  return symbol()->boundsAt(currentFrame_);
}

void MovieClip::addFrameScript(int frame, FrameScript script) {
  // A script added to a frame whose scripts have already run waits for the next time they run.
  ownScripts_[clamp(frame)].push_back({nextScriptId++, std::move(script)});
}

void MovieClip::addFrameScript(std::string_view label, FrameScript script) {
  addFrameScript(frameOf(label), std::move(script));
}

Subscription MovieClip::attachFrameScript(int frame, FrameScript script) {
  FrameScriptId id = nextScriptId++;
  attachedScripts_[clamp(frame)].push_back({id, std::move(script)});
  // The handle may outlive the clip, so the token is checked before `this` is used.
  return Subscription([this, id, alive = aliveToken()] {
    auto a = alive.lock();
    if (a && *a) detachFrameScript(id);
  });
}

Subscription MovieClip::attachFrameScript(std::string_view label, FrameScript script) {
  return attachFrameScript(frameOf(label), std::move(script));
}

void MovieClip::detachFrameScript(FrameScriptId id) {
  // The handle knows only the id, so every frame's list is searched. Emptied lists stay in the
  // map.
  for (auto& [frame, list] : attachedScripts_)
    std::erase_if(list, [id](const Script& s) { return s.id == id; });
}

bool MovieClip::attached(int frame, FrameScriptId id) const {
  auto it = attachedScripts_.find(frame);
  if (it == attachedScripts_.end()) return false;
  for (const auto& s : it->second)
    if (s.id == id) return true;
  return false;
}

}  // namespace platform
