#pragma once

#include <memory>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "models/app/AreaObject.h"
#include "models/app/CardOwnedObject.h"
#include "platform/core/Timer.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "utils/areaIntro.h"
#include "utils/soundUtil.h"
#include "view/setup/PageController.h"
#include "view/under/game/areaMapHost.h"

namespace qwd {

class gameMenuController;
class mapPartyListMenu;
class slideMap;

// Page ("game", 2), the area map, on the clip `gameMapPage`: the area's
// picture as a tilted plane (`map` with `map_base.img`), the route lines
// and place markers, the player pointer, the party thumbnails, the fog and
// the area's title; the world map with its area buttons; the area intro on
// the first entry into an area. The route navigator (slideMap) it builds at
// the end of each set-up moves the player; the position changes in memory
// only and is sent ("story/setCurrentPosition") when the page closes.
//
// Input is blocked (a transparent layer over the page) from entry until the
// first set-up completes and while the view switches to or from the world
// map. Every timer, tween, listener and promise step of a visit ends with
// the visit; the position save's reply still reaches the shell.
class game_map final : public PageController, public areaMapHost {
 public:
  static constexpr const char* WORLD_MAP = "世界地図";
  static constexpr const char* AREA_MAP = "地域地図";
  static constexpr const char* COLOSSEO_PLACE = "A5_P4";
  static constexpr int MAP_BUTTON = 4;  // the place menu's button of this page
  static constexpr double LINE_WIDTH = 35;
  static constexpr double THUMB_Y = 0;

  game_map(Clip clip, dataController* facade, PageShell& game);
  ~game_map() override;

  bool hasOpenContents() const override { return true; }
  void openContents() override;
  // Clears the map, the world map, the picker, the intro and the blocking
  // layer, tears the navigator down and saves the position (without the
  // busy indicator; a failure shows the plain connection-error dialog).
  // Safe to run twice (a quest start closes the page before its page change
  // closes it again): the second run finds nothing to remove and sends the
  // position only when it differs from the one the first run sent, or when
  // that save failed.
  void closeContents() override;

  void setMap(bool animate, size_t area, double place) override;
  void resetMap(size_t area, double place) override;
  void invertMap() override;
  bool ready() const override { return block; }
  platform::DisplayObjectContainer& pictureLayer() override { return *img_; }
  gameMenuController* placeMenu() override { return gmc.get(); }

  static std::span<const SymbolUse> symbolUses();

  // Public state, as the navigator and tests read it.
  bool block = false;
  // The place menu (`btn0` to `btn4` of the lower clip), made on entry.
  std::unique_ptr<gameMenuController> gmc;
  bool worldMapShown() const { return worldMap_ != nullptr && worldMapOn_; }
  size_t currentArea() const { return area_; }
  double currentPlace() const { return place_; }
  slideMap* navigator() const { return nav_.get(); }
  const std::vector<std::shared_ptr<platform::Sprite>>& thumbs() const { return thumbs_; }
  const std::vector<std::shared_ptr<platform::Shape>>& routeLines() const { return lines_; }
  const std::vector<std::shared_ptr<platform::DisplayObject>>& fog() const { return fog_; }
  const std::shared_ptr<platform::Sprite>& worldMap() const { return worldMap_; }
  const std::vector<std::shared_ptr<platform::DisplayObject>>& areaButtons() const { return areaButtons_; }
  const std::optional<areaIntro>& intro() const { return intro_; }
  const std::shared_ptr<platform::BitmapData>& introSlide() const { return shownSlide_; }
  bool blocked() const { return blockLayer_ != nullptr; }
  mapPartyListMenu* partyPicker() const { return picker_.get(); }

 private:
  using TeamList = std::vector<CardOwnedObject>;

  const AreaObject* areaAt(size_t area) const;
  void layBlock();
  void removeBlock();
  void recordPosition(size_t area, double place);
  void drawRoutes(const AreaObject& area);
  void showAreaTitle(const AreaObject& area, std::shared_ptr<TeamList> team, unsigned generation);
  void completeSetUp(const TeamList& team);
  void layThumbs(const TeamList& team, double placeX, double placeY);
  void layFog();
  void driftFog(size_t i, bool first);
  void clearMap();
  void openWorldMap();
  void closeWorldMap();
  void chooseArea(size_t area);
  void openPartyPicker();
  void reloadMap();
  void startIntro(size_t area, double place, std::vector<std::shared_ptr<platform::BitmapData>> pictures);
  void introFrame();
  void introTick();
  void endIntro();
  void stopIntro();
  void savePosition();
  void showPlaceMenu(const PlaceObject& place);
  double rnd(double n);

  std::shared_ptr<platform::DisplayObjectContainer> map_, mapBase_, img_, cover_, under_;
  std::shared_ptr<platform::DisplayObject> colosseo_;
  // The position this visit has sent ("areasSID", "placeSID"), while its
  // save has not failed; shared with the save's reply, which may come after
  // the page is gone.
  std::shared_ptr<std::optional<std::pair<std::string, std::string>>> sentPosition_ =
      std::make_shared<std::optional<std::pair<std::string, std::string>>>();
  size_t area_ = 0;
  double place_ = 0;
  unsigned generation_ = 0;  // each setting of the map; late replies of an older one are dropped
  bool worldMapOn_ = false;
  double rememberedX_ = 0;

  std::unique_ptr<slideMap> nav_;
  std::shared_ptr<platform::Bitmap> picture_;
  std::vector<std::shared_ptr<platform::Shape>> lines_;
  std::vector<std::shared_ptr<platform::DisplayObject>> markers_;
  std::shared_ptr<platform::DisplayObject> pointer_, shadow_;
  std::vector<std::shared_ptr<platform::Sprite>> thumbs_;
  std::vector<std::shared_ptr<platform::DisplayObject>> fog_;
  std::shared_ptr<platform::DisplayObject> blockLayer_;
  std::shared_ptr<platform::Sprite> worldMap_;
  std::vector<std::shared_ptr<platform::DisplayObject>> quadrants_, areaButtons_;
  platform::CallbackScope worldScope_{scope_};
  platform::CallbackScope thumbScope_{scope_};

  std::optional<areaIntro> intro_;
  std::vector<std::shared_ptr<platform::BitmapData>> slides_;
  std::shared_ptr<platform::BitmapData> shownSlide_;
  std::shared_ptr<platform::Sprite> introLayer_;
  std::unique_ptr<platform::Timer> introTimer_;

  std::unique_ptr<mapPartyListMenu> picker_;
  soundUtil sound_;
  std::mt19937 random_;
};

}  // namespace qwd
