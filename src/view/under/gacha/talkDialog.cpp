/*
 * Turns a speech into dialog options, copying its layout and cover fields and deriving the
 * page-change flag from whether `change` is empty.
 */
#include "view/under/gacha/talkDialog.h"

namespace qwd {

std::shared_ptr<DialogOptions> talkDialogOptions(const SpeechObject& speech) {
  auto options = std::make_shared<DialogOptions>();
  options->talk = platform::Value(true);
  options->width = speech.width;
  options->height = speech.height;
  options->cover = platform::Value(speech.cover);
  options->tcover = platform::Value(speech.tcover);
  options->change = !speech.change.empty();
  options->num = speech.num;
  options->outSide = speech.outSide;
  // A speech without a switcher uses its `change` text instead.
  options->switcher = speech.switcher.empty() ? speech.change : speech.switcher;
  return options;
}

}  // namespace qwd
