#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/CallbackScope.h"
#include "platform/core/Subscription.h"
#include "platform/display/MovieClip.h"

namespace qwd {

class cardImgController;
struct CardOwnedObject;

// The draw-result view of the tutorial's draw lesson. Placed on a scene it
// stops the scene and hides both arrows (`leftNav_mc`, `rightNav_mc`).
// Its editor parameter `cardNum` builds it:
// - 1: the real tutorial draw (through the facade); the strip `cards_mc`
//   shows frame 1 with the drawn card's name, stars and picture, and the
//   comment window rises with the card's text. The scene stays stopped
//   until another object of the scene sends it on. A failed draw opens the
//   retry dialog, whose tap asks again.
// - 2 to 10: the strip's frame 2 of mock cards slides card by card (2 s,
//   then 0.1 s; 0.8 s for each later card) to the last card, browsing is
//   switched on, the comment window rises with that card's text, and the
//   scene goes to the label `frame` (or `onAnimationComplete` runs).
// While browsing, a swipe of 10 px or more between two move reports turns
// one card (left: the next card) and the arrows turn one card each; the
// index stays within the cards and the strip moves onto it in 1 s.
class Scene3GachaResult : public platform::MovieClip {
 public:
  static constexpr int TURN_LEFT = -1;
  static constexpr int TURN_RIGHT = 1;
  static constexpr double kStride = 550;
  static constexpr double kOrigin = 44;
  static constexpr double kSwipe = 10;
  static constexpr int kMaxCards = 10;
  static const std::array<const char*, kMaxCards> kComments;

  // The strip's x when card `index` shows.
  static double stripX(int index) { return kOrigin - index * kStride; }

  explicit Scene3GachaResult(std::shared_ptr<const platform::Symbol> symbol);
  ~Scene3GachaResult() override;

  void setCardNum(int n);
  void setFrame(const std::string& label) { frame_ = label; }
  std::function<void()> onAnimationComplete;

  int index() const { return index_; }
  bool browsing() const { return browsing_; }
  int cardNum() const { return cardNum_; }

  void placed() override;
  void setParameter(const std::string& key, const platform::Value& value) override;

 private:
  void askDraw();
  void showDrawn(const CardOwnedObject& card);
  void slideStep();
  void slideEnded();
  void turn(int step);
  void updateArrows();
  void riseComment(const std::string& text);
  void setComment(const std::string& text);
  void pressed(const platform::PointerEvent& e);
  void moved(const platform::PointerEvent& e);
  std::shared_ptr<platform::MovieClip> strip() const;

  int cardNum_ = 0;
  std::string frame_;
  int index_ = 0;
  bool browsing_ = false;
  bool following_ = false;
  double pressX_ = 0;
  std::unique_ptr<cardImgController> cic_;
  platform::Subscription press_, move_, left_, right_;
  platform::CallbackScope scope_;
};

}  // namespace qwd
