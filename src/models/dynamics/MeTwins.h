#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Promise.h"
#include "platform/core/Value.h"

// What the sources of Me's modifiers share: the edits of an own user record
// that the local twins make, and the payload pieces several modifiers send.
// Only Me's own sources include this header.
namespace qwd {

class CardOwned;

namespace meTwins {

inline constexpr const char* kNotSignedIn = "no player is signed in";

// A local twin's refusal of a change the game server refuses too: it reaches
// the caller as the server's refusal does, through the promise, with the
// text of a refused reply (the reason, for the log, in the detail). The twin
// has changed nothing.
[[noreturn]] void refuse(const std::string& why);

// Runs the part of a modifier method that follows its guards: anything it
// throws reaches the caller as the promise's failure, never as a throw.
template <class T, class F>
platform::Promise<T> reported(F&& start) {
  try {
    return start();
  } catch (...) {
    return platform::Promise<T>::rejected(platform::detail::currentExceptionAsError());
  }
}

// The ids as a list of texts.
platform::Value textList(const std::vector<std::string>& ids);
// Whether `list` is a list holding the text `id`.
bool listHas(const platform::Value& list, const std::string& id);

// The record under `key`, made a record when it is not one.
platform::Record& recordAt(platform::Record& r, std::string_view key);
// The list under `key`, made a list when it is not one.
platform::Value::List& listAt(platform::Record& r, std::string_view key);
// Adds `amount` to the number under `key` (none counts 0).
void addTo(platform::Record& r, std::string_view key, double amount);

// Loot as the server books it: the currencies by their own keys (stones
// given are free ones), every item kind in the stuffs.
void addLoot(platform::Record& own, const std::string& key, double n);
// Takes `n` of the number under `key`; refuses when less is held.
void take(platform::Record& holder, std::string_view key, double n, const std::string& what);
// Magic stones: the free ones first, the rest from the bought ones; refuses
// when both together are too few.
void spendStones(platform::Record& own, double n);
// Spends `n` of a currency or an item kind; refuses when less is held.
void spendLoot(platform::Record& own, const std::string& key, double n);

// The first record of `list` whose `idKey` is the text `id`, or null.
platform::Value* entryBy(platform::Value::List& list, std::string_view idKey, const std::string& id);
// The situation's entry of a place {"placeSID", "missionNum", "cleared"} or
// of a route {"routeSID", "opened", "cleared"}; refuses one the situation
// does not hold.
platform::Value& placeStateIn(platform::Record& own, const std::string& placeSID);
platform::Value& routeStateIn(platform::Record& own, const std::string& routeSID);
// Marks the place cleared, its floor count back at 0; refuses an unknown place.
void clearPlaceEntry(platform::Record& own, const std::string& placeSID);

// The records of the owned cards (null ones skipped), as a list.
platform::Value cardRecords(const std::vector<std::shared_ptr<CardOwned>>& cards);
// Appends the owned-card records of the list to the own cards.
void appendCards(platform::Record& own, const platform::Value& records);

}  // namespace meTwins
}  // namespace qwd
