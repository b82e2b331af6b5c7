#pragma once

#include <memory>
#include <optional>
#include <string>

#include "models/app/CardOwnedObject.h"
#include "movies/FrameAction.h"
#include "platform/core/CallbackScope.h"
#include "view/under/tutorial/scene/TutorialSceneBase.h"

namespace qwd {

class cardImgController;
class dataController;

// Scene 4, strengthening, the bonus point and the team: mock card screens
// filled with the card of the tutorial draw, which it asks for at frame 3
// (the facade answers at once when scene 3 has drawn). Card frames reached
// before the answer keep their drawing. It stops at frame 139 while the
// power-up insert plays.
class TutorialScene004 : public TutorialSceneBase {
 public:
  // The figures of the party view (frames 215 and 217).
  struct PartyFigures {
    std::string allCost, cost, attack, defence, hp;
  };
  // With `withSecond`, the second member's cost 12, attack 59, defence 45
  // and HP 51 are added before the division by 6.
  static PartyFigures partyFigures(double cost, double attack, double defence, double hp, bool withSecond);

  explicit TutorialScene004(std::shared_ptr<const platform::Symbol> symbol);
  ~TutorialScene004() override;

  // Keeps the owned-card object of the tutorial draw.
  void _displayRareCard(const CardOwnedObject& card) { data = card; }
  std::optional<CardOwnedObject> data;
  dataController* dc = nullptr;

 private:
  void prepare();
  void raduosQuiet() { hideHighLight("chrRaduos_mc"); }
  void raduos2Quiet() { hideHighLight("chrRaduos2_mc"); }
  void costRow() { cardRow("cost"); }
  void halt() { stop(); }
  void bonusShown();
  void bonusSpent();
  void costRowAgain() { cardRow("cost:"); }
  void cardDetail();
  void partyAlone() { partyView(false); }
  void partyOfTwo() { partyView(true); }
  void cardRow(const std::string& costTitle);
  void partyView(bool withSecond);
  void picture(std::string_view target);
  static const FrameAction<TutorialScene004> kScript[];

  std::unique_ptr<cardImgController> cic;
  platform::CallbackScope scope_;
};

}  // namespace qwd
