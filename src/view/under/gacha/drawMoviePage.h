#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "cevent/endMcEvent.h"
#include "platform/display/MovieClip.h"
#include "view/setup/PageController.h"
#include "view/under/gacha/drawResultParams.h"

namespace qwd {

// What the three draw movie pages share: on `dataLoading` the contract's
// draw movie (the high variant on the newer device class, else the Low
// one) plays over the whole page from "start" with the item box retracted;
// at its last frame the parameters go on unchanged to the result page
// ("gacha", 5) with the "gacha" transition and the top menu bar back in.
class drawMoviePage : public PageController {
 public:
  // One row per movie page.
  struct Row {
    std::string_view high;
    std::string_view low;
    bool flag;          // the movie ends on the highest rarity drawn
    bool itemBoxAtEnd;  // the item box slides back in at the end
  };
  static constexpr Row NORMAL{"gachaMovie", "gachaMovieLow", false, false};
  static constexpr Row SPECIAL{"kgachaMovie", "kgachaMovieLow", true, true};
  static constexpr Row AREA{"a_gachaMovie", "a_gachaMovieLow", true, false};

  bool hasDataLoading() const override { return true; }
  void dataLoading() override;
  void closeContents() override;

  const std::shared_ptr<platform::MovieClip>& movie() const { return movie_; }
  const drawResultParams& params() const { return params_; }

 protected:
  drawMoviePage(Clip clip, dataController* facade, PageShell& game, const Row& row);

 private:
  void ended();

  const Row& row_;
  drawResultParams params_;
  std::shared_ptr<platform::MovieClip> movie_;
  endMcEvent watch_;
};

}  // namespace qwd
