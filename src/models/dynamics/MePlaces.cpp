// Me's modifiers of the position, the places, routes and areas, the traps
// and the run results, with their local twins.
#include "models/dynamics/Me.h"

#include <optional>

#include "connector/ISO8601Util.h"
#include "connector/Utils.h"
#include "models/dynamics/MeTwins.h"
#include "models/statics/Card.h"

namespace qwd {

using platform::Error;
using platform::Promise;
using platform::Record;
using platform::Value;

namespace {

// Searches a list inside the "situation" record and gives null when no entry matches. The pointer
// leads into that list, so use it before the list is changed.
Value* listEntryBy(Record& own, std::string_view listKey, std::string_view idKey, const std::string& id) {
  return meTwins::entryBy(meTwins::listAt(meTwins::recordAt(own, "situation"), listKey), idKey, id);
}

}  // namespace

// The twin is empty, since the payload is itself read from position(), the state already held
// locally.
Promise<void> Me::saveCurrentPosition(bool sw) {
  return wrapperForModifier(sw, "story/setCurrentPosition",
                            Record{{"areasSID", position().areaSID}, {"placeSID", position().placeSID}},
                            [](Record&) {});
}

Promise<void> Me::clearPoint(const std::string& placeSID, bool sw) {
  // winBattle passes the same clearPlaceEntry step as its place change, so a change to that helper
  // affects both ways of clearing a place.
  return wrapperForModifier(sw, "story/clearPoint", Record{{"placeSID", placeSID}},
                            [placeSID](Record& own) { meTwins::clearPlaceEntry(own, placeSID); });
}

Promise<void> Me::setMissionNum(const std::string& placeSID, double missionNum, bool sw) {
  return wrapperForModifier(sw, "story/setMissionNum", Record{{"placeSID", placeSID}, {"missionNum", missionNum}},
                            [placeSID, missionNum](Record& own) {
                              // clearMission makes this same write after booking its rewards; here
                              // the number is set with no rewards at all.
                              meTwins::placeStateIn(own, placeSID).set("missionNum", missionNum);
                            });
}

Promise<void> Me::registerTrapForUsers(const std::string& placeSID, const std::string& itemTypeSID, bool sw) {
  // Tested before the payload is made, so an occupied place sends nothing. The error is thrown
  // directly from the call, not delivered through the returned promise.
  if (!own("trapsForUsers")[placeSID].isNullish()) throw Error(TRAP_ALREADY_SET);
  // A retry sends the time of the first try.
  const Record payload =
      onceMade("users/registerTrapForUsers " + Value(Record{{"placeSID", placeSID}, {"item", itemTypeSID}}).toJson(), [&] {
        // The time is part of the payload but not of the key above. With the time in it, each try
        // would have a key of its own and the first payload could not be found again.
        return Record{{"placeSID", placeSID},
                      {"dateTimeDeployedAt", ISO8601Util{}.formatExtendedDateTime(Utils::now())},
                      {"itemTypeSIDConsumed", itemTypeSID}};
      });
  // Read back from the payload instead of the clock, so the local trap carries the very time that
  // is sent.
  const std::string now = payload.get("dateTimeDeployedAt").textOr("");
  return wrapperForModifier(
      sw, "users/registerTrapForUsers", payload,
      [placeSID, itemTypeSID, now](Record& own) {
        // The item is paid for first; if none is held and take refuses, no trap is recorded.
        meTwins::take(meTwins::recordAt(own, "stuffs"), itemTypeSID, 1, "traps");
        meTwins::recordAt(own, "trapsForUsers").set(placeSID, Value(Record{{"dateTimeDeployedAt", now}}));
      });
}

Promise<void> Me::bePlundered(const std::string& placeSID, const std::string& itemTypeSID, double quantity,
                              const std::string& username, bool sw) {
  Record payload{{"placeSID", placeSID}, {"itemTypeSID", itemTypeSID}, {"quantityConsumed", quantity}};
  // An empty username means there is none to name, and the key is then left out of the payload
  // instead of being sent as an empty text.
  if (!username.empty()) payload.set("username", username);
  return wrapperForModifier(sw, "users/bePlundered", payload, [](Record&) {});
}

Promise<void> Me::registerTrapForEnemies(const std::string& placeSID, const std::string& itemTypeSID,
                                         const std::optional<std::string>& catchedAt, const Record& rewards, bool sw) {
  if (!own("trapsForEnemies")[placeSID].isNullish()) throw Error(TRAP_ALREADY_SET);
  // A missing catch time becomes an explicit null, which goes into the key, the payload and the
  // local trap alike.
  const Value caught = catchedAt ? Value(*catchedAt) : Value::null();
  // A retry sends the time of the first try.
  const Record args{{"placeSID", placeSID}, {"item", itemTypeSID}, {"catchedAt", caught}, {"rewards", rewards}};
  // The catch time and rewards belong to the key, so the same trap at the same place with other
  // rewards counts as a different request. The deployment time is again kept out of it.
  const Record payload = onceMade("users/registerTrapForEnemies " + Value(args).toJson(), [&] {
    return Record{{"placeSID", placeSID},
                  {"dateTimeDeployedAt", ISO8601Util{}.formatExtendedDateTime(Utils::now())},
                  {"itemTypeSIDConsumed", itemTypeSID},
                  {"catchedAt", caught},
                  {"itemTypeSID2QuantityToGet", rewards}};
  });
  const std::string now = payload.get("dateTimeDeployedAt").textOr("");
  return wrapperForModifier(sw, "users/registerTrapForEnemies", payload,
                            [placeSID, itemTypeSID, now, caught, rewards](Record& own) {
                              // One item is spent here. The rewards are merely stored with the
                              // trap below and are not added to the player's stuffs by this twin.
                              meTwins::take(meTwins::recordAt(own, "stuffs"), itemTypeSID, 1, "traps");
                              meTwins::recordAt(own, "trapsForEnemies")
                                  .set(placeSID, Value(Record{{"dateTimeDeployedAt", now},
                                                              {"catchedAt", caught},
                                                              {"itemTypeSID2QuantityToGet", rewards}}));
                            });
}

Promise<void> Me::openRoute(const std::string& routeSID, bool sw) {
  return wrapperForModifier(sw, "story/openRoute", Record{{"routeSID", routeSID}}, [routeSID](Record& own) {
    // The flag is stored as the number 1, like the visited flag of an area.
    meTwins::routeStateIn(own, routeSID).set("opened", 1);
  });
}

Promise<void> Me::markAreaVisited(const std::string& areaSID, bool sw) {
  return wrapperForModifier(sw, "story/markAreaVisited", Record{{"areaSID", areaSID}}, [areaSID](Record& own) {
    Value* area = listEntryBy(own, "areas", "areaSID", areaSID);
    // The area must already be listed in the situation: an unknown SID is refused and no entry is
    // added for it.
    if (!area) meTwins::refuse("no such areaSID: " + areaSID);
    area->set("visited", 1);
  });
}

Promise<bool> Me::sendRunResult(bool enabled, const std::string& path, Record args,
                                const std::vector<LootCard>& cards, const LocalTwin& placeChange) {
  // Checked here because sendRunResultOf reads my->level without a test of its own. The failure
  // comes as a rejected promise, not as a throw.
  if (!my) return Promise<bool>::rejected(Error(meTwins::kNotSignedIn));
  return meTwins::reported<bool>([&] { return sendRunResultOf(enabled, path, args, cards, placeChange); });
}

Promise<bool> Me::sendRunResultOf(bool enabled, const std::string& path, const Record& args,
                                  const std::vector<LootCard>& cards, const LocalTwin& placeChange) {
  // This short form of the cards is used for the request key alone. It includes expInitial, so the
  // same card with other starting experience gives a different key.
  Value::List loot;
  for (const auto& c : cards) loot.emplace_back(Record{{"cardSID", c.cardSID}, {"expInitial", c.expInitial}});
  // The owned cards are made inside the callback, so they come into being when onceMade asks for a
  // payload, and the twin later books the records found in that payload.
  const Record payload = onceMade(path + " " + Value(args).toJson() + Value(loot).toJson(), [&] {
    Record p = args;
    std::vector<std::shared_ptr<CardOwned>> made;
    for (const auto& c : cards) {
      auto master = Card::findOneBySID(c.cardSID);
      // An unknown card SID stops the whole result before the request is started, so no part of
      // the loot is booked.
      if (!master) throw Error(path + ": no master card " + c.cardSID);
      made.push_back(master->ownize(c.expInitial));
    }
    // Without cards the key stays out of the payload, and the twin then finds no list and appends
    // nothing.
    if (!made.empty()) p.set("cards", meTwins::cardRecords(made));
    return p;
  });
  // Taken before the twin adds the experience; read any later, it could already include the rise
  // that the comparison at the end looks for.
  const double before = my->level;
  // Cards, items and experience are all read from the payload, so the twin books what is sent.
  // Absent experience counts as 0.
  const double exp = payload.get("expAcquired").numberOr(0);
  const Value records = payload.get("cards");
  const Value items = payload.get("items");
  return wrapperForModifier(enabled, path, payload,
                            [records, items, exp, placeChange](Record& own) {
                              if (records.isList()) meTwins::appendCards(own, records);
                              // Items go through addLoot, as in acquireItems, so currencies among
                              // the loot are booked the same way for a run as for a plain gain.
                              if (items.isRecord())
                                for (const auto& [key, q] : items.asRecord()) meTwins::addLoot(own, key, q.numberOr(0));
                              meTwins::addTo(own, "expTotal", exp);
                              // The place change comes last, so if booking the loot throws, this
                              // step is not reached and the place is not marked.
                              placeChange(own);
                            })
      .then([before] { return my->level > before; });
}

Promise<bool> Me::winBattle(const std::string& placeSID, const Record& items, const std::vector<LootCard>& cards,
                            double exp, bool sw) {
  // The keys items and expAcquired must keep these names, because sendRunResultOf looks them up in
  // the payload to book the rewards locally.
  return sendRunResult(sw, "battle/win", Record{{"placeSID", placeSID}, {"items", items}, {"expAcquired", exp}}, cards,
                       [placeSID](Record& own) { meTwins::clearPlaceEntry(own, placeSID); });
}

// Differs from winBattle in its place change: it stores the mission number in the place's state
// and does not call clearPlaceEntry.
Promise<bool> Me::clearMission(const std::string& placeSID, double missionNum, const Record& items,
                               const std::vector<LootCard>& cards, double exp, bool sw) {
  return sendRunResult(
      sw, "story/clearMission",
      Record{{"placeSID", placeSID}, {"missionNum", missionNum}, {"items", items}, {"expAcquired", exp}}, cards,
      [placeSID, missionNum](Record& own) { meTwins::placeStateIn(own, placeSID).set("missionNum", missionNum); });
}

}  // namespace qwd
