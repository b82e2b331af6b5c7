#pragma once

#include <functional>
#include <memory>

#include "platform/core/CallbackScope.h"
#include "platform/display/MovieClip.h"
#include "view/under/tutorial/lesson/ShakeTween.h"

namespace qwd {

// The enemy of the battle lesson: `enmy_mc` with its HP display `hp_mc`
// (hidden at the start) whose bar `bar_mc` is as wide as the enemy's HP.
// A hit (`atacked`) costs 50 HP, a special attack 100; the enemy is no
// longer alive from the moment a hit takes the HP to 0 or below, and is
// defeated ("battle_win_se", a 1-s fade) once its bar has shrunk to 0.
class Scene5Enemy : public platform::MovieClip {
 public:
  static constexpr double kTapDamage = 50;
  static constexpr double kSkillDamage = 100;

  explicit Scene5Enemy(std::shared_ptr<const platform::Symbol> symbol);
  ~Scene5Enemy() override;

  // The enemy is hit; `num` staggers the effect by num × 0.2 s. Shakes
  // (then `onAttackedComplete`), shows the HP display at once and fades it
  // 2 + stagger seconds later, shrinks the bar in 1 s after the stagger.
  void atacked(int num = 0, bool isSkill = false);
  bool alived() const { return alive_; }
  double hp() const;

  std::function<void()> onAttackedComplete;
  std::function<void()> onKilled;

 private:
  void defeated();

  bool alive_ = true;
  platform::CallbackScope scope_;
  ShakeTween shake_{scope_};
};

}  // namespace qwd
