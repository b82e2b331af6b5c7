#pragma once

namespace qwd {

// A poison or a paralysis: its type (1 to 3) and the time left. {0, 0} is
// none; a running one has a time above 0.
struct BattleAilment {
  int type = 0;
  double time = 0;

  bool running() const { return time > 0; }
  friend bool operator==(const BattleAilment&, const BattleAilment&) = default;
};

}  // namespace qwd
