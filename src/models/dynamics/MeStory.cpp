// Me's modifiers of the story events and the support character, with their
// local twins.
#include "models/dynamics/Me.h"

#include <cmath>

#include "models/dynamics/MeTwins.h"
#include "models/statics/Card.h"
#include "models/statics/Item.h"
#include "models/statics/StoryEvent.h"

namespace qwd {

using platform::Error;
using platform::Promise;
using platform::Record;
using platform::Value;

namespace {

// Copies each entry into a string of its own, keeping order and repeats, so the result does not
// depend on the event's list.
std::vector<std::string> texts(const TextList& list) {
  std::vector<std::string> out;
  for (const auto& t : list) out.push_back(t.str());
  return out;
}
// The item kind and quantity of an item set the event names.
std::pair<std::string, double> itemSetOf(const Text& itemSID) {
  // An item set that cannot be found throws instead of yielding a quantity of zero. finishEvent
  // turns that throw into the promise's failure, and nothing has been sent by then.
  auto item = Item::findOneBySID(itemSID.view());
  if (!item) throw Error("story/finishEvent: no item set " + itemSID.str());
  return {item->itemTypeSID.str(), item->quantity};
}
// The part of a card id before its first hyphen, so "elf-03" gives "elf". An id without a hyphen
// comes back whole, because find then returns npos.
std::string raceOf(std::string_view cardSID) { return std::string(cardSID.substr(0, cardSID.find('-'))); }

}  // namespace

Promise<void> Me::markEventsPlayed(const std::vector<std::string>& eventSIDs, bool sw) {
  return wrapperForModifier(sw, "story/markEventPlayed", Record{{"eventSIDs", meTwins::textList(eventSIDs)}},
                            [eventSIDs](Record& own) {
                              // The situation and its storyEvents are created when absent. True
                              // means played, and it overwrites the false of an event that was
                              // merely opened.
                              Record& events = meTwins::recordAt(meTwins::recordAt(own, "situation"), "storyEvents");
                              for (const auto& id : eventSIDs) events.set(id, true);
                            });
}

Promise<void> Me::markEventsOpened(const std::vector<std::string>& eventSIDs, bool sw) {
  return wrapperForModifier(sw, "story/markEventOpened", Record{{"eventSIDs", meTwins::textList(eventSIDs)}},
                            [eventSIDs](Record& own) {
                              // False means opened but not yet played. It is written just for ids
                              // without an entry, since overwriting would turn a played event back
                              // into an unplayed one.
                              Record& events = meTwins::recordAt(meTwins::recordAt(own, "situation"), "storyEvents");
                              for (const auto& id : eventSIDs)
                                if (!events.has(id)) events.set(id, false);
                            });
}

Promise<void> Me::setSupportCharacter(const std::string& sceneEventSID, bool sw) {
  return wrapperForModifier(sw, "story/setSupportCharacter", Record{{"sceneEventSID", sceneEventSID}},
                            [sceneEventSID](Record& own) {
                              meTwins::recordAt(meTwins::recordAt(own, "situation"), "status").set("supportCharacter", sceneEventSID);
                            });
}

Promise<void> Me::finishEvent(const StoryEvent& event, bool sw) {
  // finishEventOf can throw while it gathers the payload, for instance on an unknown item set.
  // Running it inside reported gives the caller a rejected promise in that case too.
  return meTwins::reported<void>([&] { return finishEventOf(event, sw); });
}

Promise<void> Me::finishEventOf(const StoryEvent& event, bool sw) {
  // The ids are copied out of the event here, so the twin below captures plain strings and holds
  // no reference to the event.
  const std::string eventSID = event.staticID.str();
  const std::string routeSID = event.routeSIDToBeOpened.str();
  const std::vector<std::string> places = event.placeSIDsToBeCleared.view().empty()
                                              ? std::vector<std::string>{}
                                              : texts(event.placeSIDsToBeClearedAry);
  const std::vector<std::string> toOpen = texts(event.eventSIDsToBeOpened);
  const std::vector<std::string> toPlay = texts(event.eventSIDsToBePlayed);
  const std::string supporter = event.sceneEventSIDAsSupportCharacter.str();

  // Optional parts are added to the payload just when they have content, and the twin later tests
  // has() on the same payload. A key added or renamed here must be changed there as well.
  Record payload{{"eventSID", eventSID}};
  if (!routeSID.empty()) payload.set("routeSID", routeSID);
  if (!places.empty()) payload.set("placeSIDs", meTwins::textList(places));
  if (!toOpen.empty()) payload.set("eventSIDsToBeOpened", meTwins::textList(toOpen));
  if (!toPlay.empty()) payload.set("eventSIDsToBePlayed", meTwins::textList(toPlay));
  if (!supporter.empty()) payload.set("sceneEventSID", supporter);
  const double trust = event.trustPointsToAdd;
  // NaN needs its own test because NaN != 0 is true, so the comparison with 0 alone would let it
  // through.
  if (!event.cardSIDAsPrerequisite.view().empty() && !std::isnan(trust) && trust != 0) {
    const std::string race = raceOf(event.cardSIDAsPrerequisite.view());
    // The prerequisite is matched by race, not by exact card: with a prerequisite "elf-03", an
    // owned card whose base has the race "elf" qualifies. Without a match both trust fields stay
    // out and the rest of the event is still reported.
    auto card = cardsOwned().find([&race](const CardOwned& c) { return c.base() && c.base()->race() == race; });
    if (card) {
      // Sends the id of the card the player owns, which may differ from the one the event names.
      // The twin looks up its entry by this id.
      payload.set("cardSIDAsPrerequisite", card->base()->staticID.str());
      payload.set("trustPointsToAdd", trust);
    }
  }
  if (!event.itemSIDAsPrerequisite.view().empty()) {
    const auto [kind, quantity] = itemSetOf(event.itemSIDAsPrerequisite);
    payload.set("itemTypeToBeConsumed", kind);
    payload.set("quantityToBeConsumed", quantity);
  }
  if (!event.itemSIDToReceive.view().empty()) {
    const auto [kind, quantity] = itemSetOf(event.itemSIDToReceive);
    payload.set("itemTypeToBeAcquired", kind);
    payload.set("quantityToBeAcquired", quantity);
  }
  // The twin spends first: spendLoot throws when too little is held, and at that point no route,
  // place or event has been touched.
  return wrapperForModifier(sw, "story/finishEvent", payload, [=](Record& own) {
    // What the event takes must be held, as on the server.
    if (payload.has("itemTypeToBeConsumed"))
      meTwins::spendLoot(own, payload.get("itemTypeToBeConsumed").textOr(""), payload.get("quantityToBeConsumed").numberOr(0));
    // routeStateIn refuses a route that the situation's areas do not list, and clearPlaceEntry
    // does the same for a place.
    if (!routeSID.empty()) meTwins::routeStateIn(own, routeSID).set("opened", 1);
    for (const auto& place : places) meTwins::clearPlaceEntry(own, place);
    Record& events = meTwins::recordAt(meTwins::recordAt(own, "situation"), "storyEvents");
    events.set(eventSID, true);
    // Opening comes after the finished event is set to true and skips existing entries, so an
    // event that names itself here stays played.
    for (const auto& id : toOpen)
      if (!events.has(id)) events.set(id, false);
    // Runs after the opening loop, so an id found in both lists ends as played.
    for (const auto& id : toPlay) events.set(id, true);
    if (!supporter.empty()) meTwins::recordAt(meTwins::recordAt(own, "situation"), "status").set("supportCharacter", supporter);
    // The item the event gives, and the trust of the first owned card of
    // the prerequisite's master card.
    if (payload.has("itemTypeToBeAcquired"))
      meTwins::addLoot(own, payload.get("itemTypeToBeAcquired").textOr(""), payload.get("quantityToBeAcquired").numberOr(0));
    // Trust is added to the present value, so 5 with 3 to add becomes 8. If the own record has no
    // entry with this cardSID, entryBy gives null and no trust is booked.
    if (payload.has("cardSIDAsPrerequisite"))
      if (Value* card = meTwins::entryBy(meTwins::listAt(own, "cardObjsOwned"), "cardSID", payload.get("cardSIDAsPrerequisite").textOr("")))
        meTwins::addTo(card->mutableRecord(), "trustPoint", payload.get("trustPointsToAdd").numberOr(0));
  });
}

}  // namespace qwd
