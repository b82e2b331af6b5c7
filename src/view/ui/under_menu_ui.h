#pragma once

#include <memory>
#include <vector>

#include "models/dynamics/Me.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/EventDispatcher.h"
#include "view/setup/Pages.h"
#include "view/setup/SymbolUse.h"

namespace qwd {

class GameShell;
class MenuFacade;

// The bottom menu: six tabs (`btn0` to `btn5`) that open the home page of
// each category with "normal", and badges (`c0` to `c5`, field `counter`)
// that count what is new. It follows the player as an observer; dropping it
// ends its handlers and its place on the observer list.
class under_menu_ui : public MeObserver {
 public:
  // The tab order of the bottom menu.
  // The page each tab opens: the first of the tab's category.
  static constexpr PageAddress TAB_PAGES[6] = {Pages::my_game, Pages::my_items,  Pages::my_shop,
                                               Pages::my_gacha, Pages::my_friend, Pages::my_etc};

  // Binds the tabs, hides the badges of tabs 0 and 2, attaches itself to the
  // player and runs `update`.
  static std::shared_ptr<under_menu_ui> create(std::shared_ptr<platform::DisplayObjectContainer> clip,
                                               MenuFacade* facade, GameShell* game);
  ~under_menu_ui() override;

  // Sets the badges of tabs 1, 3, 5 and 4 from the facade's counts.
  void update() override;
  // A count above 0 shows badge `tab` with the count (taking no presses);
  // otherwise it is hidden.
  void setCounter(double count, int tab);
  // Removes the six press handlers.
  void closeContents();

  // The bottom menu's children that the menu and the shell read.
  static std::span<const SymbolUse> symbolUses();

  under_menu_ui(std::shared_ptr<platform::DisplayObjectContainer> clip, MenuFacade* facade, GameShell* game);

 private:
  std::shared_ptr<platform::DisplayObjectContainer> clip_;
  MenuFacade* facade_;
  GameShell* game_;
  std::vector<platform::Subscription> handlers_;
};

}  // namespace qwd
