#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/display/Symbol.h"

namespace platform {

using FrameScript = std::function<void()>;
using FrameScriptId = uint64_t;

// A sprite with a timeline of numbered (from 1) and labelled frames, its own
// playhead, frame scripts and children placed on frame spans.
//
// Timing rules:
// - One frame tick: playing clips on the stage move their playhead (wrapping
//   from the last frame to frame 1); then the per-frame listeners run; then
//   the scripts of every clip whose frame changed. A clip that has just been
//   built shows its first frame for one tick: its frame-1 scripts run on the
//   first tick it is on the stage, and it moves on the tick after.
// - The scripts of a frame run in order: the symbol's own (added by the
//   timeline class with addFrameScript), then the attached ones in attach
//   order. A script that moves the playhead ends the run of the frame it left.
// - gotoAndStop / gotoAndPlay act at once: span children are rebuilt and the
//   target frame's scripts run before the call returns. A jump to the current
//   frame (whose scripts have run) re-runs nothing. A frame number outside
//   1..totalFrames is clamped; an unknown label throws platform::Error (and
//   is logged).
// - Span children are built (with their class) when the playhead enters
//   their span, by a tick or a jump, and removed when it leaves; each gets
//   `placed()` and then its editor parameters.
class MovieClip : public Sprite {
 public:
  // A clip of one frame with no symbol.
  MovieClip();
  // A clip of a library symbol: frames, labels and the children of frame 1.
  explicit MovieClip(std::shared_ptr<const Symbol> symbol);

  void play() { playing_ = true; }
  void stop() { playing_ = false; }
  bool isPlaying() const { return playing_; }
  void gotoAndStop(int frame);
  void gotoAndStop(std::string_view label);
  void gotoAndPlay(int frame);
  void gotoAndPlay(std::string_view label);
  // One frame on or back, stopping there; no wrap.
  void nextFrame();
  void prevFrame();

  int currentFrame() const { return currentFrame_; }
  int totalFrames() const { return totalFrames_; }
  // The label of the latest labelled frame at or before the current frame ("" when none).
  std::string currentLabel() const;
  // The label on the current frame itself ("" when none).
  std::string currentFrameLabel() const;
  // Every label with its frame, ordered by frame.
  const std::vector<FrameLabel>& currentLabels() const { return labels_; }
  bool hasLabel(std::string_view label) const;
  // The frame of a label; throws platform::Error for an unknown label.
  int frameOf(std::string_view label) const;

  // Attaches a script to a frame (or to the frame that carries `label`;
  // unknown labels throw). Runs after the frame's own scripts and after those
  // attached earlier, for as long as the returned handle lives; a script
  // detached while its frame's scripts run is not called after that.
  Subscription attachFrameScript(int frame, FrameScript script);
  Subscription attachFrameScript(std::string_view label, FrameScript script);

  // Functions handed to the clip by name (a page's hook, such as a movie's
  // way out), for the clip's own frame scripts to call. Handing an empty
  // function takes the name away.
  void setFunction(const std::string& name, std::function<void()> fn);
  // Calls the function handed under `name`; false when none is. The clip
  // stays alive while it runs, even if the function removes it.
  bool callFunction(std::string_view name);

  // Runs the current frame's scripts if they have not run for it yet (used
  // by the frame tick).
  void runDueScripts();
  void advanceFrame(std::vector<std::weak_ptr<TweenTarget>>& due) override;

 protected:
  // The symbol's own scripts, for timeline classes (their constructors call it).
  void addFrameScript(int frame, FrameScript script);
  void addFrameScript(std::string_view label, FrameScript script);
  std::optional<Rect> nominalBounds() const override;

 private:
  struct Script {
    FrameScriptId id;
    FrameScript fn;
  };
  struct Placement {
    const ChildDef* def;
    std::weak_ptr<DisplayObject> instance;
    bool built = false;
  };
  void detachFrameScript(FrameScriptId id);
  bool attached(int frame, FrameScriptId id) const;
  void jumpTo(int frame);
  void enterFrame(int frame);
  void runScripts(int frame);
  void updateSpans();
  int clamp(int frame) const;
  [[noreturn]] void unknownLabel(std::string_view label) const;

  int totalFrames_ = 1;
  int currentFrame_ = 1;
  int scriptsRanFor_ = 0;
  bool playing_ = true;
  std::vector<FrameLabel> labels_;
  std::map<int, std::vector<Script>> ownScripts_;
  std::map<int, std::vector<Script>> attachedScripts_;
  std::vector<Placement> placements_;
  std::map<std::string, std::function<void()>, std::less<>> functions_;
};

}  // namespace platform
