#pragma once

#include <array>
#include <functional>
#include <memory>
#include <numbers>

#include "platform/core/CallbackScope.h"
#include "platform/display/MovieClip.h"
#include "platform/tween/TweenFields.h"
#include "view/under/tutorial/lesson/ShakeTween.h"

namespace qwd {

class cardImgController;

// The ring of five party cards of the battle lesson (children `c0` to `c4`,
// each with an SP gauge `sp_mc` of `gauge` and `back` and a thumbnail
// `thum`). Card i stands at angle θ = ratio + i × 2π/5 (see layout); the
// front card is the selected one, none while the ring turns. At creation
// `c0` gets the picture of the tutorial draw (asked of the facade), `c1`'s
// SP bar starts at 156 px and card i shows frame i + 1.
class Scene5Cards : public platform::MovieClip {
 public:
  static constexpr int kCards = 5;
  static constexpr double kStep = 2 * std::numbers::pi / kCards;
  static constexpr double kSpFull = 170;
  static constexpr double kSpStart = 156;
  static constexpr double kSpPerHit = 17;
  static constexpr double kTurnSeconds = 0.3;

  struct CardParam {
    int a = 1;
    int d = 1;
  };
  // Where card i stands for a ring turned to `ratio`.
  struct Place {
    double x, y, scale;
  };
  static Place layoutOf(double ratio, int i);

  explicit Scene5Cards(std::shared_ptr<const platform::Symbol> symbol);
  ~Scene5Cards() override;

  // The front card; null while the ring turns.
  std::shared_ptr<platform::MovieClip> selectedCard() const { return selected_.lock(); }
  double ratio() const { return ratio_->get("ratio"); }
  // Turns the ring to `ratio` = r in `time` seconds (ease-out quadratic),
  // then selects the front card and calls `onComplete`.
  void rotateCard(double r, double time);
  // Keeps `done` as `onComplete` and turns one card on in 0.3 s.
  void rotateNextCard(std::function<void()> done);
  // The footer figures of the front card: always {a: 1, d: 1}.
  CardParam getCardParam() const { return {}; }
  // The party is hit: "zangeki1", every SP bar grows by 17 px (170 at most,
  // a full gauge shows "on"), and after `delay` seconds the ring shakes.
  void attacked(double delay = 0);
  // Card c1 spends its SP: its gauge shows "off" and its bar empties in 1 s.
  void finished();
  // The SP bar width of card i.
  double sp(int i) const;

  std::function<void()> onComplete;

 private:
  // Asks for the tutorial draw and composes its picture into c0's `thum`.
  void drawInto(const std::shared_ptr<platform::MovieClip>& c0);
  std::shared_ptr<platform::MovieClip> card(int i) const;
  std::shared_ptr<platform::DisplayObject> spBar(int i) const;
  void layout();
  void turned();

  std::shared_ptr<platform::TweenFields> ratio_ = platform::TweenFields::create({{"ratio", 0}});
  std::weak_ptr<platform::MovieClip> selected_;
  std::unique_ptr<cardImgController> cic_;
  platform::CallbackScope scope_;
  ShakeTween shake_{scope_};
};

}  // namespace qwd
