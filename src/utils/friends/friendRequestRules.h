#pragma once

#include <optional>
#include <string>

#include "models/app/PartyObject.h"

namespace qwd {

// Whether the signed-in player may ask another player for friendship, the
// checks in this order: not himself, not a friend already, not a player
// five or more levels above him, not one asked already. Every road to a
// request asks these rules; the stand-in holds the same.
class friendRequestRules {
 public:
  static constexpr const char* SELF = "自分自身には申請できません。";
  static constexpr const char* FRIEND = "既に友人になっていますので申請はできません。";
  static constexpr const char* LEVEL = "ユーザーレベルが自分よりも５以上高い相手には申請できません。";
  static constexpr const char* REQUESTED = "既に申請済みです。";
  static constexpr double LEVEL_MARGIN = 5;

  // The message of the first rule `player` breaks, none when he may be asked.
  static std::optional<std::string> check(const PartyObject& player, double myLevel, const std::string& myUsername);
};

}  // namespace qwd
