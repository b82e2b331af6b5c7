/*
 * Builds dialog lines from two sources: a speech row, or plain line and face pairs that are
 * chained by their yes actions.
 */
#include "models/app/SpeechObject.h"

#include <cmath>

#include "models/statics/Speech.h"

namespace qwd {

namespace {

double numberOr0(double v) { return std::isnan(v) ? 0 : v; }

}  // namespace

SpeechObject SpeechObject::getSpeechObject(const Speech& speech) {
  SpeechObject o;
  o.talk = speech.text.str();
  o.change = speech.categoryOfPageToTrans.str();
  // NaN compares unequal to 0, so without numberOr0 a NaN would switch the buttons on.
  o.btnMode = numberOr0(speech.hasButtonsToAnswer) != 0;
  // An empty name leaves `action` absent instead of holding an empty handler name.
  if (!speech.functionNameAsYes.view().empty()) o.action = speech.functionNameAsYes.str();
  o.width = numberOr0(speech.x);
  o.height = numberOr0(speech.y);
  o.num = numberOr0(speech.numOfPageToTrans);
  o.outSide = speech.effectTypeOfTransition.str();
  o.switcher = speech.categoryOfPageToTrans.str();
  o.face = speech.face.str();
  o.cover = speech.typeOfBackground != "none";
  // "transparent" sets both flags, "none" sets neither, and another value sets `cover` alone.
  o.tcover = speech.typeOfBackground == "transparent";
  return o;
}

std::vector<SpeechObject> SpeechObject::linesOf(const std::vector<std::pair<std::string, std::string>>& pairs) {
  std::vector<SpeechObject> lines;
  for (const auto& [line, face] : pairs) {
    SpeechObject o;
    o.talk = line;
    o.face = face;
    o.action = "nextTalk";
    lines.push_back(std::move(o));
  }
  // Replaces the last line's "nextTalk", so a single pair gets "closeTalk" directly. The guard is
  // needed because back() is undefined on an empty vector.
  if (!lines.empty()) lines.back().action = "closeTalk";
  return lines;
}

}  // namespace qwd
