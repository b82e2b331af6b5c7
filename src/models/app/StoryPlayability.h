#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"

namespace qwd {

class Me;
class StoryEvent;

// Which story events can play now at a place, for one player (nobody
// signed in: only events opened by default, none played) at one moment.
class StoryPlayability {
 public:
  struct Result {
    bool isPlayable = false;
    // "[" + name + "]: " and one mark per condition, joined with ",".
    std::string statusString;
  };

  StoryPlayability(const Me* player, platform::Date now);

  // Opened by default, or the player's situation holds an entry for it.
  bool isOpened(const StoryEvent& event) const;
  // The entry is true, or the place that counts as playing it is cleared.
  bool isPlayed(const StoryEvent& event) const;
  // Every place it needs is cleared and every event it needs is played.
  bool meetsConditions(const StoryEvent& event) const;
  // The six conditions: place, opened, not played, prerequisite card (the
  // player owns a card of its race), prerequisite item (enough of its item
  // type), term (enabling time before now, disabling time after).
  Result isPlayableEventOnCurrentPlace(const StoryEvent& event, std::string_view placeSID) const;

  // The events playable at `placeSID` whose scene type is `sceneType`, in
  // catalogue order, conditions not tested; each line of diagnosis goes to
  // the debug trace.
  std::vector<std::shared_ptr<StoryEvent>> getCommingEvents(std::string_view sceneType,
                                                            std::string_view placeSID) const;
  // The events that would start at `placeSID`: playable, with a scene event
  // not marked for the endless event, meeting their conditions.
  std::vector<std::shared_ptr<StoryEvent>> getEventsPlayableOnThePlace(std::string_view placeSID) const;
  // Those counted by scene type; a type without events has no key.
  std::map<std::string, int> getNumOfEventsPlayableOnThePlace(std::string_view placeSID) const;

 private:
  bool ownsCardOfRace(const std::string& cardSID) const;
  bool holdsItem(const StoryEvent& event) const;
  bool inTerm(const StoryEvent& event) const;

  const Me* player_;
  platform::Date now_;
  std::map<std::string, bool> storyEvents_;
};

}  // namespace qwd
