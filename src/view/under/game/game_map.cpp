/*
 * Draws the map of one area with its routes, party thumbnails and fog, switches between it and a
 * world map where another area can be chosen, and plays the picture intro of an area. Every
 * opening goes through setMap, which loads the picture and the main team; the team's arrival leads
 * through drawRoutes and showAreaTitle to completeSetUp, which hands the scene to the navigator.
 * setMap and resetMap each raise generation_, and a reply carrying an older number leaves the map
 * alone. clearMap takes down the pieces of the area map and closeWorldMap those of the world map;
 * both may be called when nothing is there. An intro runs on a timer and the frame listener and
 * leads back into setMap.
 */
#include "view/under/game/game_map.h"

#include <array>
#include <cmath>

#include "models/TempStore.h"
#include "models/dataController.h"
#include "models/dynamics/Me.h"
#include "models/statics/Image.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/core/RandomSource.h"
#include "platform/display/Event.h"
#include "platform/display/Library.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenVars.h"
#include "utils/mapCamera.h"
#include "utils/mapPartyListMenu.h"
#include "utils/partyThumbLayout.h"
#include "utils/routeStep.h"
#include "utils/worldMapLayout.h"
#include "view/under/game/gameMenuController.h"
#include "view/under/game/colosseoChallengeList.h"
#include "view/under/game/slideMap.h"
#include "view/under/game/trapWindowMenu.h"

