#pragma once

#include <memory>

#include "platform/display/DisplayObject.h"
#include "view/setup/SymbolUse.h"

namespace testsupport {

// Checks, as a test expectation, that `made` (a symbol created for `use`)
// holds every child `use` names, each of its kind (a text field, a clip, a
// container) and, for a clip, with every frame label the code moves it to.
// A symbol with children must be a container.
void expectChildrenOf(const std::shared_ptr<platform::DisplayObject>& made, const qwd::SymbolUse& use);

}  // namespace testsupport
