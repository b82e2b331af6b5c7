/*
 * Builds the story viewer's character groups in two stages. Before the pictures load, it copies
 * which events the player knows and has played. Once the faces are decoded, a continuation makes
 * one record per character and copies these into the groups of the area's events. The continuation
 * does not use the player pointer, so the result shows the progress at the time of the call.
 */
#include "models/app/AppearanceGroup.h"

#include <algorithm>

#include "models/app/MapProgress.h"
#include "models/app/PictureLoads.h"
#include "models/dynamics/Me.h"
#include "models/dynamics/Situation.h"
#include "models/statics/Appearance.h"
#include "models/statics/Area.h"
#include "models/statics/Image.h"
#include "models/statics/Place.h"
#include "models/statics/StoryEvent.h"

namespace qwd {

namespace {

// The description number each known story event gives `appearanceSID`: the
// number paired with it, or 1 when the event does not name it.
double descriptionNumberOf(const std::string& appearanceSID, const std::map<std::string, bool>& known) {
  // Starting at 1 keeps the result at 1 or more. If three known events give 2, 3 and nothing for
  // the character, the result is 3.
  double k = 1;
  for (const auto& [eventSID, played] : known) {
    auto event = StoryEvent::fromDic(eventSID);
    if (!event) continue;
    double given = 1;
    const auto& pairs = event->appearanceSIDsAndIndexOfDescToBeUpdated;
    if (pairs.isList())
      for (const auto& pair : pairs.asList())
        if (pair[size_t{0}].isText() && pair[size_t{0}].asText() == appearanceSID) {
          // The first pair naming the character decides for this event; a second element that is
          // not a number counts as 1.
          given = pair[size_t{1}].numberOr(1);
          break;
        }
    k = std::max(k, given);
  }
  return k;
}

}  // namespace

platform::Promise<std::vector<AppearanceGroup>> AppearanceGroup::getAppearanceObjects(double areaNumber,
                                                                                     const Me* player) {
  std::vector<std::shared_ptr<Image>> faces;
  for (const auto& a : qwd::Appearance::instances()) faces.push_back(a->image.row());
  const std::map<std::string, bool> known = MapProgress::situationOf(player)->storyEvents;
  std::vector<bool> played;
  // Element i belongs to event i of StoryEvent::instances(), and the continuation reads it by that
  // index, so the list must keep its order until then. Without a player every element is false.
  for (const auto& e : StoryEvent::instances()) played.push_back(player && player->hasEventPlayed(e->staticID.str()));

  return PictureLoads::bitmapsOf(faces).then([areaNumber, known, played](const PictureLoads::Bitmaps&) {
    std::map<std::string, Appearance> records;
    for (const auto& a : qwd::Appearance::instances()) {
      Appearance r;
      r.staticID = a->staticID.str();
      r.name_id = a->name.str();
      r.img = a->image ? a->image->getBmpData() : nullptr;
      r.x = a->coordinate[size_t{0}].numberOr(0);
      r.y = a->coordinate[size_t{1}].numberOr(0);
      r.width = a->size[size_t{0}].numberOr(0);
      r.height = a->size[size_t{1}].numberOr(0);
      const auto k = static_cast<size_t>(descriptionNumberOf(r.staticID, known));
      // k counts from 1, so 2 picks descriptions[1]. With two descriptions, a k of 3 leaves the
      // text empty.
      if (k >= 1 && k <= a->descriptions.size()) r.description = a->descriptions[k - 1].str();
      records.emplace(r.staticID, std::move(r));
    }
    std::vector<AppearanceGroup> groups;
    const auto& events = StoryEvent::instances();
    for (size_t i = 0; i < events.size(); ++i) {
      const auto& e = *events[i];
      // An event whose place has no area is skipped, while one with no place at all passes.
      if (e.place && (!e.place->area || e.place->area->index != areaNumber)) continue;
      if (e.appearances.empty()) continue;
      AppearanceGroup g;
      g.clear = played[i];
      for (const auto& a : e.appearances) {
        auto it = records.find(a.key().str());
        if (it != records.end()) g.array.push_back(it->second);
      }
      // Taken before the push, so skipped events use up no number: if only events 0 and 2 pass the
      // tests, they become groups 0 and 1.
      g.num = static_cast<double>(groups.size());
      groups.push_back(std::move(g));
    }
    return groups;
  });
}

}  // namespace qwd
