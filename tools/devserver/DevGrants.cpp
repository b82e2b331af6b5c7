#include "DevGrants.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace devserver {

namespace {

using platform::Value;

constexpr std::string_view kDeveloperGrants[] = {"card/giveExp", "card/addTrustPoint", "story/openRoute",
                                                 "story/setMissionNum"};

// Where the stand-in keeps a player's mails in his stored record.
constexpr const char* kMailbox = "_mailbox";

// A friend request of the named player lies in the caller's box.
bool hasAsked(const ModifierRules::Change& c) {
  const Value& name = c.payload["username"];
  const Value& box = c.me[kMailbox];
  if (!name.isText() || !box.isList()) return false;
  return std::any_of(box.asList().begin(), box.asList().end(), [&](const Value& mail) {
    return mail["sender_id"] == name && mail["isRequestForMakingRelationBool"].truthy();
  });
}

double number(const Value& payload, const char* key) {
  const Value& v = payload[key];
  if (!v.isNumber() || !std::isfinite(v.asNumber()) || v.asNumber() < 0)
    throw Refusal{"NG", std::string(key) + " must be a number, 0 or more"};
  return v.asNumber();
}

}  // namespace

bool DevGrants::serve(std::string_view path, ModifierRules::Change& c, bool development) {
  if (!development || path != "card/powerUp") return false;
  const Value& lost = c.payload["lostCards"];
  if (!lost.isList() || lost.size() != 0 || c.payload["consumeMoney"].numberOr(-1) != 0) return false;
  const Value& id = c.payload["cardOwnedID"];
  if (!id.isText() || !c.me["cardObjsOwned"].isList()) throw Refusal{"NG", "no such card"};
  for (Value& card : c.me.mutableRecord().at("cardObjsOwned").mutableList()) {
    if (!(card["cardOwnedID"] == id)) continue;
    // payload key -> the card's field it adds to
    static constexpr std::pair<const char*, const char*> kAdds[] = {
        {"exp", "expTotal"}, {"bonusPoint", "bonusPoint"}, {"hpToGet", "hp"}};
    for (const auto& [key, field] : kAdds) card.set(field, card[field].numberOr(0) + number(c.payload, key));
    return true;
  }
  throw Refusal{"NG", "no such card"};
}

bool DevGrants::isDeveloperGrant(std::string_view path) {
  return std::find(std::begin(kDeveloperGrants), std::end(kDeveloperGrants), path) != std::end(kDeveloperGrants);
}

void DevGrants::check(std::string_view path, const ModifierRules::Change& c, bool development) {
  if (development) return;
  if (isDeveloperGrant(path)) throw Refusal{"NG", DEVELOPMENT_ONLY};
  if (path == "friend/makeRelationBetween" && !hasAsked(c)) throw Refusal{"NG", NOT_ASKED};
}

}  // namespace devserver
