#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "models/app/CardOwnedObject.h"
#include "platform/core/CallbackScope.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Library.h"
#include "utils/cardImgController.h"
#include "utils/commentUtil.h"
#include "utils/leaderSpTitle.h"
#include "utils/partyTeamSummary.h"
#include "utils/soundUtil.h"
#include "view/setup/SymbolUse.h"

namespace qwd {

class dataController;
class GameShell;

// The party picker of the entrance page and the area map: it asks the
// facade for the player's teams and, when they arrive, opens over the page
// clip on the main team; the arrows page through the first six teams (or
// those the player holds), and the decide button asks "部隊を変更しますか？"
// and makes the shown team the main team. On success it closes and calls
// the reload callback; on failure the connection-error dialog shows (no
// retry) and the picker stays. Nothing of it runs after `_prevPage` or
// destruction.
class mapPartyListMenu {
 public:
  using Reload = std::function<void()>;
  static constexpr const char* kQuestion = "部隊を変更しますか？";

  mapPartyListMenu(platform::CallbackScope& scope, std::shared_ptr<platform::DisplayObjectContainer> page,
                   GameShell* game, dataController* facade, Reload reload,
                   const platform::Library& library = platform::Library::instance());
  ~mapPartyListMenu();
  mapPartyListMenu(const mapPartyListMenu&) = delete;
  mapPartyListMenu& operator=(const mapPartyListMenu&) = delete;

  // Closes the picker: thumbnails, dialog, picker and blocking layer.
  void _prevPage();

  bool isOpen() const { return picker_ != nullptr; }
  size_t index() const { return index_; }
  const std::shared_ptr<platform::DisplayObjectContainer>& picker() const { return picker_; }

  static std::vector<SymbolUse> symbolUses();

 private:
  using TeamList = std::vector<CardOwnedObject>;
  void open(std::vector<TeamList> teams);
  void showTeam();
  void clearThumbs();
  void page(int step);
  void decide();
  void change();

  std::shared_ptr<platform::DisplayObjectContainer> page_clip;
  GameShell* game_;
  Reload reload_;
  const platform::Library& library_;
  leaderSpTitle titles_;
  std::vector<TeamList> teams_;
  size_t index_ = 0;
  std::shared_ptr<platform::DisplayObjectContainer> cover_, picker_;
  std::vector<std::shared_ptr<platform::DisplayObject>> thumbs_;
  std::unique_ptr<cardImgController> pictures_;
  std::unique_ptr<commentUtil> dialog_;
  soundUtil sound_;
  platform::CallbackScope scope_;
};

}  // namespace qwd
