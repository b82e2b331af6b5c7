// The symbols the scene classes create by name, with the children and labels
// their tables say they read, are in the bundled manifests.
#include <gtest/gtest.h>

#include "platform/display/Library.h"
#include "platform/display/MovieClip.h"
#include "support/ShellFixture.h"
#include "support/SymbolUseCheck.h"
#include "view/under/game/EventProcessor.h"
#include "view/under/game/colosseoChallengeList.h"
#include "view/under/game/gameMenuController.h"
#include "view/under/game/latestNewsWindow.h"
#include "view/under/game/trustGetWindow.h"

namespace {

// Each scene class declares the symbols it creates by name and the children it reads from them.
// Comparing those tables with the bundled manifests makes a renamed or dropped child fail here,
// before a page is ever opened.
TEST(gameSymbols, TheBundledManifestsHoldWhatTheSceneClassesRead) {
  // A library of its own, so the result does not depend on what other tests loaded into the shared
  // instance.
  platform::Library library;
  ASSERT_NO_THROW(library.loadDirectory(testsupport::bundledAssets() / "library"));
  for (auto uses : {qwd::gameMenuController::symbolUses(), qwd::EventProcessor::symbolUses(),
                    qwd::trustGetWindow::symbolUses(), qwd::colosseoChallengeList::symbolUses(),
                    qwd::latestNewsWindow::symbolUses()}) {
    for (const auto& use : uses) {
      SCOPED_TRACE(use.symbol);
      // Asserted, because the next step creates the symbol and needs it to exist.
      ASSERT_TRUE(library.has(use.symbol));
      testsupport::expectChildrenOf(library.create(use.symbol), use);
    }
  }
  // These labels are checked by hand in addition to the tables. "close" is the one a menu flag
  // plays when its button is taken down.
  auto flag = library.createAs<platform::MovieClip>("eventFlag");
  EXPECT_TRUE(flag->hasLabel("close"));
  auto comment = library.createAs<platform::MovieClip>("detailCommentMc");
  EXPECT_TRUE(comment->hasLabel("left"));
}

}  // namespace
