#include "view/up/OfflineAccounts.h"

#include "models/io/RESTClientDummy.h"

namespace qwd {

namespace {
// The device's player when the run names no fixed user.
constexpr const char* kOfflineUsername = "offline-player";

// The template's owned cards carry no "bonusPoint", which an owned card
// needs to build (a new card has none spent), and without a fixed user it
// has no username, which a player needs.
platform::Value completed(platform::Value record) {
  if (!record.isRecord()) return record;
  if (record["username"].textOr("").empty()) record.set("username", platform::Value(kOfflineUsername));
  if (!record["cardObjsOwned"].isList()) return record;
  platform::Value::List cards = record["cardObjsOwned"].asList();
  for (auto& card : cards)
    if (card.isRecord() && card["bonusPoint"].isAbsent()) card.set("bonusPoint", platform::Value(0.0));
  record.set("cardObjsOwned", platform::Value(std::move(cards)));
  return record;
}
}  // namespace

platform::Promise<std::string> OfflineAccounts::create() {
  return RESTClientDummy::Users::create(platform::Value()).then([](const platform::Value& record) {
    return record["username"].textOr("");
  });
}

platform::Promise<platform::Value> OfflineAccounts::login(std::optional<std::string>, std::optional<std::string>) {
  return RESTClientDummy::Users::create(platform::Value()).then([](const platform::Value& record) {
    return completed(record);
  });
}

}  // namespace qwd
