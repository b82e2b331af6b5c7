/*
 * Collects the symbol names and children that the shared components declare through their static
 * symbolUses() and checks them against the library loaded from the bundled manifests. Each symbol
 * has to be creatable, and the object made has to hold the declared children. A component takes
 * part only if its symbolUses() stands in one of the two loops.
 */
#include <gtest/gtest.h>

#include "platform/display/Library.h"
#include "support/SymbolUseCheck.h"
#include "controllers/Routine.h"
#include "utils/cardImgController.h"
#include "utils/getItemAnimation.h"
#include "utils/strategyPushListWindow.h"
#include "utils/taskWindow.h"
#include "utils/gameGesture.h"
#include "utils/lifeAction.h"
#include "utils/lootSummary.h"
#include "utils/mapPartyListMenu.h"
#include "utils/pagedList.h"
#include "utils/scrollBar.h"
#include "utils/selectFreindList.h"
#include "utils/slideBar.h"
#include "utils/smartTicker.h"
#include "utils/sortList.h"
#include "utils/treasureBoxController.h"
#include "support/AssetsDir.h"

namespace {

// Every symbol the shared components create by name, with the children they
// read, is in the bundled manifests.
TEST(ComponentSymbols, TheBundledManifestsHoldEveryNameTheComponentsAskFor) {
  platform::Library library;
  ASSERT_NO_THROW(library.loadDirectory(qwd::test::assetsDir() / "library"));
  std::vector<qwd::SymbolUse> uses;
  // A braced list has a single element type, so the lists named in one loop must share theirs.
  // Both loops feed the same vector.
  for (auto list : {qwd::gameGesture::symbolUses(), qwd::lifeAction::symbolUses(), qwd::scrollBar::symbolUses(),
                    qwd::slideBar::symbolUses(), qwd::cardImgController::symbolUses(), qwd::sortList::symbolUses(),
                    qwd::smartTicker::symbolUses(), qwd::selectFreindList::symbolUses(),
                    qwd::mapPartyListMenu::symbolUses(), qwd::treasureBoxController::symbolUses(),
                    qwd::lootSummary::symbolUses()})
    uses.insert(uses.end(), list.begin(), list.end());
  for (auto list : {qwd::getItemAnimation::symbolUses(), qwd::taskWindow::symbolUses(),
                    qwd::strategyPushListWindow::symbolUses(), qwd::Routine::symbolUses(),
                    qwd::pagedList::symbolUses()})
    uses.insert(uses.end(), list.begin(), list.end());
  for (const auto& use : uses) {
    SCOPED_TRACE(use.symbol);
    // Declared before the assertion because a variable declared inside the macro's statement would
    // not outlive it. A symbol that cannot be made ends the test here, and the trace names it.
    std::shared_ptr<platform::DisplayObject> made;
    ASSERT_NO_THROW(made = library.create(use.symbol));
    testsupport::expectChildrenOf(made, use);
  }
  // The carousel's buttons are clips the player can see: they carry a caption.
  for (const char* button : {"nextSBtn", "prevSBtn"})
    EXPECT_FALSE(library.symbol(button).look.caption.empty()) << button;
}

}  // namespace
