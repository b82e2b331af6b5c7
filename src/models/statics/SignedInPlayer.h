#pragma once

#include <memory>
#include <string_view>

namespace qwd {

// What the master data reads of the signed-in player (`my` of `Me`): the
// level that scales drop tables, the cleared tasks and played story events
// that enable tasks, and the cleared places that bring out spare bosses.
//
// The player model registers the current player with `setCurrent` whenever
// it replaces it; the catalogue holds it weakly, so a player that is gone
// reads as nobody signed in.
class SignedInPlayer {
 public:
  virtual ~SignedInPlayer() = default;

  virtual double level() const = 0;
  virtual bool hasTaskCleared(std::string_view taskSID) const = 0;
  virtual bool hasEventPlayed(std::string_view eventSID) const = 0;
  virtual bool isPointCleared(std::string_view placeSID) const = 0;

  // The signed-in player, or null when nobody is signed in.
  static std::shared_ptr<const SignedInPlayer> current() { return current_.lock(); }
  static void setCurrent(std::weak_ptr<const SignedInPlayer> player) { current_ = std::move(player); }

 private:
  static inline std::weak_ptr<const SignedInPlayer> current_;
};

}  // namespace qwd
