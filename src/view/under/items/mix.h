#pragma once

#include <memory>
#include <span>
#include <vector>

#include "models/app/CardOwnedObject.h"
#include "platform/display/MovieClip.h"
#include "view/setup/PageController.h"

namespace qwd {

class cardImgController;
class endMcEvent;
class mixMc;

// Page ("item", 9), the fusion movie, on the clip `mixPage`: plays `mixMc`
// (or `mixMcLow`) with the target, a rarity ring and an element ball per
// fodder card faded in one after the other, a gauge sweep per level gained,
// and the skill-up and excellent marks; at its last frame it goes back to
// the fusion page with `completedMixup` set. It sends nothing itself.
class mix final : public PageController {
 public:
  static constexpr double kBallFadeSeconds = 0.5;

  mix(Clip clip, dataController* facade, PageShell& game);
  ~mix() override;

  bool hasOpenContents() const override { return true; }
  void openContents() override;
  void closeContents() override;

  static std::span<const SymbolUse> symbolUses();
  // The ring frame of a rarity; 0 for one that sets none (HN, SH).
  static int ringFrame(const std::string& rarity);

  const std::shared_ptr<platform::MovieClip>& movie() const { return movie_; }
  bool playing() const { return started_; }

 private:
  void load();
  void prepared(const std::vector<CardOwnedObject>& cards);
  void fadeBall(size_t i);
  void ended();

  platform::Record params_;
  std::shared_ptr<platform::MovieClip> movie_;
  std::unique_ptr<endMcEvent> watcher_;
  std::unique_ptr<cardImgController> picture_;
  std::vector<std::shared_ptr<platform::DisplayObject>> balls_;
  bool started_ = false;
};

}  // namespace qwd