namespace qwd {

namespace {

constexpr std::string_view kToggleLabels[] = {"start", "back"};
constexpr std::string_view kMenuLabels[] = {"over", "out", "block"};
constexpr ChildUse kPageChildren[] = {
    {"map", ChildKind::Container},        {"map.map_base", ChildKind::Container},
    {"map.map_base.img", ChildKind::Container}, {"cover", ChildKind::Container},
    {"title", ChildKind::Text},           {"under", ChildKind::Container},
    {"under.btn0", ChildKind::Clip, kMenuLabels}, {"under.btn1", ChildKind::Clip, kMenuLabels},
    {"under.btn2", ChildKind::Clip, kMenuLabels}, {"under.btn3", ChildKind::Clip, kMenuLabels},
    {"under.btn4", ChildKind::Clip, kMenuLabels}, {"under.updownBtn", ChildKind::Container},
    {"under.updownBtn.btn", ChildKind::Clip, kToggleLabels}, {"under.updownBtn.title", ChildKind::Text},
    {"under.routeBtn"},                   {"colosseo"}};
constexpr ChildUse kTitleChildren[] = {{"title", ChildKind::Text}};
constexpr ChildUse kWorldChildren[] = {{"base", ChildKind::Container}};
// The world map builds the names wm1 to wm4 and a0 to a11 at run time from a picture or area
// number, so in this code they stand as literals in this table alone. An area button with a higher
// number needs its entry here as well.
constexpr SymbolUse kUses[] = {
    {"gameMapPage", kPageChildren}, {"pointer"}, {"pointer_b"}, {"areaMapTitleMc", kTitleChildren},
    {"mapKage"}, {"fogMc2"}, {"worldMap", kWorldChildren}, {"wm1"}, {"wm2"}, {"wm3"}, {"wm4"},
    {"blockLayer2"}, {"a0"}, {"a1"}, {"a2"}, {"a3"}, {"a4"}, {"a5"}, {"a6"}, {"a7"}, {"a8"}, {"a9"}, {"a10"},
    {"a11"}};

// Fog clips by device class: x bases of the drifting eight, and of the still four.
constexpr std::array<double, 8> kFogDrifting{1200, 800, 500, 100, -100, -500, -800, -1200};
constexpr std::array<double, 4> kFogStill{800, 300, -300, -800};

// The views of the map clip.
constexpr mapCamera::View kEntryView{0, 0, 0, 0};
// Flat and far off: rotationX is 0 and z is 30000, against a z of 5000 and a tilt for the view
// that invertMap returns to.
constexpr mapCamera::View kOverview{0, 200, 30000, 0};
// invertMap waits for this move with a timeout of 1500 ms before it starts the next one, so the
// two values must change together.
constexpr double kOverviewSeconds = 1.5;

const platform::Library& library() { return platform::Library::instance(); }

platform::TweenVars to(std::initializer_list<std::pair<std::string_view, double>> props, double seconds) {
  platform::TweenVars v;
  for (const auto& [k, value] : props) v.to(k, value);
  v.time(seconds);
  return v;
}

// Sets the view at once, without a tween; a tween of the same object that is still running would
// go on changing these values.
void putView(platform::DisplayObject& o, const mapCamera::View& v) {
  o.setPosition(v.x, v.y);
  o.setZ(v.z);
  o.setRotationX(v.rotationX);
}

// Accepts null and objects without a parent, which is what lets the clearing methods run twice. It
// only detaches: the caller still has to drop its own pointer.
void removeFrom(const std::shared_ptr<platform::DisplayObject>& o) {
  if (o && o->parent()) o->removeFromParent();
}

}  // namespace

// The returned span points into a function-local static that is filled on the first call and not
// changed afterwards, so it stays valid for as long as the program runs.
std::span<const SymbolUse> game_map::symbolUses() {
  // The page's own table and those of the navigator and the colosseum list
  // it shows.
  static const std::vector<SymbolUse> all = [] {
    std::vector<SymbolUse> v(std::begin(kUses), std::end(kUses));
    for (const auto& u : slideMap::symbolUses()) v.push_back(u);
    for (const auto& u : colosseoChallengeList::symbolUses()) v.push_back(u);
    for (const auto& u : trapWindowMenu::symbolUses()) v.push_back(u);
    for (const auto& u : gameMenuController::symbolUses()) v.push_back(u);
    return v;
  }();
  return all;
}

// Looks up the fixed children once. The map, its base and img, the cover and the under bar are
// used later without a null test, so the clip has to carry them; colosseo alone may be absent and
// is tested wherever it is used.
game_map::game_map(Clip clip, dataController* facade, PageShell& game)
    : PageController(std::move(clip), facade, game), random_(platform::RandomSource::seed()) {
  map_ = clip_->childAs<platform::DisplayObjectContainer>("map");
  mapBase_ = map_->childAs<platform::DisplayObjectContainer>("map_base");
  img_ = mapBase_->childAs<platform::DisplayObjectContainer>("img");
  cover_ = clip_->childAs<platform::DisplayObjectContainer>("cover");
  under_ = clip_->childAs<platform::DisplayObjectContainer>("under");
  colosseo_ = clip_->child("colosseo");
  // For the visit: the colosseo's press (it is shown once its place is
  // cleared) and the frames of an area's intro.
  if (colosseo_)
    scope_.on(*colosseo_, platform::PointerEvent::CLICK, [this](platform::Event&) {
      // The navigator does not exist before completeSetUp has run, so an earlier press is ignored.
      if (nav_ && colosseo_->visible()) nav_->colosseoChallengeListWindow();
    });
  // The listener is set once and not per intro; introFrame returns at once while there is nothing
  // to mix.
  scope_.on(*clip_, platform::Event::ENTER_FRAME, [this](platform::Event&) { introFrame(); });
}

game_map::~game_map() {
  stopIntro();
  picker_.reset();
  nav_.reset();
}

// Gives a whole number from 0 to n, both ends included. Because a uniform real is rounded, the two
// ends come up half as often as the others: for rnd(100), 0 takes only draws below 0.5, while 1
// takes those from 0.5 to 1.5.
double game_map::rnd(double n) {
  std::uniform_real_distribution<double> d(0, n);
  return std::round(d(random_));
}

// Returns null without a facade or for an index past the end, and callers rely on that as their
// range check. The pointer leads into areaArray itself, so it is looked up again in later
// callbacks instead of being kept.
const AreaObject* game_map::areaAt(size_t area) const {
  if (!facade_ || area >= facade_->areaArray.size()) return nullptr;
  return &facade_->areaArray[area];
}

// Lays one invisible 640 by 960 layer on top of the page's other children. A second call changes
// nothing, so calls are not counted: a single removeBlock takes the layer away however often it
// was asked for.
void game_map::layBlock() {
  if (blockLayer_) return;
  blockLayer_ = library().create("blockLayer2");
  blockLayer_->setWidth(640);
  blockLayer_->setHeight(960);
  blockLayer_->setAlpha(0);
  clip_->addChild(blockLayer_);
}

void game_map::removeBlock() {
  removeFrom(blockLayer_);
  blockLayer_.reset();
}

// Prepares a visit and starts the first map without animation. The block layer laid here stays
// until completeSetUp removes it, after the team has loaded and the title has faded.
void game_map::openContents() {
  // Forgets what the last visit sent, so this visit saves its position on closing even if it
  // equals the earlier one.
  sentPosition_->reset();
  layBlock();
  // The cover carries the area title and the intro pictures; with the mouse off they do not take
  // presses meant for what lies below.
  cover_->setMouseEnabled(false);
  if (auto* c = dynamic_cast<platform::DisplayObjectContainer*>(cover_.get())) c->setMouseChildren(false);
  gmc = std::make_unique<gameMenuController>(facade_, game_);
  gameMenuController::disableBtn(*under_);
  putView(*map_, kEntryView);
  if (!facade_) return;
  // A negative number, such as -1, becomes area 0; converting it to size_t directly would be
  // undefined. A number past the last area passes here and is turned away by areaAt in setMap.
  area_ = static_cast<size_t>(std::max(0.0, facade_->area_num()));
  place_ = facade_->point_num();
  if (auto b = under_->findChild("routeBtn")) b->setVisible(false);
  if (colosseo_) colosseo_->setVisible(false);
  setMap(false, area_, place_);
}

// A failure to set the position is logged and goes no further, so the map still opens. Without a
// player only the image counter is reset.
void game_map::recordPosition(size_t area, double place) {
  TempStore::back_images_num = 0;
  if (!Me::my) return;
  try {
    Me::my->setCurrentPosition(static_cast<double>(area), place);
  } catch (const platform::Error& e) {
    platform::logLine("area map: " + e.message());
  }
}

// Opens an area at a place. With animate the old scene is cleared and the view flies to the
// overview; without it the caller must have cleared already or be starting afresh. The music,
// place buttons and titles change at once, while the picture and the team arrive separately and in
// either order. An unknown area returns before anything is touched.
void game_map::setMap(bool animate, size_t area, double place) {
  const AreaObject* a = areaAt(area);
  if (!a) return;
  // The replies below carry this number. A second setMap or a resetMap raises generation_, and
  // they then find a mismatch and leave the newer map untouched.
  const unsigned generation = ++generation_;
  area_ = area;
  place_ = place;
  if (animate) {
    clearMap();
    closeWorldMap();
    scope_.tween(*map_, to({{"x", kOverview.x}, {"y", kOverview.y}, {"z", kOverview.z}, {"rotationX", 0}},
                           kOverviewSeconds));
  }
  // A place outside the area falls back to the first one: with five places, 7 or -1 gives 0, while
  // 4 is kept. This serves only the music and the menu; place_ and the recorded position keep the
  // number as given.
  const double p = place >= 0 && place < static_cast<double>(a->pointArray.size()) ? place : 0;
  if (const auto& point = a->pointArray.empty() ? nullptr : a->pointArray[static_cast<size_t>(p)]) {
    game_.changeSound(point->mainBgmClass);
    showPlaceMenu(*point);
  }
  auto toggle = under_->childAs<platform::MovieClip>("updownBtn.btn");
  // Played only from "start", so opening one map after another does not run the animation again.
  if (toggle->currentLabel() == "start") toggle->gotoAndPlay("back");
  under_->childAs<platform::TextField>("updownBtn.title")->setText(WORLD_MAP);
  clip_->childAs<platform::TextField>("title")->setText("-" + a->name_id + "-");

  if (a->map) {
    a->map->getBmpDataPromise().then(
        scope_.guard([this, generation](const std::shared_ptr<platform::BitmapData>& data) {
          if (generation != generation_ || !data) return;
          removeFrom(picture_);
          picture_ = std::make_shared<platform::Bitmap>(data);
          // A picture smaller than the layout (the bundled stand-ins) is
          // stretched over it, so that every place lies on it.
          if (picture_->width() < 640) picture_->setWidth(640);
          if (picture_->height() < 960) picture_->setHeight(960);
          // Index 0 puts the picture beneath the lines, markers and pointer, which may already be
          // there if the team was answered first.
          img_->addChildAt(picture_, 0);
          map_->setPosition(kOverview.x, kOverview.y);
          map_->setZ(kOverview.z);
        }),
        [](const platform::Error& e) { platform::logLine("area map: the map picture: " + e.message()); });
  }
  if (!Me::my) return;
  // The rest of the set-up hangs on this reply: routes, position, pointer, title and, after the
  // title, the navigator. Without a player none of it is started.
  facade_->getCardOwnedObjectsInMainTeam(Me::my)
      .then(scope_.guard([this, generation, area, place](const TeamList& team) {
              if (generation != generation_) return;
              const AreaObject* a = areaAt(area);
              if (!a) return;
              drawRoutes(*a);
              recordPosition(area, place);
              // The place is read back from the facade after recordPosition instead of being taken
              // from the argument, and completeSetUp reads it the same way, so the pointer and the
              // thumbnails stand at the same place.
              const double p = facade_->point_num();
              if (p >= 0 && p < static_cast<double>(a->pointArray.size()) && a->pointArray[static_cast<size_t>(p)]) {
                const auto& point = *a->pointArray[static_cast<size_t>(p)];
                removeFrom(pointer_);
                pointer_ = library().create("pointer");
                pointer_->setPosition(point.x, point.y);
                img_->addChild(pointer_);
              }
              showAreaTitle(*a, std::make_shared<TeamList>(team), generation);
            }),
            [this](const platform::Error& e) {
              platform::logLine("area map: the main team: " + e.message());
              game_.loadingOut();
            });
}

// Removes the buttons of the previous place before laying the new ones. An error from settingBtn
// is logged, so a menu that cannot be laid does not keep the map from opening.
void game_map::showPlaceMenu(const PlaceObject& place) {
  if (!gmc) return;
  // The buttons show where the player stands; the navigator lets them take
  // presses once it shows the place.
  gmc->deleteBtn();
  try {
    gmc->settingBtn(under_, place, MAP_BUTTON, false);
  } catch (const platform::Error& e) {
    platform::logLine("area map: the place menu: " + e.message());
  }
}

// Draws the routes anew, replacing earlier lines and markers. A route that is not opened shows
// only the marker of its first place; an opened one gets a line through its places and a marker at
// each.
void game_map::drawRoutes(const AreaObject& area) {
  for (auto& l : lines_) removeFrom(l);
  for (auto& m : markers_) removeFrom(m);
  lines_.clear();
  markers_.clear();
  const auto& points = area.pointArray;
  // Route entries are indexes held as doubles. One outside the area gives null and is skipped:
  // with five places, the route 2, 9, 4 is drawn from 2 straight to 4, and the missing 9 counts as
  // not cleared for that segment.
  auto pointAt = [&](double index) -> const PlaceObject* {
    if (index < 0 || index >= static_cast<double>(points.size())) return nullptr;
    return points[static_cast<size_t>(index)].get();
  };
  auto cleared = [&](const PlaceObject* p) { return p && facade_->isPointCleared(p->staticID); };
  auto marker = [&](const PlaceObject& p) {
    auto m = library().create("pointer_b");
    m->setPosition(p.x, p.y);
    img_->addChild(m);
    markers_.push_back(std::move(m));
  };
  for (const RouteObject& route : area.routeData) {
    auto line = std::make_shared<platform::Shape>();
    img_->addChild(line);
    lines_.push_back(line);
    if (route.route.empty()) continue;
    const PlaceObject* first = pointAt(route.route.front());
    if (!first) continue;
    line->graphics().moveTo(first->x, first->y);
    marker(*first);
    if (!facade_->isRouteOpened(route.staticID)) continue;
    for (size_t k = 0; k < route.route.size(); ++k) {
      const PlaceObject* p = pointAt(route.route[k]);
      if (!p) continue;
      // Stays empty for the first entry, which no segment leads to; its lineTo ends where moveTo
      // began. From the second entry on it tells whether the previous place is cleared, and both
      // states together decide the opacity.
      std::optional<bool> before;
      if (k > 0) before = cleared(pointAt(route.route[k - 1]));
      line->graphics().lineStyle(LINE_WIDTH, 0x000000, routeStep::segmentAlpha(cleared(p), before));
      line->graphics().lineTo(p->x, p->y);
      marker(*p);
    }
  }
}

// Shows the area's name for three seconds and then starts completeSetUp. The text is drawn into a
// bitmap, and that single picture is moved and faded. The team is passed along by shared pointer
// because the reply that delivered it is long over by then.
void game_map::showAreaTitle(const AreaObject& area, std::shared_ptr<TeamList> team, unsigned generation) {
  auto title = library().createAs<platform::DisplayObjectContainer>("areaMapTitleMc");
  title->childAs<platform::TextField>("title")->setText(area.name_id);
  const platform::Rect r = title->getBounds(title.get());
  // Measured to the right and lower edge, not just by width and height, since drawing starts at
  // the clip's origin: an edge at 120.3 needs 121 pixels. The lower limit of 1 keeps an empty name
  // from asking for a bitmap without size.
  auto data = std::make_shared<platform::BitmapData>(std::max(1, static_cast<int>(std::ceil(r.x + r.width))),
                                                     std::max(1, static_cast<int>(std::ceil(r.y + r.height))), true,
                                                     0x00000000);
  data->draw(*title);
  auto bitmap = std::make_shared<platform::Bitmap>(data);
  // An empty cover has no height, so 960 stands in. The title then starts at y 280, rises in
  // opacity until 380 over two seconds and fades out at 480 over one more.
  const double h = cover_->height() > 0 ? cover_->height() : 960;
  bitmap->setPosition(30, h / 2 - 200);
  bitmap->setAlpha(0);
  cover_->addChild(bitmap);
  platform::TweenVars in = to({{"y", h / 2 - 100}, {"alpha", 1}}, 2);
  in.onComplete(scope_.guard([this, bitmap, h, team, generation] {
    platform::TweenVars out = to({{"y", h / 2}, {"alpha", 0}}, 1);
    out.onComplete(scope_.guard([this, bitmap, team, generation] {
      removeFrom(bitmap);
      // The bitmap is removed in any case, but the set-up goes on only if no other map was begun
      // while the title was showing.
      if (generation == generation_) completeSetUp(*team);
    }));
    scope_.tween(*bitmap, out);
  }));
  scope_.tween(*bitmap, in);
}

// Last step of an opening: shadow, thumbnails and fog are laid, and a new navigator takes over the
// map. The thumbnails and the pointer must exist before setupItem, which receives them.
void game_map::completeSetUp(const TeamList& team) {
  // The old navigator was given the old thumbnails, so it is dismantled before layThumbs replaces
  // them.
  if (nav_) {
    nav_->deleteBar();
    nav_.reset();
  }
  // The shadow is made once per scene and dropped by clearMap. Its size is taken from img_, never
  // below 1.
  if (!shadow_) {
    shadow_ = library().create("mapKage");
    shadow_->setWidth(std::max(1.0, img_->width()));
    shadow_->setHeight(std::max(1.0, img_->height()));
    shadow_->setAlpha(0);
    shadow_->setMouseEnabled(false);
    img_->addChild(shadow_);
  }
  const AreaObject* a = areaAt(area_);
  const double p = facade_->point_num();
  const PlaceObject* point = nullptr;
  if (a && p >= 0 && p < static_cast<double>(a->pointArray.size())) point = a->pointArray[static_cast<size_t>(p)].get();
  layThumbs(team, point ? point->x : 0, point ? point->y : 0);
  block = true;
  if (auto* engine = platform::TweenEngine::currentOrNull()) {
    // Ends moves still under way, such as a flight to the overview, so that they do not pull at
    // the map once the navigator has it. A fade of the shadow is ended too and started afresh at
    // the end.
    engine->removeTweens(*shadow_);
    engine->removeTweens(*map_);
  }
  removeBlock();
  layFog();
  nav_ = std::make_unique<slideMap>(scope_, clip_, map_, game_);
  nav_->setupItem(facade_, thumbs_, pointer_, this, under_);
  if (colosseo_) {
    colosseo_->setVisible(facade_->isPointCleared(COLOSSEO_PLACE));
    if (colosseo_->visible()) {
      if (auto* b = dynamic_cast<platform::DisplayObjectContainer*>(colosseo_.get())) b->setMouseChildren(false);
      colosseo_->setButtonMode(true);
    }
  }
  scope_.tween(*shadow_, to({{"alpha", 1}}, 1));
}

// Builds a clickable thumbnail for each card of the team, as far as partyThumbLayout has cells;
// cards beyond them are left out. They start with alpha 0 and are not made visible here.
void game_map::layThumbs(const TeamList& team, double placeX, double placeY) {
  for (auto& t : thumbs_) removeFrom(t);
  thumbs_.clear();
  thumbScope_.begin();
  const auto cells = partyThumbLayout::cells(team.size());
  for (size_t i = 0; i < team.size() && i < cells.size(); ++i) {
    const CardOwnedObject& card = team[i];
    const uint32_t background = card.title == "ESA" ? 0xFF333333 : 0xFF000000;
    auto data = std::make_shared<platform::BitmapData>(static_cast<int>(partyThumbLayout::SIZE),
                                                       static_cast<int>(partyThumbLayout::SIZE), false, background);
    if (card.img && card.img->width() > 0 && card.img->height() > 0) {
      // Scaling by the longer side keeps the proportions. A picture of 300 by 150 fills the width
      // and the upper half, and the lower half keeps the background colour.
      const double s = partyThumbLayout::SIZE / std::max(card.img->width(), card.img->height());
      data->draw(*card.img, platform::Matrix::scaling(s, s), {}, platform::BlendMode::Normal, nullptr, true);
    }
    auto thumb = std::make_shared<platform::Sprite>();
    thumb->addChild(std::make_shared<platform::Bitmap>(data));
    thumb->setName("thumb" + std::to_string(i));
    thumb->setPosition(placeX + cells[i].x, placeY + THUMB_Y);
    thumb->setZ(cells[i].z);
    // Turned by -90 degrees against the map plane, the flat picture stands upright on the map; the
    // fog clips are turned the same way.
    thumb->setRotationX(-90);
    thumb->setAlpha(0);
    thumb->setButtonMode(true);
    thumbScope_.on(*thumb, platform::PointerEvent::CLICK, [this](platform::Event&) { openPartyPicker(); });
    mapBase_->addChild(thumb);
    thumbs_.push_back(std::move(thumb));
  }
}

// Replaces the fog: eight drifting clips or four still ones, depending on the device flag. Each
// fades in to a random opacity between 0.3 and 0.8.
void game_map::layFog() {
  for (auto& f : fog_) removeFrom(f);
  fog_.clear();
  const bool drifting = TempStore::iPhoneIsNewerThan4s;
  const std::vector<double> bases = drifting ? std::vector<double>(kFogDrifting.begin(), kFogDrifting.end())
                                             : std::vector<double>(kFogStill.begin(), kFogStill.end());
  for (double base : bases) {
    auto fog = library().create("fogMc2");
    // rnd(1) yields 0 or 1 with equal chance, so about half of the clips are turned round.
    if (rnd(1) >= 1) fog->setRotation(180);
    fog->setAlpha(0);
    fog->setRotationX(-90);
    fog->setMouseEnabled(false);
    // For the base 500 this gives an x from 500 to 600; y lies between -550 and -400.
    fog->setPosition(base + rnd(100), rnd(150) - 550);
    fog->setWidth(rnd(250) + 200);
    fog->setHeight(rnd(200) + 50);
    mapBase_->addChild(fog);
    std::uniform_real_distribution<double> alpha(0.3, 0.8);
    scope_.tween(*fog, to({{"alpha", alpha(random_)}}, 2));
    fog_.push_back(std::move(fog));
  }
  if (drifting)
    for (size_t i = 0; i < fog_.size(); ++i) driftFog(i, true);
}

// Moves one clip to the right and calls itself when the move is done, so the drift repeats until
// the clip is cleared or replaced.
void game_map::driftFog(size_t i, bool first) {
  if (i >= fog_.size()) return;
  auto fog = fog_[i];
  platform::TweenVars v;
  v.transition("linear");
  if (first) {
    // The first move starts from where the clip was laid and waits three seconds, by which time
    // the two-second fade-in is over. Its length grows with the index, from 100 seconds for clip 0
    // to 800 for clip 7, which keeps them from moving in step.
    v.to("x", rnd(400) + 1600).time(100.0 * static_cast<double>(i) + 100).delay(3);
  } else {
    std::uniform_real_distribution<double> alpha(0.3, 0.8);
    // Later rounds begin again on the left, at x from -800 to -200, with a new height, size and
    // opacity.
    fog->setX(-rnd(600) - 200);
    fog->setY(rnd(150) - 550);
    fog->setAlpha(alpha(random_));
    fog->setWidth(rnd(250) + 200);
    fog->setHeight(rnd(200) + 50);
    v.to("x", rnd(400) + 1200).time(rnd(100) + 100);
  }
  v.onComplete(scope_.guard([this, i, fog] {
    // The index alone is not enough: after layFog has run again, slot i may hold another clip.
    // Comparing the pointer ends the old clip's loop.
    if (i < fog_.size() && fog_[i] == fog) driftFog(i, false);
  }));
  scope_.tween(*fog, v);
}

// Takes down what setMap and completeSetUp laid, except the navigator, the menu buttons and the
// title. The pointers are reset too, and completeSetUp makes a new shadow only because shadow_ is
// null after this.
void game_map::clearMap() {
  auto* engine = platform::TweenEngine::currentOrNull();
  for (auto& f : fog_) {
    // A drift can run for minutes, so it is ended together with the clip it moves.
    if (engine) engine->removeTweens(*f);
    removeFrom(f);
  }
  fog_.clear();
  for (auto& t : thumbs_) removeFrom(t);
  thumbs_.clear();
  thumbScope_.end();
  for (auto& m : markers_) removeFrom(m);
  markers_.clear();
  if (auto b = under_->findChild("routeBtn")) b->setVisible(false);
  for (auto& l : lines_) removeFrom(l);
  lines_.clear();
  removeFrom(picture_);
  picture_.reset();
  removeFrom(pointer_);
  pointer_.reset();
  if (shadow_ && engine) engine->removeTweens(*shadow_);
  removeFrom(shadow_);
  shadow_.reset();
}

// ---- the world map

void game_map::invertMap() {
  // Switches between the two maps. The block layer covers the page during the change and is
  // removed when the camera move that ends the change is complete.
  sound_.setSound();
  layBlock();
  block = false;
  auto toggleTitle = under_->childAs<platform::TextField>("updownBtn.title");
  if (!worldMapOn_) {
    worldMapOn_ = true;
    toggleTitle->setText(AREA_MAP);
    if (auto b = under_->findChild("routeBtn")) b->setVisible(false);
    openWorldMap();
    return;
  }
  worldMapOn_ = false;
  toggleTitle->setText(WORLD_MAP);
  if (nav_ && facade_) nav_->routeCheck(facade_->point_num());
  closeWorldMap();
  setMap(true, area_, facade_ ? facade_->point_num() : place_);
  // Waits until the overview flight begun by setMap has ended, then brings the map back to the x
  // it had when the world map was opened, nearer and tilted.
  scope_.setTimeout(1500, [this] {
    if (shadow_) scope_.tween(*shadow_, to({{"alpha", 1}}, 1));
    platform::TweenVars v = to({{"x", rememberedX_}, {"y", 300}, {"z", 5000}, {"rotationX", mapCamera::TILT}}, 1.5);
    v.onComplete(scope_.guard([this] { removeBlock(); }));
    scope_.tween(*map_, v);
  });
}

// Adds the world map as a child of map_, so it moves with the same camera. Only the quadrant of
// the current area is there at first; the other quadrants and the dragging follow after the fade,
// when the area map below is cleared.
void game_map::openWorldMap() {
  worldScope_.begin();
  worldMap_ = library().createAs<platform::Sprite>("worldMap");
  worldMap_->setCacheAsBitmap(true);
  map_->addChild(worldMap_);
  auto base = worldMap_->childAs<platform::DisplayObjectContainer>("base");
  const size_t current = worldMapLayout::quadrantOf(area_);
  auto addQuadrant = [this, base](size_t q) {
    const auto& quadrant = worldMapLayout::QUADRANTS[q];
    auto pic = library().create("wm" + std::to_string(quadrant.picture));
    if (auto* b = dynamic_cast<platform::Bitmap*>(pic.get())) b->setSmoothing(true);
    pic->setWidth(worldMapLayout::QUADRANT_WIDTH);
    pic->setHeight(worldMapLayout::QUADRANT_HEIGHT);
    pic->setPosition(quadrant.x, quadrant.y);
    pic->setName("wm" + std::to_string(quadrant.picture));
    base->addChild(pic);
    quadrants_.push_back(std::move(pic));
  };
  addQuadrant(current);
  // Shifting the world by the quadrant's negated offset brings that quadrant to the front: one
  // placed at (640, 960) would put the world at (-640, -960).
  worldMap_->setPosition(-worldMapLayout::QUADRANTS[current].x, -worldMapLayout::QUADRANTS[current].y);
  worldMap_->setAlpha(0);

  auto addButton = [this](size_t area, bool now) {
    // An area without a position in the layout gets no button.
    const auto at = worldMapLayout::areaButton(area);
    if (!at) return;
    auto button = library().createAs<platform::MovieClip>(std::string("a").append(std::to_string(area)));
    button->setPosition(at->x, at->y);
    button->gotoAndStop(now ? "now" : "on");
    worldMap_->addChild(button);
    if (!now) {
      button->setButtonMode(true);
      button->setMouseChildren(false);
      worldScope_.on(*button, platform::PointerEvent::CLICK, [this, area](platform::Event& e) {
        e.stopPropagation();
        chooseArea(area);
      });
    }
    areaButtons_.push_back(std::move(button));
  };
  addButton(area_, true);
  if (facade_)
    for (size_t i = 0; i < facade_->areaArray.size(); ++i) {
      if (i == area_) continue;
      bool anyCleared = false;
      // One cleared route is enough to make another area selectable, and chooseArea then lands on
      // the first such route.
      for (const RouteObject& r : facade_->areaArray[i].routeData) anyCleared = anyCleared || facade_->isRouteCleared(r.staticID);
      if (anyCleared) addButton(i, false);
    }

  // Has to be read before the tween below starts changing x; invertMap returns to this value.
  rememberedX_ = map_->x();
  if (shadow_) scope_.tween(*shadow_, to({{"alpha", 0}}, 1));
  platform::TweenVars overview =
      to({{"x", kOverview.x}, {"y", kOverview.y}, {"z", kOverview.z}, {"rotationX", 0}}, kOverviewSeconds);
  overview.onComplete(scope_.guard([this] { removeBlock(); }));
  scope_.tween(*map_, overview);

  platform::TweenVars fade = to({{"alpha", 1}}, 1);
  // With the delay the fade ends after two seconds, half a second after the camera has arrived, so
  // the area map is cleared when the world map covers it fully.
  fade.delay(1);
  auto world = worldMap_;
  fade.onComplete(worldScope_.guard([this, current, addQuadrant, world] {
    if (worldMap_ != world) return;
    for (size_t q = 0; q < worldMapLayout::QUADRANTS.size(); ++q)
      if (q != current) addQuadrant(q);
    clearMap();
    block = true;
    worldScope_.on(*world, platform::PointerEvent::MOUSE_DOWN, [world](platform::Event&) {
      world->startDrag(false, worldMapLayout::dragBounds());
    });
    worldScope_.on(*world, platform::PointerEvent::MOUSE_UP, [world](platform::Event&) { world->stopDrag(); });
    worldScope_.on(*world, platform::PointerEvent::ROLL_OUT, [world](platform::Event&) { world->stopDrag(); });
  }));
  worldScope_.tween(*worldMap_, fade);
}

// Does nothing when no world map is open. The quadrants and buttons go at once, and the remaining
// clip fades out over a second.
void game_map::closeWorldMap() {
  if (!worldMap_) return;
  // Ended first, so that a fade still pending cannot add quadrants or drag listeners to a map
  // being taken down.
  worldScope_.end();
  for (auto& q : quadrants_) {
    if (auto* b = dynamic_cast<platform::Bitmap*>(q.get()); b && b->bitmapData()) b->bitmapData()->dispose();
    removeFrom(q);
  }
  quadrants_.clear();
  for (auto& b : areaButtons_) removeFrom(b);
  areaButtons_.clear();
  auto world = worldMap_;
  // Cleared before the fade, so another world map can be opened meanwhile. The local pointer keeps
  // the old clip alive, and its fade runs on scope_ because worldScope_ has just ended.
  worldMap_.reset();
  world->stopDrag();
  platform::TweenVars out = to({{"alpha", 0}}, 1);
  out.onComplete(scope_.guard([world] { removeFrom(world); }));
  scope_.tween(*world, out);
}

// Moves to the area whose button was pressed. Without a cleared route, or if the first cleared one
// has no places, it returns and the world map stays open.
void game_map::chooseArea(size_t area) {
  const AreaObject* a = areaAt(area);
  if (!a || !facade_) return;
  const RouteObject* route = nullptr;
  for (const RouteObject& r : a->routeData)
    if (facade_->isRouteCleared(r.staticID)) {
      route = &r;
      break;
    }
  if (!route || route->route.empty()) return;
  block = true;
  worldMapOn_ = false;
  under_->childAs<platform::TextField>("updownBtn.title")->setText(WORLD_MAP);
  closeWorldMap();
  recordPosition(area, route->route.front());
  // If the current place cannot be found, the error is logged and the area opens all the same;
  // setMap chooses the music once more from the place itself.
  try {
    game_.changeSound(facade_->currentPlaceObject().mainBgmClass);
  } catch (const platform::Error& e) {
    platform::logLine("area map: " + e.message());
  }
  // The navigator needs the landing place on an opened route: the first
  // place of the first cleared route, where place 0 may lie on none.
  setMap(true, area, route->route.front());
}

// ---- the party picker

void game_map::openPartyPicker() {
  // An open picker is kept, so pressing several thumbnails does not stack pickers. The callback
  // handed to a new one rebuilds the map with the team as it then is.
  if (picker_ && picker_->isOpen()) return;
  picker_ = std::make_unique<mapPartyListMenu>(scope_, clip_, &game_, facade_, [this] { reloadMap(); });
}

void game_map::reloadMap() {
  if (!facade_) return;
  clearMap();
  setMap(true, area_, facade_->point_num());
}

// ---- the area intro

void game_map::resetMap(size_t area, double place) {
  // Opens an area with its intro. The under menu, the item box and the toggle are put away here
  // and brought back by endIntro, so the two methods must be kept in step. The old map stays in
  // place until the intro asks for it to be cleared.
  const AreaObject* a = areaAt(area);
  if (!a) return;
  clip_->childAs<platform::TextField>("title")->setText("-" + a->name_id + "-");
  game_.outUnderMenu();
  game_.changeSound(a->mov_sound);
  area_ = area;
  place_ = place;
  if (colosseo_) colosseo_->setVisible(false);
  game_.itemBoxClose();
  recordPosition(area, place);
  auto toggle = under_->childAs<platform::DisplayObjectContainer>("updownBtn");
  toggle->setMouseEnabled(false);
  toggle->setMouseChildren(false);
  toggle->setAlpha(0);
  auto inner = under_->childAs<platform::MovieClip>("updownBtn.btn");
  if (inner->currentLabel() == "start") inner->gotoAndPlay("back");
  const unsigned generation = ++generation_;
  a->getSlides().then(
      scope_.guard([this, area, place, generation](const std::vector<std::shared_ptr<platform::BitmapData>>& pics) {
        if (generation != generation_) return;
        startIntro(area, place, pics);
      }),
      scope_.guard([this, area, place, generation](const platform::Error& e) {
        platform::logLine("area map: the intro pictures: " + e.message());
        // Without pictures the intro is skipped and the area opens directly, so a failed load does
        // not stop the player.
        if (generation == generation_) startIntro(area, place, {});
      }));
}

// Builds the intro layer on the cover and starts the timer. The picture list is taken by value
// because its entries are moved into slides_.
void game_map::startIntro(size_t area, double place, std::vector<std::shared_ptr<platform::BitmapData>> pictures) {
  if (pictures.empty()) {
    // Nothing to show: the area opens at once, as it does after an intro.
    intro_.emplace(0);
    endIntro();
    setMap(true, area, place);
    return;
  }
  introLayer_ = std::make_shared<platform::Sprite>();
  introLayer_->setMouseEnabled(false);
  auto black = std::make_shared<platform::Bitmap>(std::make_shared<platform::BitmapData>(640, 684, false, 0xFF000000));
  black->setY(-100);
  introLayer_->addChild(black);
  shownSlide_ = std::make_shared<platform::BitmapData>(640, 484, true, 0x00000000);
  introLayer_->addChild(std::make_shared<platform::Bitmap>(shownSlide_));
  cover_->addChild(introLayer_);
  slides_.clear();
  // Slide 0 is plain black, so the pictures begin at index 1: three pictures make four slides.
  slides_.push_back(std::make_shared<platform::BitmapData>(640, 484, false, 0xFF000000));
  for (auto& p : pictures) slides_.push_back(std::move(p));
  // Moving the entries out leaves the vector's length as it was, so this is still the number of
  // pictures, without the black slide.
  intro_.emplace(pictures.size());
  introTimer_ = std::make_unique<platform::Timer>(areaIntro::PICTURE_MS, 0);
  introTimer_->onTick(scope_.guard([this, area, place](int) {
    introTick();
    if (intro_ && intro_->ended()) setMap(true, area, place);
  }));
  introTimer_->start();
}

// Mixes the two current slides into the bitmap on show. It runs on every frame of the page;
// stopIntro resets shownSlide_, which makes it return early even while intro_ is still set.
void game_map::introFrame() {
  if (!intro_ || !shownSlide_ || slides_.empty()) return;
  const int d = intro_->frame();
  const platform::Rect from{0, 100, 640, 484};
  shownSlide_->copyPixels(*slides_[intro_->from()], from, {0, 0});
  // The value from frame() is the weight of the second slide and is used alike for red, green,
  // blue and alpha.
  const auto m = static_cast<unsigned>(d);
  shownSlide_->merge(*slides_[intro_->to()], from, {0, 0}, m, m, m, m);
}

// Advances the intro by one timer step. The tick itself decides when the old map is cleared and
// when the intro is over.
void game_map::introTick() {
  if (!intro_) return;
  const areaIntro::Tick t = intro_->tick();
  if (t.clearOldMap) {
    clearMap();
    closeWorldMap();
  }
  if (t.ended) endIntro();
}

// Drops the timer, the layer and the slides, and may be called when no intro is running. intro_ is
// left alone; closeContents resets it separately.
void game_map::stopIntro() {
  if (introTimer_) introTimer_->stop();
  introTimer_.reset();
  removeFrom(introLayer_);
  introLayer_.reset();
  shownSlide_.reset();
  slides_.clear();
}

// Undoes what resetMap put away. It does not open the area: its callers do that with setMap
// afterwards.
void game_map::endIntro() {
  stopIntro();
  auto toggle = under_->childAs<platform::DisplayObjectContainer>("updownBtn");
  toggle->setAlpha(1);
  toggle->setMouseEnabled(true);
  toggle->setMouseChildren(true);
  game_.inUnderMenuWithSoundReset();
  game_.itemBoxOpen();
}

// ---- closing

void game_map::closeContents() {
  // Takes the page down and saves the position last. The picker is closed through its own
  // _prevPage, and the navigator and the menu remove their bars and buttons themselves.
  clearMap();
  closeWorldMap();
  if (picker_) picker_->_prevPage();
  stopIntro();
  intro_.reset();
  // The clip is shown again on the next visit: an intro cut short leaves
  // the toggle as it found it.
  auto toggle = under_->childAs<platform::DisplayObjectContainer>("updownBtn");
  toggle->setAlpha(1);
  toggle->setMouseEnabled(true);
  toggle->setMouseChildren(true);
  // Also removes an area title that is still fading.
  cover_->removeChildren();
  removeBlock();
  if (nav_) nav_->deleteBar();
  if (gmc) gmc->deleteBtn();
  savePosition();
}

// Sends the player's position when the page closes, unless the same pair of area and place was
// already sent during this visit. The pair is noted before the request goes out, so closing again
// while it is pending does not send it twice.
void game_map::savePosition() {
  if (!Me::my) return;
  std::pair<std::string, std::string> position{Me::my->position().areaSID, Me::my->position().placeSID};
  if (*sentPosition_ == position) return;
  *sentPosition_ = position;
  // Keeps the loading display away while the position is saved in the background; both replies
  // switch it on again.
  game_.hideLoading();
  // The reply comes after the page is gone; it reaches the shell only while
  // the shell exists (a shell that is a display object is watched, one that
  // is not outlives the request).
  PageShell* shell = &game_;
  std::weak_ptr<platform::TweenTarget> watched;
  const bool isWatched = dynamic_cast<platform::TweenTarget*>(shell) != nullptr;
  if (isWatched) watched = dynamic_cast<platform::TweenTarget*>(shell)->weak_from_this();
  auto alive = [isWatched, watched] { return !isWatched || !watched.expired(); };
  Me::my->saveCurrentPosition().then(
      [shell, alive] {
        if (alive()) shell->showLoading();
      },
      [shell, alive, sent = sentPosition_](const platform::Error&) {
        // Forgetting the pair lets the next close try again. The state is held by a shared pointer
        // because this reply can come after the page has been destroyed, and it is reset even when
        // the shell is gone.
        sent->reset();
        if (!alive()) return;
        shell->showLoading();
        shell->loadingOut();
      });
}

}  // namespace qwd
