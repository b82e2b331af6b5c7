#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "models/app/CardOwnedObject.h"
#include "view/setup/PageController.h"
#include "view/under/items/FusionRules.h"

namespace qwd {

class cardImgController;
class commentUtil;
class parameterController;
class TaskProcessor;

// Page ("item", 6), the fusion, on the clip `powerupPage`: the target and up
// to five fodder cards the picker chose, with everything the fusion yields
// computed here (FusionRules): the experience, the money, the bar, the
// levels gained, the skill-up draw. The outcome goes to the fusion movie
// through the page parameters; when the movie comes back (`completedMixup`)
// the page sends "card/powerUp" and the counter, settles the training tasks,
// shows the grown card and opens the bonus-point box when it holds points.
class powerup final : public PageController {
 public:
  static constexpr const char* TITLE = "強化";
  static constexpr const char* RARE_WARNING = "※警告 - レア以上の兵士が選択されていますが、このまま合成しますか?";
  static constexpr const char* kNoMoney = "強化に必要なセレタが不足しております<br> 必要なセレタ:<font color='#ff0000'>";

  powerup(Clip clip, dataController* facade, PageShell& game);
  ~powerup() override;

  bool hasOpenContents() const override { return true; }
  void openContents() override;
  void closeContents() override;

  static std::span<const SymbolUse> symbolUses();

  bool ready() const { return ready_; }
  const platform::Record& params() const { return params_; }
  commentUtil* dialog() const { return comment_.get(); }
  parameterController* bonusBox() const { return box_.get(); }

 private:
  void enter();
  void show(const CardOwnedObject& target, const std::vector<CardOwnedObject>& fodder);
  void decide(const CardOwnedObject& target, const std::vector<CardOwnedObject>& fodder);
  void start();
  void goToMovie();
  void sendFusion();
  void sendCounter(double fodder);
  void afterFusion();

  platform::Record params_;
  std::unique_ptr<cardImgController> pictures_;
  std::unique_ptr<commentUtil> comment_;
  std::unique_ptr<TaskProcessor> processor_;
  std::unique_ptr<parameterController> box_;
  std::vector<FusionRules::Fodder> fodder_;
  std::string targetID_;
  bool ready_ = false;
};

}  // namespace qwd
