#pragma once

#include <span>
#include <string_view>

#include "ModifierRules.h"

namespace devserver {

// The developer menu's grants that ordinary play never makes, which the
// stand-in serves only when it runs in development mode (`--development`):
// experience given straight to a card, trust points, a route opened and a
// mission number set without their story, and a friendship no request led
// to, a card powered up without material. Outside that mode such a request is refused with DEVELOPMENT_ONLY and changes
// nothing; a friendship is then made only with a player whose friend
// request, not yet accepted, lies in the caller's mailbox (the acceptance
// uses it up). The grants that
// ordinary play also makes (money, stones, items, cards, experience of the
// player) are served in either mode.
class DevGrants {
 public:
  static constexpr const char* DEVELOPMENT_ONLY = "a developer grant: the stand-in grants it only in development mode";
  static constexpr const char* NOT_ASKED = "that player has not asked the caller for friendship";

  // Each grant served only in development mode, in words with its path
  // (for the help).
  static std::span<const std::string_view> described();
  // Whether `path` is one of the grants only the developer menu makes.
  static bool isDeveloperGrant(std::string_view path);
  // Throws Refusal when `development` is off and the request is one of the
  // grants above; nothing otherwise.
  static void check(std::string_view path, const ModifierRules::Change& c, bool development);
  // In development mode, serves a power-up without material (the menu's
  // cards added at a level): the card takes the experience, bonus points
  // and HP sent. True when it served the request; false leaves it to the
  // modifier rules (outside development mode they refuse it, as a fusion
  // takes at least one card).
  static bool serve(std::string_view path, ModifierRules::Change& c, bool development);
};

}  // namespace devserver
