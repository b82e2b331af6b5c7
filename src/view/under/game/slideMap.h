#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/app/PlaceObject.h"
#include "platform/core/CallbackScope.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"
#include "utils/placeLinks.h"
#include "utils/routeNavigation.h"
#include "utils/soundUtil.h"
#include "view/setup/PageShell.h"
#include "view/setup/SymbolUse.h"

namespace qwd {

class areaMapHost;
class colosseoChallengeList;
class commentUtil;
class dataController;
class endMcEvent;
class memberChecker;
class storyCheck;
class trapWindowMenu;
struct SceneEventObject;

// The route navigator of the area map: it keeps the player on one opened
// route of the area (routeNavigation), moves him one place per tap of its
// next and prev buttons, shows the place panel of the place shown, the
// branch button where routes meet, the area link at a route's end, brings
// the map into the tilted close view over the place, and starts quests:
// card-box check, stamina gate, "users/consumeStamina", the run state and
// page ("game", 4). Moves are recorded in memory only (`Me.setCurrentPosition`).
// At an uncleared place it offers the place's story event (a movie played
// on the map and finished with the server) or, at a town, the siege; while
// that button is up the place panel's own button is disabled. The place
// menu of the page is rebuilt, taking presses, for every place shown.
//
// The page makes one per set-up of an area map and tears it down
// (`deleteBar`) before the next and when it closes. Every listener, tween
// and promise step it binds ends with `deleteBar` or its destruction.
class slideMap {
 public:
  enum class Direction { Next, Prev };
  // The event button of an uncleared place.
  enum class EventKind { None, Siege, Event, Blocked };
  // Its look, whether it takes a press, and what the held quest panel's
  // button says must come first, by kind (a blocked place whose opening
  // scene only waits on other events says WAITING_FIRST instead).
  struct EventButtonLook {
    EventKind kind;
    const char* titleFrame;
    const char* text;
    bool press;
    const char* first;
  };
  static constexpr EventButtonLook kEventButtons[] = {
      {EventKind::Siege, "attack", "攻城戦", true, "先に「攻城戦」ボタンから攻城戦に勝利してください。"},
      {EventKind::Event, "event", "イベント", true, "先に「イベント」ボタンからイベントを見てください。"},
      {EventKind::Blocked, "event", "進行不可", false, "先にこの場所の入口でイベントを見てください。"},
  };
  static constexpr const char* WAITING_FIRST = "先にほかの場所のイベントを進めてください。";
  static constexpr double EVENT_X = 175;
  static constexpr double EVENT_Y = 640;
  static constexpr int MAP_BUTTON = 4;

  static constexpr double PANEL_X = 178;
  static constexpr double PANEL_Y = 515;
  static constexpr double PANEL_SECONDS = 0.5;
  static constexpr double CAMERA_SECONDS = 1.5;

  // Nothing is shown until `setupItem`. `page` and `map` are the page clip
  // and its map clip; what the navigator binds ends with `scope`, the scope
  // of the page.
  slideMap(platform::CallbackScope& scope, std::shared_ptr<platform::MovieClip> page,
           std::shared_ptr<platform::DisplayObjectContainer> map, PageShell& game);
  ~slideMap();
  slideMap(const slideMap&) = delete;
  slideMap& operator=(const slideMap&) = delete;

  // Builds the controls and shows the player's current place as a move
  // forward. `under` is the page's lower clip (`routeBtn`, `updownBtn`).
  // A current place on no opened route puts the player on the first place
  // of the area's first opened route (recorded as the position); with no
  // opened route at all nothing is shown but the world-map toggle.
  void setupItem(dataController* facade, std::vector<std::shared_ptr<platform::Sprite>> thumbs,
                 std::shared_ptr<platform::DisplayObject> pointer, areaMapHost* host,
                 std::shared_ptr<platform::DisplayObjectContainer> under);

  // The handlers of the next and prev buttons (the bounds only are tested).
  void nextList();
  void prevList();
  // Shows the place at index `p` of the current route.
  void movBar(size_t p, Direction direction);
  // Shows or hides the branch button for place `q`.
  void routeCheck(double q);
  // The branch button's handler: the next route through the place.
  void routeChange();
  // The press of the quest panel's button.
  void startQuest();
  // The press of the quest panel's button while the event button holds it:
  // a dialog without buttons says what must come first (the look's `first`).
  void explainHeldPanel();
  // Opens today's colosseum list.
  void colosseoChallengeListWindow();
  // Starts the story movie that the event button has made: watches for its
  // end, slides the menus out, closes the item box and plays the movie on
  // the page clip. At its end the event is finished (`storyCheck.movieClear`,
  // retried through the retry dialog) and the page sets the map again.
  void addStoryMov();
  // Runs the navigator's operation named `name` (a name master data gives
  // as a scene event's `func`) through the fixed table; false, logged, for
  // any other name, which runs nothing.
  bool runOperation(const std::string& name);
  // Removes every control and handler of the navigator; idempotent.
  void deleteBar();

