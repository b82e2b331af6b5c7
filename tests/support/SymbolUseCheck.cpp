/*
 * Tests a created display object against the list of what the view code needs from it. Labels of
 * the object itself come first, then each child is looked up by path, checked for its kind and
 * asked for its labels. Failed ASSERT lines return from this function only, so the caller's test
 * goes on after it.
 */
#include "support/SymbolUseCheck.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"

namespace testsupport {

void expectChildrenOf(const std::shared_ptr<platform::DisplayObject>& made, const qwd::SymbolUse& use) {
  SCOPED_TRACE(std::string(use.symbol));
  if (!use.labels.empty()) {
    auto clip = std::dynamic_pointer_cast<platform::MovieClip>(made);
    ASSERT_TRUE(clip) << "a symbol moved to a frame is a clip";
    for (auto label : use.labels) EXPECT_TRUE(clip->hasLabel(label)) << label;
  }
  // Returns before the container check, because a symbol used without children need not be a
  // container.
  if (use.children.empty()) return;
  auto symbol = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(made);
  ASSERT_TRUE(symbol) << "a symbol with children is a container";
  for (const auto& child : use.children) {
    SCOPED_TRACE(std::string(child.path));
    std::shared_ptr<platform::DisplayObject> found;
    ASSERT_NO_THROW(found = symbol->child(child.path));
    // Null for anything but a clip. The label check below relies on this: labels listed for a
    // child of another kind fail there and are not looked up through a null pointer.
    auto clip = std::dynamic_pointer_cast<platform::MovieClip>(found);
    switch (child.kind) {
      case qwd::ChildKind::Text: EXPECT_TRUE(std::dynamic_pointer_cast<platform::TextField>(found)); break;
      case qwd::ChildKind::Clip: ASSERT_TRUE(clip); break;
      case qwd::ChildKind::Container:
        EXPECT_TRUE(std::dynamic_pointer_cast<platform::DisplayObjectContainer>(found));
        break;
      case qwd::ChildKind::Any: break;
    }
    for (auto label : child.labels) EXPECT_TRUE(clip && clip->hasLabel(label)) << label;
  }
}

}  // namespace testsupport
