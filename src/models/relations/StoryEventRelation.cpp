/*
 * Spreads a "storyeventrels" row over the story event it describes. `build` turns the three
 * id-list columns into lists of ids and references, keeps them on the relation, and then copies
 * them to the event of `eventSID`. The raw column text travels along with the parsed forms, so the
 * event holds both.
 */
#include "models/relations/StoryEventRelation.h"

#include "platform/core/Error.h"

namespace qwd {

const Schema<StoryEventRelation>& StoryEventRelation::schema() {
  using F = Fields<StoryEventRelation>;
  using R = StoryEventRelation;
  using V = Convention;
  static const Schema<StoryEventRelation> s(
      collectionName,
      {
          F::col("eventSID", &R::eventSID, V::Reference),
          F::col("eventSIDsConditionalToPlayStr", &R::eventSIDsConditionalToPlayStr, V::ReferenceList),
          F::col("eventSIDsToBeOpenedStr", &R::eventSIDsToBeOpenedStr, V::ReferenceList),
          F::col("eventSIDsToBePlayedStr", &R::eventSIDsToBePlayedStr, V::ReferenceList),
          F::derived("staticID", &R::staticID),
          F::derived("thisEvent", &R::thisEvent),
          F::derived("eventsConditionalToPlay", &R::eventsConditionalToPlay),
          F::derived("eventSIDsToBeOpened", &R::eventSIDsToBeOpened),
          F::derived("eventsToBeOpened", &R::eventsToBeOpened),
          F::derived("eventSIDsToBePlayed", &R::eventSIDsToBePlayed),
          F::derived("eventsToBePlayed", &R::eventsToBePlayed),
      },
      true);
  return s;
}

void StoryEventRelation::build() {
  thisEvent = ref<StoryEvent>(eventSID);
  // Thrown before any list is parsed or copied, so the event rows stay untouched when `eventSID`
  // finds none.
  if (!thisEvent)
    throw platform::Error("storyeventrels : eventSID \"" + eventSID.value_or("") + "\" に当たるイベントがありません");
  // This column yields references alone; the other two also get a parsed id list, since the event
  // has no such field for its conditions.
  eventsConditionalToPlay = refList<StoryEvent>(eventSIDsConditionalToPlayStr);
  eventSIDsToBeOpened = model_support::parseList(eventSIDsToBeOpenedStr);
  eventsToBeOpened = refList<StoryEvent>(eventSIDsToBeOpenedStr);
  eventSIDsToBePlayed = model_support::parseList(eventSIDsToBePlayedStr);
  eventsToBePlayed = refList<StoryEvent>(eventSIDsToBePlayedStr);

  // Whole lists are assigned, not appended, so building again or meeting a later row for the event
  // leaves no remains of the earlier one.
  StoryEvent& e = *thisEvent;
  e.eventSIDsConditionalToPlayStr = eventSIDsConditionalToPlayStr;
  e.eventsConditionalToPlay = eventsConditionalToPlay;
  e.eventSIDsToBeOpenedStr = eventSIDsToBeOpenedStr;
  e.eventSIDsToBeOpened = eventSIDsToBeOpened;
  e.eventsToBeOpened = eventsToBeOpened;
  e.eventSIDsToBePlayedStr = eventSIDsToBePlayedStr;
  e.eventSIDsToBePlayed = eventSIDsToBePlayed;
  e.eventsToBePlayed = eventsToBePlayed;
}

}  // namespace qwd
