#pragma once

#include <memory>
#include <optional>
#include <string>

#include "cevent/endMcEvent.h"
#include "models/app/ChallengeEntry.h"
#include "models/app/PlaceObject.h"
#include "models/app/SceneEventObject.h"
#include "view/setup/PageController.h"
#include "view/under/game/entranceQuestBar.h"

namespace qwd {

class cardImgController;
class colosseoChallengeList;
class commentUtil;
class gameMenuController;
class latestNewsWindow;
class mapPartyListMenu;
class memberChecker;
class soundUtil;
class storyCheck;

// Page ("game", 0), the entrance of the player's current place, on the clip
// `myGame`: the place's picture, name and description, the quest bar that
// starts the place's content (a road or dungeon mission behind the stamina
// gate and the card-box check, the siege of a town, the story event waiting
// at the entrance), the main team's leader, the place menu and the mail
// mark. The first visit after the tutorial records the tutorial's end; an
// account's first visit opens the latest news once.
//
// Everything the page adds, on its clip and on the shell's menu layer, goes
// in `closeContents`; its requests' continuations end with the visit.
class my_game final : public PageController {
 public:
  // The latest-news address (a setting).
  static inline std::string urlToLatestNews;
  static constexpr const char* TITLE_SUFFIX = "の入口";
  static constexpr double DESCRIPTION_Y = 530;

  my_game(Clip clip, dataController* facade, PageShell& game);
  ~my_game() override;

  bool hasOpenContents() const override { return true; }
  void openContents() override;
  void closeContents() override;

  // Opens the colosseum's list of today's challenges.
  void colosseoChallengeListWindow();
  // Starts watching the entrance event's movie: the menus and the item box
  // go out of the screen until the event has been finished.
  void addStoryMov();

  static std::span<const SymbolUse> symbolUses();

  // For tests: the place read at opening, the open dialog, the news window.
  const PlaceObject& place() const { return place_; }
  commentUtil* dialog() const { return comment_.get(); }
  latestNewsWindow* newsWindow() const;
  const std::shared_ptr<platform::MovieClip>& eventMovie() const { return movie_; }
  // The open challenge list, or null.
  colosseoChallengeList* challengeList() const;

 private:
  void loadPicture();
  void markVisit();
  void showLeader();
  void questBarStep();
  void newsCheck();
  void openNews();
  void closeNews();
  void showDescription();
  void showMail();
  void onQuestBarPress();
  entranceQuestBar::Place barPlace() const;
  void ask(const std::string& text, std::function<void()> onYes);
  void notice(const std::string& text);
  void startMission(double cost);
  void closeChallengeList();
  void startSiege();
  void startEvent();
  void finishEvent();

  std::shared_ptr<platform::DisplayObjectContainer> under() const;

  PlaceObject place_;
  size_t floor_ = 0;
  std::optional<SceneEventObject> event_;
  std::unique_ptr<storyCheck> story_;
  std::unique_ptr<gameMenuController> menu_;
  std::unique_ptr<commentUtil> comment_;
  std::unique_ptr<memberChecker> checker_;
  std::unique_ptr<mapPartyListMenu> picker_;
  std::unique_ptr<cardImgController> leaderImg_;
  std::shared_ptr<platform::DisplayObjectContainer> leaderClip_;
  std::shared_ptr<platform::DisplayObject> picture_;
  std::shared_ptr<platform::DisplayObjectContainer> description_;
  std::unique_ptr<latestNewsWindow> news_;
  std::shared_ptr<platform::MovieClip> movie_;
  std::unique_ptr<endMcEvent> movieWatcher_;
  std::unique_ptr<soundUtil> sound_;
  std::unique_ptr<colosseoChallengeList> challenges_;
  bool barLive_ = false;  // the quest bar takes presses once it shows this visit's step
  bool starting_ = false;
  bool movieLoading_ = false;
};

}  // namespace qwd
