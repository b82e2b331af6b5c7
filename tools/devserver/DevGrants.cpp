/*
 * Decides which requests need development mode and carries out one of them, the power-up without
 * material. `check` refuses by throwing and changes nothing, while `serve` edits the caller's
 * record in place and returns false for a request it leaves to other rules.
 */
#include "DevGrants.h"

#include "MailRules.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace devserver {

namespace {

using platform::Value;

constexpr std::string_view kDeveloperGrants[] = {"card/giveExp", "card/addTrustPoint", "story/openRoute",
                                                 "story/setMissionNum"};

// Wording for the help alone: `check` decides by kDeveloperGrants and its own test for
// friendships, so an entry added here restricts nothing.
constexpr std::string_view kDescribed[] = {
    "experience given straight to a card (card/giveExp)",
    "a card's trust points (card/addTrustPoint)",
    "a route opened without its story (story/openRoute)",
    "a mission number set directly (story/setMissionNum)",
    "friends made without a request (friend/makeRelationBetween)",
    "cards powered up without material (card/powerUp)",
};

// A friend request of the named player, not yet accepted, lies in the
// caller's box.
bool hasAsked(const ModifierRules::Change& c) {
  const Value& name = c.payload["username"];
  return name.isText() && MailRules::hasRequestFrom(c.me, name.asText());
}

double number(const Value& payload, const char* key) {
  const Value& v = payload[key];
  // NaN compares false with 0, so the sign test alone would let it through; isfinite stops it. A
  // missing key is refused as well.
  if (!v.isNumber() || !std::isfinite(v.asNumber()) || v.asNumber() < 0)
    throw Refusal{"NG", std::string(key) + " must be a number, 0 or more"};
  return v.asNumber();
}

}  // namespace

bool DevGrants::serve(std::string_view path, ModifierRules::Change& c, bool development) {
  if (!development || path != "card/powerUp") return false;
  const Value& lost = c.payload["lostCards"];
  // A missing consumeMoney reads as -1, so the request must state a cost of 0 and send an empty
  // lostCards list to be served here.
  if (!lost.isList() || lost.size() != 0 || c.payload["consumeMoney"].numberOr(-1) != 0) return false;
  const Value& id = c.payload["cardOwnedID"];
  if (!id.isText() || !c.me["cardObjsOwned"].isList()) throw Refusal{"NG", "no such card"};
  for (Value& card : c.me.mutableRecord().at("cardObjsOwned").mutableList()) {
    if (!(card["cardOwnedID"] == id)) continue;
    // payload key -> the card's field it adds to
    static constexpr std::pair<const char*, const char*> kAdds[] = {
        {"exp", "expTotal"}, {"bonusPoint", "bonusPoint"}, {"hpToGet", "hp"}};
    // Adds to what the card has: expTotal 100 with exp 50 becomes 150, and a missing field counts
    // from 0.
    for (const auto& [key, field] : kAdds) card.set(field, card[field].numberOr(0) + number(c.payload, key));
    return true;
  }
  throw Refusal{"NG", "no such card"};
}

std::span<const std::string_view> DevGrants::described() { return kDescribed; }

bool DevGrants::isDeveloperGrant(std::string_view path) {
  return std::find(std::begin(kDeveloperGrants), std::end(kDeveloperGrants), path) != std::end(kDeveloperGrants);
}

void DevGrants::check(std::string_view path, const ModifierRules::Change& c, bool development) {
  if (development) return;
  if (isDeveloperGrant(path)) throw Refusal{"NG", DEVELOPMENT_ONLY};
  if (path == "friend/makeRelationBetween" && !hasAsked(c)) throw Refusal{"NG", NOT_ASKED};
}

}  // namespace devserver
