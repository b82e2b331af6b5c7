#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Subscription.h"
#include "platform/display/MovieClip.h"

namespace qwd {

class soundUtil;

// A talk box (or alert box) of a tutorial scene: placed on a frame, it stops
// the scene there; its editor parameter `comment` is typed out into
// `tbox.title` by the shared CommentTicker (the first backslash-n pair of the
// text becomes a line break); a tap plays the tap sound and plays the scene
// on (jump label "0") or from the jump label `frame`, unless
// `onBtnTouchTap` is set, which then runs in its place. The box takes taps
// as a whole, its `btn` (the ▼ mark) included, so that every talk moves on
// the same way. A box that has left the stage is no longer written into.
class TextBoxBase : public platform::MovieClip {
 public:
  explicit TextBoxBase(std::shared_ptr<const platform::Symbol> symbol);
  ~TextBoxBase() override;

  void setComment(const std::string& text);
  void setFrame(const std::string& label) { jumpLabel_ = label; }
  const std::string& frame() const { return jumpLabel_; }
  std::function<void()> onBtnTouchTap;
  // Stops answering taps.
  void destroy();

  void placed() override;
  void setParameter(const std::string& key, const platform::Value& value) override;

 protected:
  void onCommentProgress(const std::string& shown);
  void btnTouchTap();

 private:
  std::string jumpLabel_ = "0";
  std::unique_ptr<soundUtil> sound_util;
  platform::Subscription tap_;
};

}  // namespace qwd
