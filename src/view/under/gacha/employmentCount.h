#pragma once

#include <string>
#include <vector>

#include "models/app/CardObject.h"
#include "platform/core/Value.h"

namespace qwd {

// The employment counter report of one draw: the draw table's static ID
// with the number of cards drawn, and each drawn card's `cardSID` with the
// number of its copies in the draw.
platform::Record employmentCount(const std::string& lotSID, int timesToPlay, const std::vector<CardObject>& cards);

}  // namespace qwd
