#pragma once

#include <memory>
#include <span>

#include "platform/display/MovieClip.h"
#include "view/setup/PageController.h"

namespace qwd {

class cardImgController;
class endMcEvent;
class TaskProcessor;

// Page ("item", 10), the promotion movie, on the clip `growupMc`: plays
// `kakuseiMc` (or `kakuseiMcLow`) with the promoted card, then settles the
// promotion tasks and returns to the card picker. The promotion reached the
// server before; this page only shows it.
class growup final : public PageController {
 public:
  growup(Clip clip, dataController* facade, PageShell& game);
  ~growup() override;

  bool hasOpenContents() const override { return true; }
  void openContents() override;
  void closeContents() override;

  static std::span<const SymbolUse> symbolUses();
  const std::shared_ptr<platform::MovieClip>& movie() const { return movie_; }

 private:
  void ended();

  platform::Record params_;
  std::shared_ptr<platform::MovieClip> movie_;
  std::unique_ptr<endMcEvent> watcher_;
  std::unique_ptr<cardImgController> picture_;
  std::unique_ptr<TaskProcessor> processor_;
};

}  // namespace qwd
