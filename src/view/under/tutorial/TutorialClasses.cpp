#include "view/under/tutorial/TutorialClasses.h"

#include "view/under/tutorial/display/AreaName.h"
#include "view/under/tutorial/display/CharaPortrait.h"
#include "view/under/tutorial/display/CommentBox.h"
#include "view/under/tutorial/display/Footer.h"
#include "view/under/tutorial/display/GlobalNav.h"
#include "view/under/tutorial/display/GotoButton.h"
#include "view/under/tutorial/display/HeaderNormal.h"
#include "view/under/tutorial/display/TextBoxBase.h"
#include "view/under/tutorial/scene/TutorialSceneBase.h"

namespace qwd {

namespace {
constexpr const char* kScenes[] = {"TutorialScene001", "TutorialScene002", "TutorialScene003",
                                   "TutorialScene004", "TutorialScene005", "TutorialScene006"};
// The box classes differ only in their drawing and children.
constexpr const char* kBoxes[] = {"TalkBoxL", "TalkBoxM", "TalkBoxS", "TalkBoxXM",
                                  "TalkBoxBtnVer", "AlertBoxM", "AlertBoxS"};
}  // namespace

void TutorialClasses::bindAll(platform::Library& library) {
  for (const char* name : kScenes)
    if (!library.isBound(name)) library.bind<TutorialSceneBase>(name);
  for (const char* name : kBoxes)
    if (!library.isBound(name)) library.bind<TextBoxBase>(name);
  if (!library.isBound("GotoButton")) library.bind<GotoButton>("GotoButton");
  if (!library.isBound("HeaderNormal")) library.bind<HeaderNormal>("HeaderNormal");
  if (!library.isBound("Footer")) library.bind<Footer>("Footer");
  if (!library.isBound("GlobalNav")) library.bind<GlobalNav>("GlobalNav");
  if (!library.isBound("AreaName")) library.bind<AreaName>("AreaName");
  if (!library.isBound("CommentBox")) library.bind<CommentBox>("CommentBox");
  for (const char* name : {"CharaKing", "CharaMaid", "CharaRaduos"})
    if (!library.isBound(name)) library.bind<CharaPortrait>(name);
}

}  // namespace qwd
