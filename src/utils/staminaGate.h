#pragma once

#include <string>

namespace qwd {

// The stamina gate in front of a quest: what the navigator asks the player
// before it spends the stamina of a place.
class staminaGate {
 public:
  enum class Decision {
    Enter,   // enough stamina: a yes/no dialog; yes spends it
    Refill,  // short, with magic stones: a big yes/no dialog; yes refills for one stone, no quest starts
    Short,   // short, no stones: a dialog without buttons, closed by a tap
  };
  struct Ask {
    Decision decision = Decision::Short;
    std::string text;  // the dialog's HTML text
  };

  // The gate for a quest at the place named `placeName` costing `st`, for a
  // player with `stamina` and `credits` magic stones.
  static Ask decide(const std::string& placeName, double st, double stamina, double credits);
};

}  // namespace qwd
