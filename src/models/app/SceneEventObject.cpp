/*
 * Turns a story event row into the plain object a scene plays, and loads the talker's faces on
 * request. The conversion follows the row's references once; a movie name takes precedence over a
 * talk, and an event with neither still yields a valid object. Of the forms built here only a talk
 * carries an appearance, which the face loading depends on.
 */
#include "models/app/SceneEventObject.h"

#include <cmath>

#include "models/statics/Animation.h"
#include "models/statics/Battle.h"
#include "models/statics/Image.h"
#include "models/statics/SceneEvent.h"
#include "models/statics/Speech.h"
#include "models/statics/StoryEvent.h"
#include "models/statics/Talk.h"
#include "platform/core/Error.h"

namespace qwd {

namespace {

// NaN would spread through later sums and comparisons, so it becomes 0; other values pass
// unchanged.
double numberOr0(double v) { return std::isnan(v) ? 0 : v; }

}  // namespace

platform::Promise<Appearance::FaceBitmaps> SceneEventObject::getAllBitmap() const {
  // Movies and empty scenes have no appearance; rejecting lets a caller handle that like a picture
  // that fails to load.
  if (!appearance)
    return platform::Promise<Appearance::FaceBitmaps>::rejected(
        platform::Error("getAllBitmap: the scene event " + staticID + " has no talker"));
  return appearance->getAllBitmap();
}

SceneEventObject SceneEventObject::getSceneEventObjectToGo(const StoryEvent& event) {
  SceneEventObject o;
  o.staticID = event.staticID.str();
  // The name decides, not the animation: an event with only `animationToPlay` set falls through to
  // the checks below.
  if (!event.movieNameToPlay.view().empty()) {
    o.type = "movie";
    o.num = 0;
    o.func = "addStoryMov";
    o.mc = event.movieNameToPlay.str();
    o.swf = event.animationToPlay.row();
    o.talk = std::vector<SpeechObject>{};
    return o;
  }
  if (!event.talkSIDToPlay.view().empty()) {
    const auto talk = event.talkToPlay.row();
    const auto scene = event.sceneEvent.row();
    // The links are checked before the talk fields are filled, because the code below dereferences
    // them.
    if (!talk) throw platform::Error("the talk event " + o.staticID + " names no known talk");
    if (!scene) throw platform::Error("the talk event " + o.staticID + " names no scene event");
    if (!scene->appearance) throw platform::Error("the scene event of the talk event " + o.staticID + " has no talker");
    std::vector<SpeechObject> lines;
    for (const auto& s : talk->speeches()) lines.push_back(SpeechObject::getSpeechObject(*s));
    o.type = "talk";
    o.talk = std::move(lines);
    o.appearance = scene->appearance.row();
    o.img = o.appearance->image.row();
    o.x = numberOr0(scene->x);
    o.y = numberOr0(scene->y);
    o.comment = scene->text.str();
    o.func = scene->funcName.str();
    o.percent = numberOr0(scene->prob);
    o.cardSIDAsPrerequisite = event.cardSIDAsPrerequisite.str();
    o.trustPointsToAdd = numberOr0(event.trustPointsToAdd);
    o.battleToGo = event.battleToGo.row();
    return o;
  }
  // `finish` stays empty in all three forms built here, and calling an empty std::function throws,
  // so test or set it first.
  o.type = "nothingToDo";
  o.talk = std::vector<SpeechObject>{};
  return o;
}

}  // namespace qwd
