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
class memberChecker;
class trapWindowMenu;

// The route navigator of the area map: it keeps the player on one opened
// route of the area (routeNavigation), moves him one place per tap of its
// next and prev buttons, shows the place panel of the place shown, the
// branch button where routes meet, the area link at a route's end, brings
// the map into the tilted close view over the place, and starts quests:
// card-box check, stamina gate, "users/consumeStamina", the run state and
// page ("game", 4). Moves are recorded in memory only (`Me.setCurrentPosition`).
//
// The page makes one per set-up of an area map and tears it down
// (`deleteBar`) before the next and when it closes. Every listener, tween
// and promise step it binds ends with `deleteBar` or its destruction.
class slideMap {
 public:
  enum class Direction { Next, Prev };

  static constexpr double PANEL_X = 178;
  static constexpr double PANEL_Y = 515;
  static constexpr double PANEL_SECONDS = 0.5;
  static constexpr double CAMERA_SECONDS = 1.5;

  // Nothing is shown until `setupItem`. `page` and `map` are the page clip
  // and its map clip.
  slideMap(std::shared_ptr<platform::MovieClip> page, std::shared_ptr<platform::DisplayObjectContainer> map,
           PageShell& game);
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
  // Opens today's colosseum list.
  void colosseoChallengeListWindow();
  // Removes every control and handler of the navigator; idempotent.
  void deleteBar();

  // What tests and the page read.
  const routeNavigation* navigation() const { return nav_ ? &*nav_ : nullptr; }
  const std::shared_ptr<platform::MovieClip>& panel() const { return panel_; }
  const std::shared_ptr<platform::MovieClip>& nextButton() const { return next_; }
  const std::shared_ptr<platform::MovieClip>& prevButton() const { return prev_; }
  const std::shared_ptr<platform::MovieClip>& areaLinkButton() const { return areaLink_; }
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

  std::unique_ptr<commentUtil> dialog_;
  std::unique_ptr<memberChecker> checker_;
  std::unique_ptr<colosseoChallengeList> colosseo_;
  std::unique_ptr<trapWindowMenu> trapWindow_;
  soundUtil sound_;
  // Bindings of the whole navigator; the panel's and the buttons' own end
  // when they are replaced.
  std::unique_ptr<platform::CallbackScope> scope_ = std::make_unique<platform::CallbackScope>();
  std::unique_ptr<platform::CallbackScope> panelScope_ = std::make_unique<platform::CallbackScope>();
  std::unique_ptr<platform::CallbackScope> branchScope_ = std::make_unique<platform::CallbackScope>();
  std::unique_ptr<platform::CallbackScope> linkScope_ = std::make_unique<platform::CallbackScope>();
  std::unique_ptr<platform::CallbackScope> stepScope_ = std::make_unique<platform::CallbackScope>();
  std::unique_ptr<platform::CallbackScope> trapScope_ = std::make_unique<platform::CallbackScope>();
};

}  // namespace qwd
