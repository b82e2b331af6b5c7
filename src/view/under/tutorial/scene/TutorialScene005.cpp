/*
 * Drives the battle lesson by stopping the timeline at interactive frames and letting callbacks of
 * its children move it on. bind() has to run before the other battle steps, which use the children
 * it finds; the tap windows and the skill panel are looked up at their own frames. Taps go to
 * tapAtack(), which plays effects, and the end of a window to tapAttackComplete(), which deals the
 * hit and picks the next frame. s5AttackedNum links the two and is zeroed when a window opens and
 * when it closes.
 */
#include "view/under/tutorial/scene/TutorialScene005.h"

#include "view/under/tutorial/lesson/Scene5Atack.h"
#include "view/under/tutorial/lesson/Scene5BattleTap.h"
#include "view/under/tutorial/lesson/Scene5Cards.h"
#include "view/under/tutorial/lesson/Scene5Enemy.h"
#include "view/under/tutorial/lesson/Scene5Footer.h"
#include "view/under/tutorial/lesson/Scene5Header.h"
#include "view/under/tutorial/lesson/Scene5SkillPanel.h"

namespace qwd {

// The talk boxes stand on the timeline; these are the frames that run code.
const FrameAction<TutorialScene005> TutorialScene005::kScript[] = {
    {1, &TutorialScene005::clearNickName}, {3, &TutorialScene005::bind},
    {12, &TutorialScene005::firstWindow},  {32, &TutorialScene005::enemyAttack},
    {71, &TutorialScene005::firstTurn},    {82, &TutorialScene005::skillLesson},
    {92, &TutorialScene005::skillEffect},  {106, &TutorialScene005::skillHit},
    {137, &TutorialScene005::enemyAttack}, {172, &TutorialScene005::laterTurn},
    {182, &TutorialScene005::healingTalk}, {197, &TutorialScene005::healing},
    {201, &TutorialScene005::secondWindow}, {223, &TutorialScene005::again},
};

TutorialScene005::TutorialScene005(std::shared_ptr<const platform::Symbol> symbol)
    : TutorialSceneBase(std::move(symbol)) {
  addFrameActions<TutorialScene005>(*this, kScript,
                                    [this](int f, platform::FrameScript s) { addFrameScript(f, std::move(s)); });
}

TutorialScene005::~TutorialScene005() = default;

// Builds the effect's name from the attacker's: "enemy" gives the prefix followed by
// "Scene5Atack_enemy".
std::string TutorialScene005::attackSymbol(const std::string& name) const {
  return std::string(Scene5Atack::kPrefix).append("Scene5Atack_").append(name);
}

void TutorialScene005::bind() {
  s5Card = std::dynamic_pointer_cast<Scene5Cards>(findChild("s5Cards_mc"));
  s5Header = std::dynamic_pointer_cast<Scene5Header>(findChild("s5Header_mc"));
  s5Footer = std::dynamic_pointer_cast<Scene5Footer>(findChild("s5Footer_mc"));
  s5Emeny = std::dynamic_pointer_cast<Scene5Enemy>(findChild("s5Enemy_mc"));
  s5Atack = std::dynamic_pointer_cast<Scene5Atack>(findChild("s5Atack_mc"));
  // Set here and not only at construction, so passing this frame again brings the first healing
  // talk back.
  firstHealing = true;
  showCardParam();
  // The footer is filled once at binding and again whenever the cards report completion, so its
  // figures follow the cards.
  if (s5Card) s5Card->onComplete = [this] { showCardParam(); };
}

void TutorialScene005::showCardParam() {
  if (!s5Card || !s5Footer) return;
  const auto figures = s5Card->getCardParam();
  s5Footer->setText(figures.a, figures.d);
}

void TutorialScene005::tapAtack() {
  if (!s5Footer || !s5Atack || !s5Card) return;
  // With an attack number of 3, the fourth tap in a window is ignored. Taps that find no selected
  // card return below without being counted.
  if (s5AttackedNum >= s5Footer->getAtackNum()) return;
  auto front = s5Card->selectedCard();
  if (!front) return;
  s5Atack->attack(attackSymbol(front->name()));
  ++s5AttackedNum;
}

// The hit comes before the alived() test, so the branch sees its outcome. It does not depend on
// s5AttackedNum: a window closed without a tap still hits. A missing enemy counts as alive here,
// and the lesson plays on.
void TutorialScene005::tapAttackComplete() {
  if (s5Emeny) s5Emeny->atacked();
  s5AttackedNum = 0;
  if (!s5Emeny || s5Emeny->alived()) play();
  else gotoAndPlay("step34");
}

void TutorialScene005::enemyAttack() {
  // A dead or missing enemy does not strike; this runs at frames 32 and 137.
  if (!s5Emeny || !s5Emeny->alived()) return;
  if (s5Atack) s5Atack->attack(attackSymbol("enemy"));
  if (s5Card) s5Card->attacked(0.5);
  if (s5Header) s5Header->attacked(0.5);
}

void TutorialScene005::firstWindow() {
  // Each window has its own child on the timeline, so the callbacks are attached anew here and in
  // secondWindow().
  s5BattleTap = std::dynamic_pointer_cast<Scene5BattleTap>(findChild("s22BtlTap_mc"));
  if (s5BattleTap) {
    s5BattleTap->onTap = [this] { tapAtack(); };
    s5BattleTap->onTapTermEnd = [this] { tapAttackComplete(); };
  }
  stop();
  initToAttack();
}

void TutorialScene005::firstTurn() {
  stop();
  // The timeline stands still until the card rotation reports back, then simply plays on;
  // laterTurn() refreshes the footer and jumps to a label instead.
  if (s5Card) s5Card->rotateNextCard([this] { play(); });
}

void TutorialScene005::skillLesson() {
  s5SkillPannel = std::dynamic_pointer_cast<Scene5SkillPanel>(findChild("s5SkillPannel_mc"));
  if (s5SkillPannel)
    s5SkillPannel->onSkilled = [this] { gotoAndPlay(s5SkillPannel->isSuccess() ? "step27" : "step28-2"); };
  // From here the panel's onSkilled moves the scene on, to a label chosen by the gesture's result.
  stop();
}

void TutorialScene005::skillEffect() {
  if (s5Atack) s5Atack->attack(Scene5Atack::kSkill);
  if (s5Card) s5Card->finished();
}

void TutorialScene005::skillHit() {
  if (s5Emeny) s5Emeny->atacked(0, true);
}

void TutorialScene005::laterTurn() {
  stop();
  if (s5Card) s5Card->rotateNextCard([this] {
      showCardParam();
      gotoAndPlay("step28-4");
    });
}

void TutorialScene005::healingTalk() {
  // The first pass plays on through the talk towards healing() at frame 197; later laps jump to
  // "step28-5".
  if (firstHealing) firstHealing = false;
  else gotoAndPlay("step28-5");
}

void TutorialScene005::healing() {
  if (s5Header) s5Header->healingHp();
}

void TutorialScene005::secondWindow() {
  s5BattleTap = std::dynamic_pointer_cast<Scene5BattleTap>(findChild("s223BtlTap_mc"));
  if (s5BattleTap) {
    s5BattleTap->onTap = [this] { tapAtack(); };
    s5BattleTap->onTapTermEnd = [this] {
      if (s5BattleTap) {
        s5BattleTap->onTap = nullptr;
        s5BattleTap->onTapTermEnd = nullptr;
      }
      s5BattleTap.reset();
      tapAttackComplete();
    };
  }
  stop();
  initToAttack();
}

// Closes the battle loop; the way out is the "step34" branch of tapAttackComplete().
void TutorialScene005::again() { gotoAndPlay("step28-2"); }

}  // namespace qwd
