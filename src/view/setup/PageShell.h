#pragma once

#include "utils/GameShell.h"
#include "view/setup/BusyControl.h"
#include "view/setup/ItemBoxControl.h"
#include "view/setup/MenuSlides.h"
#include "view/setup/MusicControl.h"
#include "view/setup/OverlayControl.h"
#include "view/setup/PageRequests.h"

namespace qwd {

// Everything a page reaches of the shell, as narrow interfaces: page
// changes, the menu slides, the music channel, the busy indicator, the item
// box, and the operations dialogs and menu bars call back into. `Game`
// implements it and is what every page receives; page tests hand a fake.
class PageShell : public GameShell,
                  public PageRequests,
                  public MenuSlides,
                  public MusicControl,
                  public BusyControl,
                  public ItemBoxControl,
                  public OverlayControl {
 public:
  // Both bases name the page request; one override serves them, and the
  // request by page name stays reachable beside it.
  using GameShell::autoPageChange;
  void autoPageChange(double num, const std::string& transition, const std::string& category) override = 0;
  // Both bases name the menu layer; one override serves them.
  std::shared_ptr<platform::DisplayObjectContainer> menuLayer() override = 0;
};

}  // namespace qwd
