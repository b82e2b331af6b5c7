#pragma once

#include <memory>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Sprite.h"

namespace testsupport {

// The paging buttons of a list page's clip: `nextP` at the right and `prevP`
// at the left below the list, squares of 60 px that a tap at their centre
// hits, on top of what the page holds so far.
inline void addPagingButtons(platform::DisplayObjectContainer& page) {
  for (const char* name : {"nextP", "prevP"}) {
    auto b = std::make_shared<platform::Sprite>();
    b->setName(name);
    b->graphics().beginFill(0x888888);
    b->graphics().drawRect(0, 0, 60, 60);
    b->setPosition(name[0] == 'n' ? 560 : 20, 800);
    page.addChild(b);
  }
}

}  // namespace testsupport
