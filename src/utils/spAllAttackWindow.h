#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>

#include "platform/core/CallbackScope.h"
#include "platform/display/Bitmap.h"
#include "platform/display/DisplayObjectContainer.h"
#include "utils/convertFrameToBMDAnime.h"
#include "utils/soundUtil.h"
#include "view/setup/SymbolUse.h"

namespace qwd {

// The party-mode banner: the clip `spAllAttackTitleMc` with its three lines
// baked into one sprite sheet and played from it frame by frame at (0, 250)
// on the layer (the shell's menu layer), held for a second and faded out
// over a second; then `then` runs. Dropping the window, or the end of the
// page's scope it was given, ends the banner at once without its callback.
class spAllAttackWindow {
 public:
  static constexpr double Y = 250;
  static constexpr int64_t HOLD_MS = 1000;

  spAllAttackWindow(platform::CallbackScope& scope, std::shared_ptr<platform::DisplayObjectContainer> layer);
  ~spAllAttackWindow();
  spAllAttackWindow(const spAllAttackWindow&) = delete;
  spAllAttackWindow& operator=(const spAllAttackWindow&) = delete;

  // Plays the banner (a banner still showing is removed first, without its
  // callback) with the sound "trust_get"; `then` runs once it has gone.
  void spAllAttack(const std::string& line1, const std::string& line2, const std::string& line3,
                   std::function<void()> then = nullptr);
  // Removes the banner at once and runs its `then`; only `then` when no
  // banner is left.
  void spAllAttackRemove();
  bool showing() const { return picture_ != nullptr; }

  static std::span<const SymbolUse> symbolUses();

 private:
  void stop();

  std::shared_ptr<platform::DisplayObjectContainer> layer_;
  soundUtil sound_;
  std::unique_ptr<convertFrameToBMDAnime> sheet_;
  convertFrameToBMDAnime::Baked baked_;
  std::shared_ptr<platform::Bitmap> picture_;
  std::function<void()> then_;
  // The banner's, a child of the page's scope, begun by each banner.
  platform::CallbackScope scope_;
};

}  // namespace qwd
