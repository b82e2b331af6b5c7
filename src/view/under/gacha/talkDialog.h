#pragma once

#include <memory>

#include "models/app/SpeechObject.h"
#include "utils/DialogOptions.h"

namespace qwd {

// The dialog options of a shopkeeper's speech: the text written out letter
// by letter, and the speech's own offset, cover and page change on OK.
std::shared_ptr<DialogOptions> talkDialogOptions(const SpeechObject& speech);

}  // namespace qwd
