#pragma once

#include <memory>
#include <span>
#include <string>

#include "models/app/PlaceObject.h"
#include "view/setup/PageController.h"
#include "view/under/game/placeScene.h"

namespace qwd {

// Page ("game", 8), the tavern of the current town, on the clip
// `gameBarPage`: the place's tavern picture and name, the place menu with
// the tavern marked, and the bar keeper played by the event player. The bar
// keeper's handler (one of the four bartenders) asks with its own words
// whether to introduce somebody; yes opens the tavern's player list
// ("game", 10), no only closes. The bar keeper stays bound: every tap asks
// again.
class game_bar final : public PageController {
 public:
  static constexpr const char* TITLE_SUFFIX = "の酒場";

  // The bartenders: each handler name with its words.
  struct Bartender {
    const char* handler;
    const char* words;
  };
  static std::span<const Bartender> bartenders();

  game_bar(Clip clip, dataController* facade, PageShell& game);
  ~game_bar() override;

  bool hasOpenContents() const override { return true; }
  void openContents() override;
  void closeContents() override;

  static std::span<const SymbolUse> symbolUses();

  EventProcessor* events() const { return &scene_.events(); }

 private:
  EventProcessor::Handlers bartenderHandlers();
  void ask(const char* words);

  PlaceObject place_;
  placeScene scene_;
};

}  // namespace qwd
