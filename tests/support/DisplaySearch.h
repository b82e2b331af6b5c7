#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/display/DisplayObjectContainer.h"

namespace testsupport {

// Searches of a display tree, depth first in child order, for the tests that
// look at what a page shows.

// The first object named `name` below `root`; null when none.
std::shared_ptr<platform::DisplayObject> findNamed(const platform::DisplayObjectContainer& root, std::string_view name);
// The first visible object named `name` below `root` (its containers may be
// hidden); null when none.
std::shared_ptr<platform::DisplayObject> findVisibleNamed(const platform::DisplayObjectContainer& root,
                                                          std::string_view name);
// Whether `root` or a text field below it holds `text` within its text.
bool showsText(const platform::DisplayObject& root, std::string_view text);
// The same, through visible objects only.
bool showsVisibleText(const platform::DisplayObject& root, std::string_view text);
// The box of an open dialog below `root`: the first container that holds a
// child `tbox`; null when none.
std::shared_ptr<platform::DisplayObjectContainer> dialogBox(const platform::DisplayObjectContainer& root);
// Whether an object below `root`, shown or not, comes from the library
// symbol `symbol`.
bool holdsSymbol(const platform::DisplayObjectContainer& root, std::string_view symbol);

}  // namespace testsupport
