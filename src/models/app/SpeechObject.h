#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qwd {

class Speech;

// One line of a talk in the shape of the shared dialog's options.
struct SpeechObject {
  std::string talk;
  std::string change;  // category of the page a yes answer opens; "" opens none
  bool btnMode = false;
  std::optional<std::string> action;  // handler name run on yes (tip lines: "nextTalk", "closeTalk")
  double width = 0;                   // offset of the dialog from the screen centre
  double height = 0;
  double num = 0;        // number of the page to open
  std::string outSide;   // transition of that page change
  std::string switcher;  // category of that page
  std::string face;      // "Default", "Smile", "Angry", "Confusing" or "Leaving"
  bool cover = false;    // the dialog blocks input behind it
  bool tcover = false;   // ... behind a transparent layer

  static SpeechObject getSpeechObject(const Speech& speech);
  // The lines of a tip or guide: one per [line, face] pair, each with the
  // action "nextTalk", the last with "closeTalk"; empty without lines.
  static std::vector<SpeechObject> linesOf(const std::vector<std::pair<std::string, std::string>>& pairs);
};

}  // namespace qwd
