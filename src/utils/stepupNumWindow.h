#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/CallbackScope.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"
#include "view/setup/SymbolUse.h"

namespace qwd {

// The job mastery banner: `stepupNumMc` with a title and a count shown on a
// layer at (0, 480), taking no input; it stays 1 s, fades out in 1 s and is
// then removed. The callback runs once, when the banner has gone or is
// removed early; nothing runs after `stepupNumRemove` or destruction.
class stepupNumWindow {
 public:
  using Callback = std::function<void()>;

  explicit stepupNumWindow(std::shared_ptr<platform::DisplayObjectContainer> layer);
  ~stepupNumWindow();
  stepupNumWindow(const stepupNumWindow&) = delete;
  stepupNumWindow& operator=(const stepupNumWindow&) = delete;

  // Shows the banner (replacing one still showing, whose callback runs).
  void setMc(const std::string& title, const std::string& count, Callback then = nullptr);
  // Removes the banner at once and runs its callback.
  void stepupNumRemove();
  bool showing() const { return mc_ != nullptr; }

  static std::vector<SymbolUse> symbolUses();

 private:
  std::shared_ptr<platform::DisplayObjectContainer> layer_;
  std::shared_ptr<platform::MovieClip> mc_;
  Callback then_;
  platform::CallbackScope scope_;
};

}  // namespace qwd
