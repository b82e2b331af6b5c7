#pragma once

#include "models/BaseModel.h"
#include "models/statics/StoryEvent.h"

namespace qwd {

// What a story event depends on, opens and plays (collection
// "storyeventrels"). A master-data relation: building a row replaces the
// eight relation fields of the event of `eventSID` (a later row for the same
// event wins). No column check, no dictionary, no finders.
class StoryEventRelation : public BaseModel<StoryEventRelation> {
 public:
  using Target = StoryEvent;
  static constexpr const char* collectionName = "storyeventrels";
  static const Schema<StoryEventRelation>& schema();

  Text staticID = std::string();
  Text eventSID;
  Text eventSIDsConditionalToPlayStr;
  Text eventSIDsToBeOpenedStr;
  Text eventSIDsToBePlayedStr;

  Ref<StoryEvent> thisEvent;
  RefList<StoryEvent> eventsConditionalToPlay;
  TextList eventSIDsToBeOpened;
  RefList<StoryEvent> eventsToBeOpened;
  TextList eventSIDsToBePlayed;
  RefList<StoryEvent> eventsToBePlayed;

  void afterColumns() { staticID = std::string(); }
  // Applies the row. Throws platform::Error when `eventSID` names no event.
  void build();
};

}  // namespace qwd
