// The symbols the scene classes create by name, with the children and labels
// their tables say they read, are in the bundled manifests.
#include <gtest/gtest.h>

#include "platform/display/Library.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "support/ShellFixture.h"
#include "view/under/game/EventProcessor.h"
#include "view/under/game/colosseoChallengeList.h"
#include "view/under/game/gameMenuController.h"
#include "view/under/game/latestNewsWindow.h"
#include "view/under/game/trustGetWindow.h"

namespace {

TEST(gameSymbols, TheBundledManifestsHoldWhatTheSceneClassesRead) {
  platform::Library library;
  ASSERT_NO_THROW(library.loadDirectory(testsupport::bundledAssets() / "library"));
  for (auto uses : {qwd::gameMenuController::symbolUses(), qwd::EventProcessor::symbolUses(),
                    qwd::trustGetWindow::symbolUses(), qwd::colosseoChallengeList::symbolUses(),
                    qwd::latestNewsWindow::symbolUses()}) {
    for (const auto& use : uses) {
      SCOPED_TRACE(use.symbol);
      ASSERT_TRUE(library.has(use.symbol));
      auto made = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(library.create(use.symbol));
      for (const auto& child : use.children) {
        SCOPED_TRACE(child.path);
        ASSERT_TRUE(made);
        std::shared_ptr<platform::DisplayObject> found;
        ASSERT_NO_THROW(found = made->child(child.path));
        if (child.kind == qwd::ChildKind::Text) {
          EXPECT_TRUE(std::dynamic_pointer_cast<platform::TextField>(found));
        }
        auto clip = std::dynamic_pointer_cast<platform::MovieClip>(found);
        if (child.kind == qwd::ChildKind::Clip) {
          EXPECT_TRUE(clip);
        }
        for (auto label : child.labels) EXPECT_TRUE(clip && clip->hasLabel(label)) << label;
      }
    }
  }
  auto flag = library.createAs<platform::MovieClip>("eventFlag");
  EXPECT_TRUE(flag->hasLabel("close"));
  auto comment = library.createAs<platform::MovieClip>("detailCommentMc");
  EXPECT_TRUE(comment->hasLabel("left"));
}

}  // namespace
