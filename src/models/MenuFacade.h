#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Promise.h"
#include "platform/core/Subscription.h"
#include "platform/device/ListenerList.h"
#include "platform/display/BitmapData.h"

namespace qwd {

// The current chapter as the chapter window shows it.
struct ChapterView {
  int number = 1;
  std::string name;
  std::string outlineText;
  std::vector<std::string> storyEvents;  // the identifiers of its story events
  std::shared_ptr<platform::BitmapData> image;
};

// What the menu bars and the stamina timer ask of the facade
// (`dataController` implements it).
class MenuFacade {
 public:
  virtual ~MenuFacade() = default;
  // The counts behind the tab badges.
  virtual int numOfNewMembers() const = 0;
  virtual int numOfNewCards() const = 0;
  virtual int numOfNewFriends() const = 0;
  virtual int numOfNewMessages() const = 0;
  // Adds the stamina earned by time; settles once done (or failed).
  virtual platform::Promise<void> fillStaminaEveryTenMinutes() = 0;
  // Rebuilds the area list when the day has changed.
  virtual void updateAreaArrayDaily() = 0;
  // The player's current chapter, once its picture has loaded.
  virtual platform::Promise<ChapterView> getCurrentChapterObject() = 0;
  // How many of the story events the player has played.
  virtual int getCountOfPlayedEventsIn(const std::vector<std::string>& storyEvents) const = 0;

  // Tells `listener` each time the mail behind the mail count has been
  // loaded anew, which no player observer hears of. Ending the subscription
  // stops the calls. Event thread only.
  platform::Subscription onMailCounted(std::function<void()> listener) {
    return mailCounted_.add([listener = std::move(listener)] { listener(); });
  }

 protected:
  void tellMailCounted() const { mailCounted_.notify(); }

 private:
  platform::ListenerList<> mailCounted_;
};

}  // namespace qwd
