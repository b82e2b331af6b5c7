#pragma once

#include <array>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "cevent/endMcEvent.h"
#include "platform/core/CallbackScope.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"
#include "view/setup/Pages.h"
#include "view/setup/PageRequests.h"
#include "view/setup/SymbolUse.h"

namespace qwd {

class dataController;
struct PlaceObject;

// The place menu: up to five buttons (`btn0` to `btn4` of a menu clip) that
// lead to the scenes of the current place. Which buttons show comes from the
// place's `top_btn`; which can be pressed from the place's kind and whether
// the player has cleared it; a button whose scene holds a story event that
// can start now carries an `eventFlag`. The controller owns no page: it sets
// the buttons of a page's menu clip up and takes them down again.
class gameMenuController {
 public:
  // The presses' handlers: each opens its button's page with "normal".
  void openEnter();
  void openBasecamp();
  void openCity();
  void openBar();
  void openMap();

  // Button number -> its handler and the page it opens.
  struct Target {
    int button;
    void (gameMenuController::*handler)();
    PageAddress page;
    const char* scene;  // the scene type whose playable events flag the button; "" for none
  };
  static constexpr std::array<Target, 5> kTargets = {{
      {0, &gameMenuController::openEnter, Pages::my_game, ""},
      {1, &gameMenuController::openBasecamp, Pages::game_basecamp, "basecamp"},
      {2, &gameMenuController::openCity, Pages::game_city, "city"},
      {3, &gameMenuController::openBar, Pages::game_bar, "bar"},
      {4, &gameMenuController::openMap, Pages::game_map, ""},
  }};
  static constexpr double kSlot = 120;
  static constexpr double kFlagX = 50;
  static constexpr double kFlagY = 100;

  // `facade` counts the playable events and tells whether a place is
  // cleared; `game` serves the presses. Both must outlive the controller.
  gameMenuController(dataController* facade, PageRequests& game);
  // Flags still closing are removed at once: a flag left in a button would
  // show on the next visit of the page that owns the menu clip.
  ~gameMenuController();
  gameMenuController(const gameMenuController&) = delete;
  gameMenuController& operator=(const gameMenuController&) = delete;

  // Hides `btn0` to `btn4` of `menu`. Throws platform::Error naming a
  // missing button.
  static void disableBtn(platform::DisplayObjectContainer& menu);
  // The menu of a place's scene: hides the buttons of the `under` child of
  // `page`, then sets the place's up there with `current` as the scene shown
  // now. Throws platform::Error as `disableBtn` and `settingBtn` do.
  static std::unique_ptr<gameMenuController> standOn(const platform::DisplayObjectContainer& page,
                                                     dataController* facade, PageRequests& game,
                                                     const PlaceObject& place, int current);
  // Sets the place's buttons up on `menu` with `current` as the scene shown
  // now; with `presses` off the buttons show their frames and take no press.
  // A second set-up without a take-down forgets the earlier buttons and
  // flags (the old flags stay where they are). Throws platform::Error for a
  // button number outside 0 to 4 or a missing button clip, changing nothing.
  void settingBtn(std::shared_ptr<platform::DisplayObjectContainer> menu, const PlaceObject& place, int current,
                  bool presses = true);
  // Takes the buttons of the last set-up down: no press, hidden, and each
  // flag removed (`atOnce`) or played from "close" and removed at its last
  // frame. Does nothing before the first set-up or twice.
  void deleteBtn(bool atOnce = false);

  // The x of the i-th of n buttons: centred slots of 120 px on the 640-px layout.
  static double buttonX(size_t i, size_t n);
  // Whether button `b` of a place of kind `label` can be pressed.
  static bool canPress(int b, const std::string& label, bool cleared);
  // The number of playable events that flag button `b`, from the counts by scene type.
  static int flagCount(int b, const std::map<std::string, int>& countsByScene);

  // The flag set up for button `b`, or null.
  std::shared_ptr<platform::MovieClip> flagOf(int b) const;
  // The number of flags still playing their closing animation.
  size_t closingFlags() const { return closing_.size(); }

  static std::span<const SymbolUse> symbolUses();

 private:
  struct Button {
    int number = 0;
    std::shared_ptr<platform::MovieClip> clip;
    std::shared_ptr<platform::MovieClip> flag;
    platform::Subscription press;
  };
  struct Closing {
    std::shared_ptr<platform::MovieClip> flag;
    std::unique_ptr<endMcEvent> watcher;
    platform::Subscription done;
  };
  void finishClosing(platform::MovieClip* flag);
  void open(int button);

  dataController* facade_;
  PageRequests& game_;
  std::vector<Button> buttons_;
  std::vector<std::unique_ptr<Closing>> closing_;
};

}  // namespace qwd
