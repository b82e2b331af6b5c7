#pragma once

#include <memory>

#include "cevent/endMcEvent.h"
#include "view/setup/PageController.h"

namespace qwd {

// Page ("up", 5), the tutorial, on the clip `tutorialPage`. It shows the
// scene holder `tutorialMc` (one scene clip `s0` … `s5` per frame 1 to 6)
// and hands over from scene to scene: each scene plays from "start" with the
// player's nickname, and when its timeline shows its last frame the next
// begins; after the sixth the page opens the entrance page ("game", 0). In
// debug mode the skip panel `tutoSkipBtton` lies over the holder: `btn0`
// opens the entrance page, `btn1` to `btn4` start scenes 2 to 5. The page
// sends and stores nothing.
class tutorial_page final : public PageController {
 public:
  static constexpr int SCENES = 6;

  using PageController::PageController;
  ~tutorial_page() override;

  bool hasOpenContents() const override { return true; }
  // Builds the holder (and the skip panel in debug mode), then starts scene 1.
  void openContents() override;
  // Removes the holder and the skip panel and drops the end watcher.
  void closeContents() override;

  static std::span<const SymbolUse> symbolUses();

  // The index of the next scene to start.
  int count() const { return count_; }
  const std::shared_ptr<platform::MovieClip>& holder() const { return tmc_; }

 private:
  void handOver();

  int count_ = 0;
  std::shared_ptr<platform::MovieClip> tmc_;
  std::shared_ptr<platform::MovieClip> tmcBtn_;
  std::unique_ptr<endMcEvent> eme_;
  std::unique_ptr<endMcEvent> oldEme_;
};

}  // namespace qwd
