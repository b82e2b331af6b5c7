#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/CallbackScope.h"
#include "platform/display/Bitmap.h"
#include "platform/display/DisplayObjectContainer.h"
#include "utils/convertFrameToBMDAnime.h"
#include "view/setup/SymbolUse.h"

namespace qwd {

class soundUtil;

// The new-task banners: one `pushListMc` per task name, one after the
// other, each played frame by frame from its baked sheet at (0, 250) on the
// layer with the sound "trust_get", left on its last frame, faded out over
// 1 s after 1 s and removed. It blocks no input.
//
// The callback runs once, after the last banner has gone. The banners end
// with this object: a window dropped early removes its banner and never
// calls back.
class strategyPushListWindow {
 public:
  static constexpr const char* SOUND = "trust_get";
  static constexpr double Y = 250;

  explicit strategyPushListWindow(std::shared_ptr<platform::DisplayObjectContainer> layer);
  ~strategyPushListWindow();
  strategyPushListWindow(const strategyPushListWindow&) = delete;
  strategyPushListWindow& operator=(const strategyPushListWindow&) = delete;

  // Plays a banner per name, in order, then `callback`. An empty list calls
  // back on the next frame.
  void setOpenList(std::vector<std::string> names, std::function<void()> callback = nullptr);

  size_t index() const { return index_; }
  // The bitmap of the banner shown, or null.
  const std::shared_ptr<platform::Bitmap>& banner() const { return bmp_; }

  static std::span<const SymbolUse> symbolUses();

 private:
  void openBanner();
  void closeBanner();

  std::shared_ptr<platform::DisplayObjectContainer> layer_;
  std::vector<std::string> names_;
  size_t index_ = 0;
  std::function<void()> callback_;
  std::unique_ptr<soundUtil> sound_;
  convertFrameToBMDAnime anime_;
  std::shared_ptr<platform::Bitmap> bmp_;
  platform::Subscription frames_;
  platform::CallbackScope scope_;
};

}  // namespace qwd
