#pragma once

#include <cstdint>
#include <memory>

#include "models/app/PartyObject.h"
#include "platform/core/CallbackScope.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"
#include "utils/cardImgController.h"

namespace qwd {

// The party pictures of the siege pages and the friend chooser: a party's
// leader composed by the
// composer's mode into a holder of `size` px that takes presses, with the
// siege skill icon (`siegeSkillIconMc` at the frame of the party's `ssa`)
// laid on its top left corner once the picture has loaded. A picture that
// cannot be composed leaves the holder empty; the party can still be
// chosen. The icon's continuation is bound to `scope`.
class siegePicture {
 public:
  static constexpr const char* kIcon = "siegeSkillIconMc";

  static std::shared_ptr<platform::DisplayObjectContainer> make(const PartyObject& party, cardImgController& composer,
                                                                double size, bool icon, platform::CallbackScope& scope);
  // The same picture on a square of `rgb`, sized to `size` × `size`: the
  // mark of a player drawn to fill the deck.
  static std::shared_ptr<platform::DisplayObjectContainer> onSquare(const PartyObject& party, cardImgController& composer,
                                                                    double size, uint32_t rgb,
                                                                    platform::CallbackScope& scope);
  // The icon alone, at the frame of `ssa` (frame 1 for a skill it has no
  // frame of), taking no presses.
  static std::shared_ptr<platform::MovieClip> icon(const std::string& ssa);
};

}  // namespace qwd
