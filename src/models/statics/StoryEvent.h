#pragma once

#include <string>
#include <vector>

#include "models/BaseModel.h"

namespace platform {
struct Symbol;
}

namespace qwd {

class Animation;
class Appearance;
class Battle;
class Card;
class Item;
class Place;
class Route;
class SceneEvent;
class Talk;

// A scripted step of the story (collection "storyevents"), ordered by its
// 0-based `indexInTheType` (-1 for an empty cell, first of all).
class StoryEvent : public BaseModel<StoryEvent> {
 public:
  static constexpr const char* collectionName = "storyevents";
  static const Schema<StoryEvent>& schema();

  Text staticID;
  Text name;
  double indexInTheType = kNaN;
  Text placeSID;
  Text sceneType;
  Text sceneEventSID;
  double isOpenedByDefaultBool = kNaN;
  Text movieNameToPlay;
  Text animationSIDToPlay;
  Text placeSIDsNeededToBeCleared;
  Text placeSIDClearedAsSameAsPlayed;
  Text talkSIDToPlay;
  Text battleSIDToGo;
  Text appearanceSIDsStr;
  Text routeSIDToBeOpened;
  Text placeSIDsToBeCleared;
  Text sceneEventSIDAsSupportCharacter;
  Text appearanceSIDsToBeUpdatedDesc;
  Text indexesOfDescStr;
  double chapterToCome = kNaN;
  Text cardSIDAsPrerequisite;
  double trustPointsToAdd = kNaN;
  Text itemSIDAsPrerequisite;
  Text itemSIDToReceive;
  Text datetimeToEnableStr;   // "-" replaced by "/"; "" when empty
  Text datetimeToDisableStr;  // likewise

  // Set by `build`.
  Ref<Place> place;
  Ref<SceneEvent> sceneEvent;
  Ref<Animation> animationToPlay;
  Ref<Talk> talkToPlay;
  Ref<Battle> battleToGo;
  Ref<Route> routeToBeOpened;
  Ref<SceneEvent> sceneEventAsSupportCharacter;
  Ref<Place> placeClearedAsSameAsPlayed;
  Ref<Card> cardAsPrerequisite;
  Ref<Item> itemAsPrerequisite;
  Ref<Item> itemToReceive;
  TextList placeSIDsNeededToBeClearedAry;
  RefList<Place> placesNeededToBeCleared;
  TextList placeSIDsToBeClearedAry;
  RefList<Place> placesToBeCleared;
  RefList<Appearance> appearances;
  bool isOpenedByDefault = false;
  // Pairs [character, description number] by position, as long as the
  // longer list; the missing half of a pair is null.
  platform::Value appearanceSIDsAndIndexOfDescToBeUpdated;
  PackedDate datetimeToEnable;
  PackedDate datetimeToDisable;

  // Written by the story-event relation; unset on an event it does not name.
  Text eventSIDsConditionalToPlayStr;
  RefList<StoryEvent> eventsConditionalToPlay;
  Text eventSIDsToBeOpenedStr;
  TextList eventSIDsToBeOpened;
  RefList<StoryEvent> eventsToBeOpened;
  Text eventSIDsToBePlayedStr;
  TextList eventSIDsToBePlayed;
  RefList<StoryEvent> eventsToBePlayed;

  void afterColumns();
  // Throws platform::Error when `indexesOfDescStr` is not a list of numbers.
  void build();
  static double sortKey(const StoryEvent& e) { return e.indexInTheType; }

  // The movie named by `movieNameToPlay`, or null when it is empty.
  std::shared_ptr<const platform::Symbol> movieClassToPlay() const;

  using BaseModel::filter;
  using BaseModel::findOneBySID;
  using BaseModel::getIndexBySID;
  using BaseModel::sort;
};

}  // namespace qwd
