#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Subscription.h"
#include "platform/display/Sprite.h"

namespace qwd {

class soundUtil;

// An invisible tap area of a tutorial scene (alpha 0, still hit): placed on
// a frame it stops the scene there; its first tap plays the tap sound, runs
// `onBtnTouchTap` when set and then plays the scene on (jump label "0") or
// from the jump label `frame`. Later taps do nothing.
class GotoButton : public platform::Sprite {
 public:
  explicit GotoButton(std::shared_ptr<const platform::Symbol> symbol);
  ~GotoButton() override;

  void setFrame(const std::string& label) { jumpLabel_ = label; }
  std::function<void()> onBtnTouchTap;

  void placed() override;
  void setParameter(const std::string& key, const platform::Value& value) override;

 private:
  void btnTouchTap();

  std::string jumpLabel_ = "0";
  std::unique_ptr<soundUtil> sound_util;
  platform::Subscription tap_;
};

}  // namespace qwd
