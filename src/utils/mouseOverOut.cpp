/*
 * Sends a pointer event's target clip to its "over" or "out" frame through one helper that both
 * handlers share.
 */
#include "utils/mouseOverOut.h"

#include "platform/display/MovieClip.h"

namespace qwd {

namespace {

void showFrame(platform::Event& event, const char* label) {
  if (auto* clip = dynamic_cast<platform::MovieClip*>(event.targetObject())) clip->gotoAndStop(label);
}

}  // namespace

void mouseOverOut::MouseOver(platform::Event& event) { showFrame(event, "over"); }

void mouseOverOut::MouseOut(platform::Event& event) { showFrame(event, "out"); }

}  // namespace qwd
