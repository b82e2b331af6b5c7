#pragma once

#include "models/Ref.h"
#include "models/Text.h"

namespace qwd {

class Gesture;

// The gesture that draws an attack (a card's battle attack, a siege party
// attack, a combined attack): the reference column `gestureSID` and the
// gesture it names, which the record's `build` resolves.
struct AttackGesture {
  Text gestureSID;
  Ref<Gesture> gesture;
};

}  // namespace qwd
