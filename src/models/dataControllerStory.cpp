/*
 * Serves story content for the screens: playable events, talk lines, tips, place explanations and
 * the current supporter. Master rows are turned into display objects on each call. What depends on
 * progress takes the player from Me::my and, for events, the current time.
 */
#include "models/dataController.h"

#include <cmath>

#include "connector/Utils.h"
#include "models/app/StoryPlayability.h"
#include "models/dynamics/Me.h"
#include "models/statics/Area.h"
#include "models/statics/Card.h"
#include "models/statics/Guide.h"
#include "models/statics/Place.h"
#include "models/statics/Speech.h"
#include "models/statics/StoryEvent.h"
#include "models/statics/Talk.h"
#include "models/statics/Tip.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"

namespace qwd {

std::vector<std::shared_ptr<StoryEvent>> dataController::getCommingEvents(const std::string& sceneType) const {
  const std::string placeSID = Me::my ? Me::my->position().placeSID : "";
  return StoryPlayability(Me::my.get(), Utils::now()).getCommingEvents(sceneType, placeSID);
}

SceneEventObject dataController::getSceneEventObjectToGo(const StoryEvent& event) const {
  return SceneEventObject::getSceneEventObjectToGo(event);
}

std::map<std::string, int> dataController::getNumOfEventsPlayableOnThePlace(const std::string& placeSID) const {
  return StoryPlayability(Me::my.get(), Utils::now()).getNumOfEventsPlayableOnThePlace(placeSID);
}

// An unknown talk id gives an empty list, not an error.
std::vector<SpeechObject> dataController::getTalk(const std::string& talkSID) const {
  std::vector<SpeechObject> lines;
  if (auto talk = Talk::fromDic(talkSID))
    for (const auto& s : talk->speeches()) lines.push_back(SpeechObject::getSpeechObject(*s));
  return lines;
}

std::vector<std::vector<SpeechObject>> dataController::getTipArraysOfTheArea(const std::string& areaSID) const {
  std::vector<std::vector<SpeechObject>> tips;
  for (const auto& tip : Tip::filterByAreaSID(areaSID)) tips.push_back(SpeechObject::linesOf(tip->getPairs()));
  return tips;
}

// Makes one entry per guide, in table order. A guide whose place or area cannot be resolved is
// logged and left out, since the index and name are read through both pointers.
std::vector<PlaceExplanation> dataController::makePlaceExpricateArray() const {
  std::vector<PlaceExplanation> out;
  for (const auto& guide : Guide::instances()) {
    const Place* place = guide->place.get();
    if (!place || !place->area) {
      platform::logLine("makePlaceExpricateArray: the guide of " + guide->placeSID.str() + " names no known place");
      continue;
    }
    PlaceExplanation e;
    // The id is the position in the output, not in the guide table, so skipped guides leave no
    // gap: if the third guide is skipped, the fourth gets id 2.
    e.id = static_cast<double>(out.size());
    e.name_id = place->name.str() + "解説";
    e.area = place->area->index;
    e.quest = place->numInArea;
    e.talk = SpeechObject::linesOf(guide->getPairs());
    out.push_back(std::move(e));
  }
  return out;
}

platform::Promise<std::vector<AppearanceGroup>> dataController::getAppearanceObjects(double areaNumber) const {
  return AppearanceGroup::getAppearanceObjects(areaNumber, Me::my.get());
}

// Returns the first owned card whose base has a supporter index. NaN in indexOnSupporters marks a
// card that is no supporter, so the test is isnan and an index of 0 still counts. Being signed out
// and owning no supporter both reject the promise.
platform::Promise<CardOwnedObject> dataController::getCurrentSupporter() {
  if (!Me::my) return platform::Promise<CardOwnedObject>::rejected(platform::Error("getCurrentSupporter: nobody is signed in"));
  for (const auto& card : Me::my->cardsOwned().array())
    if (card->base() && !std::isnan(card->base()->indexOnSupporters)) return getCardOwnedObject(card);
  return platform::Promise<CardOwnedObject>::rejected(platform::Error("getCurrentSupporter: no supporter is owned"));
}

}  // namespace qwd
