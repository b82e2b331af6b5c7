/*
 * Filters the story event catalogue down to what one player can start at a place and moment. A
 * single check evaluates six conditions and also words the outcome for the trace; the two list
 * methods run it on the catalogue and add their own filters, and the count is derived from one of
 * those lists. Opened events are copied at construction, while played events, cards and items are
 * asked of the player at each call. An instance is therefore best kept short, and the player must
 * outlive it.
 */
#include "models/app/StoryPlayability.h"

#include "connector/Utils.h"
#include "models/app/MapProgress.h"
#include "models/dynamics/Me.h"
#include "models/dynamics/Situation.h"
#include "models/statics/Card.h"
#include "models/statics/Item.h"
#include "models/statics/SceneEvent.h"
#include "models/statics/StoryEvent.h"

namespace qwd {

namespace {

// Presence is tested before the text is viewed; absent and empty both mean that no prerequisite is
// named.
bool named(const Text& t) { return t.has_value() && !t.view().empty(); }

std::string mark(bool ok, const char* yes, const char* no) { return ok ? yes : no; }

}  // namespace

StoryPlayability::StoryPlayability(const Me* player, platform::Date now) : player_(player), now_(now) {
  // situationOf is called even for a null player and its result is dereferenced, so it must return
  // a situation in that case too.
  storyEvents_ = MapProgress::situationOf(player_)->storyEvents;
}

bool StoryPlayability::isOpened(const StoryEvent& event) const {
  // Only the key's presence counts here: an entry whose value is false still opens the event.
  return event.isOpenedByDefault || storyEvents_.count(event.staticID.str()) > 0;
}

bool StoryPlayability::isPlayed(const StoryEvent& event) const {
  return player_ && player_->hasEventPlayed(event.staticID.str());
}

bool StoryPlayability::meetsConditions(const StoryEvent& event) const {
  // Empty lists pass even without a player; a single listed place or event fails when nobody is
  // signed in.
  for (const auto& place : event.placeSIDsNeededToBeClearedAry)
    if (!player_ || !player_->isPointCleared(place.str())) return false;
  for (const auto& e : event.eventsConditionalToPlay)
    if (!player_ || !player_->hasEventPlayed(e.key().str())) return false;
  return true;
}

bool StoryPlayability::ownsCardOfRace(const std::string& cardSID) const {
  if (!player_) return false;
  const std::string race = Card::getRace(cardSID);
  bool found = false;
  // The owned card need not be `cardSID` itself, only share its race. The `found` flag skips
  // further comparisons, as the callback has no way to end forEach. Cards without a base row are
  // passed over.
  player_->cardsOwned().forEach([&](const CardOwned& card, size_t) {
    if (!found && card.base() && card.base()->race() == race) found = true;
  });
  return found;
}

bool StoryPlayability::holdsItem(const StoryEvent& event) const {
  const Item* item = event.itemAsPrerequisite.get();
  // Reached only when the event names an item, so a name without an item row counts as not held.
  if (!item || !player_) return false;
  // The exact amount is enough: a prerequisite of 3 passes with 3 held and fails with 2.
  return player_->getQuantityByItemType(item->itemTypeSID.str()) >= item->quantity;
}

bool StoryPlayability::inTerm(const StoryEvent& event) const {
  const auto& from = event.datetimeToEnable;
  const auto& to = event.datetimeToDisable;
  // An invalid date leaves its end open, and must be ruled out before the dereference. Both bounds
  // are exclusive: from 1000 to 2000, the times 1001 to 1999 pass, but 1000 and 2000 do not.
  if (model_support::isValidDate(from) && !(from->ms < now_.ms)) return false;
  if (model_support::isValidDate(to) && !(to->ms > now_.ms)) return false;
  return true;
}

StoryPlayability::Result StoryPlayability::isPlayableEventOnCurrentPlace(const StoryEvent& event,
                                                                         std::string_view placeSID) const {
  // An event without a place fits wherever the player is. All six results are computed, without
  // stopping at the first failure, because the status text shows a mark for each.
  const bool place = !event.place || event.placeSID == placeSID;
  const bool opened = isOpened(event);
  const bool notPlayed = !isPlayed(event);
  const bool card = !named(event.cardSIDAsPrerequisite) || ownsCardOfRace(event.cardSIDAsPrerequisite.str());
  const bool item = !named(event.itemSIDAsPrerequisite) || holdsItem(event);
  const bool term = inTerm(event);
  Result r;
  r.isPlayable = place && opened && notPlayed && card && item && term;
  r.statusString = std::string("[").append(event.name.str()) + "]: " +
                   mark(place, "○場所一致/指定がない", "×場所不一致") + "," +
                   mark(opened, "○開放状態", "×閉鎖状態") + "," + mark(notPlayed, "○未再生", "×再生済") + "," +
                   mark(card, "○前提カードを所有/前提がない", "×前提カードを非所有") + "," +
                   mark(item, "○前提アイテムを所有/前提がない", "×前提アイテムを非所有/量が不足") + "," +
                   mark(term, "○期間内/期間がない", "×期間外");
  return r;
}

std::vector<std::shared_ptr<StoryEvent>> StoryPlayability::getCommingEvents(std::string_view sceneType,
                                                                            std::string_view placeSID) const {
  std::vector<std::shared_ptr<StoryEvent>> out;
  for (const auto& e : StoryEvent::instances()) {
    auto r = isPlayableEventOnCurrentPlace(*e, placeSID);
    const bool scene = e->sceneType == sceneType;
    // Logged before filtering, so the trace also explains why an event was left out.
    Utils::log(r.statusString + "," + mark(scene, "○シーン一致", "×シーン不一致"));
    if (r.isPlayable && scene) out.push_back(e);
  }
  return out;
}

std::vector<std::shared_ptr<StoryEvent>> StoryPlayability::getEventsPlayableOnThePlace(std::string_view placeSID) const {
  std::vector<std::shared_ptr<StoryEvent>> out;
  for (const auto& e : StoryEvent::instances()) {
    const SceneEvent* scene = e->sceneEvent.get();
    // Must precede the playability check only for economy; the order does not alter the result.
    if (!scene || scene->isForEndlessEvent) continue;
    if (isPlayableEventOnCurrentPlace(*e, placeSID).isPlayable && meetsConditions(*e)) out.push_back(e);
  }
  return out;
}

std::map<std::string, int> StoryPlayability::getNumOfEventsPlayableOnThePlace(std::string_view placeSID) const {
  std::map<std::string, int> counts;
  // A new key starts at 0, so the first event of a scene type brings it to 1.
  for (const auto& e : getEventsPlayableOnThePlace(placeSID)) ++counts[e->sceneType.str()];
  return counts;
}

}  // namespace qwd