  // The event button's kind for the opening scene's object of a place of
  // kind `label` (null: the scene has no event).
  static EventKind eventKindOf(const SceneEventObject* object, const std::string& label);

  // What tests and the page read.
  const routeNavigation* navigation() const { return nav_ ? &*nav_ : nullptr; }
  const std::shared_ptr<platform::MovieClip>& panel() const { return panel_; }
  const std::shared_ptr<platform::MovieClip>& nextButton() const { return next_; }
  const std::shared_ptr<platform::MovieClip>& prevButton() const { return prev_; }
  const std::shared_ptr<platform::MovieClip>& areaLinkButton() const { return areaLink_; }
  const std::shared_ptr<platform::MovieClip>& eventButton() const { return eventButton_; }
  EventKind eventKind() const { return eventKind_; }
  const std::shared_ptr<platform::MovieClip>& storyMovie() const { return movie_; }
  const std::vector<std::shared_ptr<platform::DisplayObject>>& routeMarkers() const { return markers_; }
  const colosseoChallengeList* colosseumList() const { return colosseo_.get(); }
  const trapWindowMenu* trapWindow() const { return trapWindow_.get(); }
  bool torn() const { return torn_; }

  static std::span<const SymbolUse> symbolUses();

 private:
  void evaluateButtons();
  void placeMarkers();
  void move(std::optional<double> place, Direction direction);
  void showPanel(Direction direction);
  void offerAreaLink(const placeLinks::Offer& offer);
  void changeArea(placeLinks::Offer offer);
  void camera();
  void moveParty(double x, double y);
  void toggle();
  void spend(double st);
  void startGame();
  void refill();
  void removeAreaLink();
  void evaluateTrap(const PlaceObject& place, bool cleared);
  void openTrapWindow();
  void hideBranch();
  void showPlaceMenu(const PlaceObject& place);
  void evaluateEvent(const PlaceObject& place);
  void removeEventButton();
  void bindEventButton();
  void askEvent();
  void startSiege();
  void startStory();
  void playStory(std::shared_ptr<platform::MovieClip> movie);
  void finishStory();
  void disablePanel();
  // Binds the held quest panel's press to its explanation.
  void bindHeldPanel();

  std::shared_ptr<platform::MovieClip> page_;
  std::shared_ptr<platform::DisplayObjectContainer> map_;
  PageShell& game_;
  dataController* facade_ = nullptr;
  areaMapHost* host_ = nullptr;
  std::shared_ptr<platform::DisplayObjectContainer> under_;
  std::vector<std::shared_ptr<platform::Sprite>> thumbs_;
  std::shared_ptr<platform::DisplayObject> pointer_;

  std::optional<routeNavigation> nav_;
  std::shared_ptr<const PlaceObject> questObject_;
  std::shared_ptr<platform::MovieClip> next_, prev_, panel_, areaLink_;
  std::shared_ptr<platform::Sprite> markerLayer_;
  std::vector<std::shared_ptr<platform::DisplayObject>> markers_;
  bool hiddenForWorldMap_ = false;
  bool torn_ = false;
  bool areaLinkWasVisible_ = false;
  bool eventWasVisible_ = false;
  bool panelEnabled_ = true;

  EventKind eventKind_ = EventKind::None;
  std::shared_ptr<platform::MovieClip> eventButton_;
  std::unique_ptr<storyCheck> story_;
  std::unique_ptr<SceneEventObject> event_;
  std::shared_ptr<platform::MovieClip> movie_;
  std::unique_ptr<endMcEvent> movieWatcher_;

  std::unique_ptr<commentUtil> dialog_;
  std::unique_ptr<memberChecker> checker_;
  std::unique_ptr<colosseoChallengeList> colosseo_;
  std::unique_ptr<trapWindowMenu> trapWindow_;
  soundUtil sound_;
  // Bindings of the whole navigator; the panel's and the buttons' own end
  // when they are replaced.
  platform::CallbackScope scope_;
  platform::CallbackScope panelScope_;
  platform::CallbackScope branchScope_;
  platform::CallbackScope linkScope_;
  platform::CallbackScope stepScope_;
  platform::CallbackScope trapScope_;
  platform::CallbackScope eventScope_;
};

}  // namespace qwd
