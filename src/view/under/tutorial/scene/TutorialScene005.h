#pragma once

#include <memory>
#include <string>

#include "movies/FrameAction.h"
#include "view/under/tutorial/scene/TutorialSceneBase.h"

namespace qwd {

class Scene5Atack;
class Scene5BattleTap;
class Scene5Cards;
class Scene5Enemy;
class Scene5Footer;
class Scene5Header;
class Scene5SkillPanel;

// Scene 5, the battle lesson: a first tap window, the enemy's attack, the
// ring's turn, the skill gesture ("step27" on success, "step28-2" on
// failure), the skill hit, the enemy's attack, the turn to "step28-4", the
// healing and a second tap window; from frame 223 back to "step28-2" until
// a tap window leaves the enemy dead, which plays from "step34". Each tap
// window plays at most the footer's attack count of effects and hits the
// enemy once, when it closes.
class TutorialScene005 : public TutorialSceneBase {
 public:
  explicit TutorialScene005(std::shared_ptr<const platform::Symbol> symbol);
  ~TutorialScene005() override;

  void initToAttack() { s5AttackedNum = 0; }
  void tapAtack();
  void tapAttackComplete();
  void enemyAttack();

  int s5AttackedNum = 0;
  bool firstHealing = false;
  std::shared_ptr<Scene5Cards> s5Card;
  std::shared_ptr<Scene5Header> s5Header;
  std::shared_ptr<Scene5Footer> s5Footer;
  std::shared_ptr<Scene5Enemy> s5Emeny;
  std::shared_ptr<Scene5Atack> s5Atack;
  std::shared_ptr<Scene5BattleTap> s5BattleTap;
  std::shared_ptr<Scene5SkillPanel> s5SkillPannel;

 private:
  void bind();
  void firstWindow();
  void firstTurn();
  void skillLesson();
  void skillEffect();
  void skillHit();
  void laterTurn();
  void healingTalk();
  void healing();
  void secondWindow();
  void again();
  void showCardParam();
  std::string attackSymbol(const std::string& name) const;
  static const FrameAction<TutorialScene005> kScript[];
};

}  // namespace qwd
