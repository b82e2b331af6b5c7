#pragma once

#include <memory>
#include <string_view>

#include "models/statics/SignedInPlayer.h"

namespace qwd {

class Me;

// The signed-in player as the master data reads it. Holds the player
// weakly: once that player is dropped every query reads as nobody's
// (level 0, nothing cleared or played).
class MeAsSignedInPlayer : public SignedInPlayer {
 public:
  explicit MeAsSignedInPlayer(std::weak_ptr<const Me> me) : me_(std::move(me)) {}

  double level() const override;
  bool hasTaskCleared(std::string_view taskSID) const override;
  bool hasEventPlayed(std::string_view eventSID) const override;
  bool isPointCleared(std::string_view placeSID) const override;

 private:
  std::weak_ptr<const Me> me_;
};

}  // namespace qwd
