/*
 * Ties the tutorial's symbol names in the library to the C++ classes that are created for them.
 * bindAll goes through the scenes, inserts, battle parts, boxes, page parts and portraits, and
 * passes over a name that is already bound. It can therefore run more than once on the same
 * library, and a binding made earlier stays in force.
 */
#include "view/under/tutorial/TutorialClasses.h"

#include "view/under/tutorial/display/AreaName.h"
#include "view/under/tutorial/display/CharaPortrait.h"
#include "view/under/tutorial/display/CommentBox.h"
#include "view/under/tutorial/display/Footer.h"
#include "view/under/tutorial/display/GlobalNav.h"
#include "view/under/tutorial/display/GotoButton.h"
#include "view/under/tutorial/display/HeaderNormal.h"
#include "view/under/tutorial/display/TextBoxBase.h"
#include "view/under/tutorial/assets/GachaInsert.h"
#include "view/under/tutorial/assets/PowerUpInsert.h"
#include "view/under/tutorial/assets/Scene3GachaResult.h"
#include "view/under/tutorial/lesson/Scene5Atack.h"
#include "view/under/tutorial/lesson/Scene5AttackEffect.h"
#include "view/under/tutorial/lesson/Scene5BattleTap.h"
#include "view/under/tutorial/lesson/Scene5Cards.h"
#include "view/under/tutorial/lesson/Scene5Enemy.h"
#include "view/under/tutorial/lesson/Scene5Footer.h"
#include "view/under/tutorial/lesson/Scene5Header.h"
#include "view/under/tutorial/lesson/Scene5SkillPanel.h"
#include "view/under/tutorial/scene/TutorialScene001.h"
#include "view/under/tutorial/scene/TutorialScene002.h"
#include "view/under/tutorial/scene/TutorialScene003.h"
#include "view/under/tutorial/scene/TutorialScene004.h"
#include "view/under/tutorial/scene/TutorialScene005.h"
#include "view/under/tutorial/scene/TutorialScene006.h"

namespace qwd {

namespace {
// T appears in no parameter, so the caller has to name it: bindOnce<Scene5Enemy>(library,
// "Scene5Enemy").
template <class T>
void bindOnce(platform::Library& library, const char* name) {
  if (!library.isBound(name)) library.bind<T>(name);
}
// These eight names share the class Scene5AttackEffect; bindAll binds each name on its own.
constexpr const char* kEffects[] = {"Scene5Atack_c0", "Scene5Atack_c1",    "Scene5Atack_c2",   "Scene5Atack_c3",
                                    "Scene5Atack_c4", "Scene5Atack_c5",    "Scene5Atack_enemy", "Scene5Atack_skill"};
// The box classes differ only in their drawing and children.
constexpr const char* kBoxes[] = {"TalkBoxL", "TalkBoxM", "TalkBoxS", "TalkBoxXM",
                                  "TalkBoxBtnVer", "AlertBoxM", "AlertBoxS"};
}  // namespace

void TutorialClasses::bindAll(platform::Library& library) {
  bindOnce<TutorialScene001>(library, "TutorialScene001");
  bindOnce<TutorialScene002>(library, "TutorialScene002");
  bindOnce<TutorialScene003>(library, "TutorialScene003");
  bindOnce<TutorialScene004>(library, "TutorialScene004");
  bindOnce<TutorialScene005>(library, "TutorialScene005");
  bindOnce<TutorialScene006>(library, "TutorialScene006");
  bindOnce<Scene3GachaResult>(library, "Scene3GachaResult");
  // Both animations use GachaInsert, whose constructor takes a flag besides the symbol. bind<T> is
  // given only a name, so a factory passes the flag on: false for the first name, true for the
  // second.
  for (auto [name, special] : {std::pair{"s12_gachaAnime_421", false}, std::pair{"s12_kgachaAnime_437", true}})
    if (!library.isBound(name))
      library.bindFactory(name, [special = special](std::shared_ptr<const platform::Symbol> s) {
        return std::make_shared<GachaInsert>(std::move(s), special);
      });
  // The Japanese text is part of the symbol's name and has to stay as it is; a translated name
  // would be a different key.
  bindOnce<PowerUpInsert>(library, "s20_強化アニメ_468");
  bindOnce<Scene5BattleTap>(library, "Scene5BattleTap");
  bindOnce<Scene5Cards>(library, "Scene5Cards");
  bindOnce<Scene5Enemy>(library, "Scene5Enemy");
  bindOnce<Scene5Header>(library, "Scene5Header");
  bindOnce<Scene5Footer>(library, "Scene5Footer");
  bindOnce<Scene5Atack>(library, "Scene5Atack");
  bindOnce<Scene5SkillPanel>(library, "Scene5SkillPanel");
  for (const char* name : kEffects) bindOnce<Scene5AttackEffect>(library, name);
  for (const char* name : kBoxes)
    if (!library.isBound(name)) library.bind<TextBoxBase>(name);
  // From here on the test is written out in place, with the same effect as bindOnce.
  if (!library.isBound("GotoButton")) library.bind<GotoButton>("GotoButton");
  if (!library.isBound("HeaderNormal")) library.bind<HeaderNormal>("HeaderNormal");
  if (!library.isBound("Footer")) library.bind<Footer>("Footer");
  if (!library.isBound("GlobalNav")) library.bind<GlobalNav>("GlobalNav");
  if (!library.isBound("AreaName")) library.bind<AreaName>("AreaName");
  if (!library.isBound("CommentBox")) library.bind<CommentBox>("CommentBox");
  // One class serves the three portraits, so only the symbol's name tells them apart at binding.
  for (const char* name : {"CharaKing", "CharaMaid", "CharaRaduos"})
    if (!library.isBound(name)) library.bind<CharaPortrait>(name);
}

}  // namespace qwd
