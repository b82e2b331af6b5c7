/*
 * Describes one step of the story to the model layer and links it to the rows it names. The schema
 * pairs columns with raw fields, afterColumns fills in missing window texts, and build derives the
 * resolved rows, split lists, flag and dates from those raw fields. The raw identifiers stay
 * beside the rows they resolve to. The conditional, opened and played event lists are left alone
 * by build, because the story-event relation writes them. The movie is looked up on request and
 * not stored.
 */
#include "models/statics/StoryEvent.h"

#include <algorithm>

#include "connector/Utils.h"
#include "models/statics/Animation.h"
#include "models/statics/Appearance.h"
#include "models/statics/Battle.h"
#include "models/statics/Card.h"
#include "models/statics/Columns.h"
#include "models/statics/Item.h"
#include "models/statics/Place.h"
#include "models/statics/Route.h"
#include "models/statics/SceneEvent.h"
#include "models/statics/Talk.h"

namespace qwd {

// A col entry ties a column name to a raw field, with a convention where the cell needs special
// reading; a derived entry names a field that code fills in. Three derived fields are texts ending
// in Str: they are listed there because the relation writes them, not a column.
const Schema<StoryEvent>& StoryEvent::schema() {
  using F = Fields<StoryEvent>;
  using E = StoryEvent;
  using V = Convention;
  // Built on the first call and shared by later ones; C++ runs this initialisation once even when
  // several threads arrive together.
  static const Schema<StoryEvent> s(
      collectionName,
      {
          F::col("staticID", &E::staticID),
          F::col("name", &E::name),
          F::col("indexInTheType", &E::indexInTheType, V::Index1),
          F::col("placeSID", &E::placeSID, V::Reference),
          F::col("sceneType", &E::sceneType),
          F::col("sceneEventSID", &E::sceneEventSID, V::Reference),
          F::col("isOpenedByDefaultBool", &E::isOpenedByDefaultBool, V::Flag),
          F::col("movieNameToPlay", &E::movieNameToPlay, V::Symbol),
          F::col("animationSIDToPlay", &E::animationSIDToPlay, V::Reference),
          F::col("placeSIDsNeededToBeCleared", &E::placeSIDsNeededToBeCleared, V::ReferenceList),
          F::col("placeSIDClearedAsSameAsPlayed", &E::placeSIDClearedAsSameAsPlayed, V::Reference),
          F::col("talkSIDToPlay", &E::talkSIDToPlay, V::Reference),
          F::col("battleSIDToGo", &E::battleSIDToGo, V::Reference),
          F::col("appearanceSIDsStr", &E::appearanceSIDsStr, V::ReferenceList),
          F::col("routeSIDToBeOpened", &E::routeSIDToBeOpened, V::Reference),
          F::col("placeSIDsToBeCleared", &E::placeSIDsToBeCleared, V::ReferenceList),
          F::col("sceneEventSIDAsSupportCharacter", &E::sceneEventSIDAsSupportCharacter, V::Reference),
          F::col("appearanceSIDsToBeUpdatedDesc", &E::appearanceSIDsToBeUpdatedDesc, V::TextList),
          F::col("indexesOfDescStr", &E::indexesOfDescStr, V::NumberList),
          F::col("chapterToCome", &E::chapterToCome),
          F::col("cardSIDAsPrerequisite", &E::cardSIDAsPrerequisite, V::Reference),
          F::col("trustPointsToAdd", &E::trustPointsToAdd),
          F::col("itemSIDAsPrerequisite", &E::itemSIDAsPrerequisite, V::Reference),
          F::col("itemSIDToReceive", &E::itemSIDToReceive, V::Reference),
          F::col("datetimeToEnableStr", &E::datetimeToEnableStr, V::DateTime),
          F::col("datetimeToDisableStr", &E::datetimeToDisableStr, V::DateTime),
          F::derived("place", &E::place),
          F::derived("sceneEvent", &E::sceneEvent),
          F::derived("animationToPlay", &E::animationToPlay),
          F::derived("talkToPlay", &E::talkToPlay),
          F::derived("battleToGo", &E::battleToGo),
          F::derived("routeToBeOpened", &E::routeToBeOpened),
          F::derived("sceneEventAsSupportCharacter", &E::sceneEventAsSupportCharacter),
          F::derived("placeClearedAsSameAsPlayed", &E::placeClearedAsSameAsPlayed),
          F::derived("cardAsPrerequisite", &E::cardAsPrerequisite),
          F::derived("itemAsPrerequisite", &E::itemAsPrerequisite),
          F::derived("itemToReceive", &E::itemToReceive),
          F::derived("placeSIDsNeededToBeClearedAry", &E::placeSIDsNeededToBeClearedAry),
          F::derived("placesNeededToBeCleared", &E::placesNeededToBeCleared),
          F::derived("placeSIDsToBeClearedAry", &E::placeSIDsToBeClearedAry),
          F::derived("placesToBeCleared", &E::placesToBeCleared),
          F::derived("appearances", &E::appearances),
          F::derived("isOpenedByDefault", &E::isOpenedByDefault),
          F::derived("appearanceSIDsAndIndexOfDescToBeUpdated", &E::appearanceSIDsAndIndexOfDescToBeUpdated),
          F::derived("datetimeToEnable", &E::datetimeToEnable),
          F::derived("datetimeToDisable", &E::datetimeToDisable),
          F::derived("eventSIDsConditionalToPlayStr", &E::eventSIDsConditionalToPlayStr),
          F::derived("eventsConditionalToPlay", &E::eventsConditionalToPlay),
          F::derived("eventSIDsToBeOpenedStr", &E::eventSIDsToBeOpenedStr),
          F::derived("eventSIDsToBeOpened", &E::eventSIDsToBeOpened),
          F::derived("eventsToBeOpened", &E::eventsToBeOpened),
          F::derived("eventSIDsToBePlayedStr", &E::eventSIDsToBePlayedStr),
          F::derived("eventSIDsToBePlayed", &E::eventSIDsToBePlayed),
          F::derived("eventsToBePlayed", &E::eventsToBePlayed),
      });
  return s;
}

// Changes a text only when it is null, so a value that was read from the row stays as it is.
void StoryEvent::afterColumns() {
  // An empty or missing window end is kept as the empty text.
  if (!datetimeToEnableStr) datetimeToEnableStr = std::string();
  if (!datetimeToDisableStr) datetimeToDisableStr = std::string();
}

void StoryEvent::build() {
  place = ref<Place>(placeSID);
  sceneEvent = ref<SceneEvent>(sceneEventSID);
  animationToPlay = ref<Animation>(animationSIDToPlay);
  talkToPlay = ref<Talk>(talkSIDToPlay);
  battleToGo = ref<Battle>(battleSIDToGo);
  routeToBeOpened = ref<Route>(routeSIDToBeOpened);
  sceneEventAsSupportCharacter = ref<SceneEvent>(sceneEventSIDAsSupportCharacter);
  placeClearedAsSameAsPlayed = ref<Place>(placeSIDClearedAsSameAsPlayed);
  cardAsPrerequisite = ref<Card>(cardSIDAsPrerequisite);
  itemAsPrerequisite = ref<Item>(itemSIDAsPrerequisite);
  itemToReceive = ref<Item>(itemSIDToReceive);
  // Each place list yields two fields, the split identifiers and the resolved rows, both taken
  // from the same raw text. A later change to that text reaches neither until build runs again.
  placeSIDsNeededToBeClearedAry = model_support::parseList(placeSIDsNeededToBeCleared);
  placesNeededToBeCleared = refList<Place>(placeSIDsNeededToBeCleared);
  placeSIDsToBeClearedAry = model_support::parseList(placeSIDsToBeCleared);
  placesToBeCleared = refList<Place>(placeSIDsToBeCleared);
  appearances = refList<Appearance>(appearanceSIDsStr);
  // The column is held as a double that starts out as NaN; flagOf reduces it to the plain bool.
  isOpenedByDefault = columns::flagOf(isOpenedByDefaultBool);

  const auto who = model_support::parseList(appearanceSIDsToBeUpdatedDesc);
  // This call can throw. By then the references above are already set, while the pairs and both
  // dates still hold their earlier values.
  const auto which = columns::numberList(indexesOfDescStr, "indexesOfDescStr");
  platform::Value::List pairs;
  // Runs to the longer length so that no entry of either list is lost. With who = [a, b] and which
  // = [2] the result is [[a, 2], [b, null]]; two empty lists give an empty list, not null.
  for (size_t i = 0; i < std::max(who.size(), which.size()); ++i)
    pairs.emplace_back(platform::Value::List{i < who.size() ? platform::Value(*who[i]) : platform::Value::null(),
                                             i < which.size() ? which[i] : platform::Value::null()});
  // Replaces the whole value, so running build again does not append to the old pairs.
  appearanceSIDsAndIndexOfDescToBeUpdated = std::move(pairs);

  // Both dates come from the texts, so they must be parsed again if a text changes. A missing end
  // arrives here as the empty text once afterColumns has run.
  datetimeToEnable = model_support::parseDateTime(datetimeToEnableStr);
  datetimeToDisable = model_support::parseDateTime(datetimeToDisableStr);
}

// Resolved from the text on each call, so a changed movieNameToPlay takes effect without another
// build. The schema lists the name but not the resolved symbol.
std::shared_ptr<const platform::Symbol> StoryEvent::movieClassToPlay() const { return columns::symbolOrNull(movieNameToPlay); }

}  // namespace qwd
