#include "view/under/tutorial/TutorialClasses.h"

#include "view/under/tutorial/display/GotoButton.h"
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
}

}  // namespace qwd
