#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "models/app/CardObject.h"
#include "platform/display/DisplayObjectContainer.h"
#include "utils/cardImgSource.h"

namespace qwd {

// Small pieces the card-tab pages share.
namespace itemsKit {

// What the picture composer reads of a card object (cardImgSource::fromCardObject).
cardImgSource sourceOf(const CardObject& card);
// A new empty holder for a composed picture, added inside `into`.
std::shared_ptr<platform::DisplayObjectContainer> holderIn(platform::DisplayObjectContainer& into);
// A card's flag, the library symbol `symbol` named after it and taking no
// taps, placed at (x, y) on top of `row`.
void flagOn(platform::DisplayObjectContainer& row, const char* symbol, double x, double y);
// "lv:" and the level, or "" when there is none.
std::string levelText(double level);
// The level and its maximum, "3/10", the level in red at the maximum.
std::string levelOfMax(double level, double max);
// The library picture of an element's mark ("mark_window" for wind,
// "mark_none" for an unknown element).
std::string markOf(const std::string& element);
// The Japanese name of an element, and of a job (the job's name in the
// master data; the identifier when it has none).
std::string elementName(const std::string& element);
std::string jobName(const std::string& jobSID);
// The local hour of the clock of the running loop.
int localHour();

}  // namespace itemsKit

}  // namespace qwd
