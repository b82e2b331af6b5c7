/*
 * Builds a sliding strip of area panels and fills the one in view with that area's characters.
 * openContents() collects the areas and starts the map loads; once these have all ended,
 * showPanels() builds the panels, the mask, the back button and the slide bar. From then on each
 * move goes through moved() and loadCharacters() to drawCharacters(). The panel number kept in
 * TempStore ties these steps together: it says where a visit starts and whether a finished load
 * still belongs to the panel in view.
 */
#include "view/under/etc/story.h"

#include <algorithm>

#include "cevent/CustomEvent.h"
#include "connector/Logger.h"
#include "models/TempStore.h"
#include "models/dataController.h"
#include "models/statics/Image.h"
#include "platform/core/Promise.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Event.h"
#include "platform/display/Library.h"
#include "platform/display/TextField.h"
#include "platform/tween/TweenVars.h"
#include "utils/imgController.h"
#include "utils/slideBar.h"
#include "utils/soundUtil.h"
#include "view/up/PageWiring.h"

namespace qwd {

namespace {
constexpr std::string_view kOverOut[] = {"over", "out"};
constexpr ChildUse kPage[] = {{"title", ChildKind::Text},
                              {"addArea", ChildKind::Container},
                              {"addArea.base", ChildKind::Any},
                              {"prevBtn", ChildKind::Clip, kOverOut},
                              {"prevBtn.btnText", ChildKind::Text}};
constexpr ChildUse kPanel[] = {{"area_name", ChildKind::Text}, {"back", ChildKind::Container}, {"num", ChildKind::Text}};
constexpr ChildUse kProfile[] = {
    {"name_id", ChildKind::Text}, {"prof", ChildKind::Text}, {"caraMc", ChildKind::Container}, {"btn", ChildKind::Any}};
constexpr SymbolUse kUses[] = {{"storyPage", kPage}, {"area_list_btn", kPanel}, {"storyProfMc", kProfile}};
constexpr double kPanelY = 15;
constexpr double kPanelHeight = 430;

// The holder comes back even when a size is zero or negative, then without a picture, so callers
// can place and add it without a null check.
std::shared_ptr<platform::Sprite> pictureClip(const platform::BitmapData& face, double w, double h) {
  auto holder = std::make_shared<platform::Sprite>();
  if (w > 0 && h > 0) {
    imgController img;
    img.addBitmapForMc(img.resize(face, w, h), *holder);
  }
  return holder;
}
}  // namespace

std::span<const SymbolUse> story::symbolUses() { return kUses; }

bool story::shownInFull(const AppearanceGroup& group, const std::string& staticID) {
  return group.clear || staticID == NESTERU || staticID == RADIOS;
}

std::vector<AppearanceGroup> story::drawingOrder(std::vector<AppearanceGroup> groups) {
  // The sort is stable, so groups with equal `num` keep the order they came in; 1, 3, 2 becomes 3,
  // 2, 1.
  std::stable_sort(groups.begin(), groups.end(), [](const auto& a, const auto& b) { return a.num > b.num; });
  return groups;
}

int story::storyNum() {
  // A missing or non-numeric entry reads as panel 0.
  const platform::Value& v = TempStore::appData.get("etc")["story_num"];
  return v.isNumber() ? static_cast<int>(v.asNumber()) : 0;
}

// The record is read, changed in one field and written back, so other entries under "etc" are
// kept. A value that is not a record is replaced by a new one.
void story::setStoryNum(int panel) {
  platform::Value etc = TempStore::appData.get("etc");
  if (!etc.isRecord()) etc = platform::Value(platform::Record{});
  etc.set("story_num", panel);
  TempStore::appData.set("etc", etc);
}

story::story(Clip clip, dataController* facade, PageShell& game)
    : PageController(std::move(clip), facade, game), sound_(std::make_unique<soundUtil>()) {}

story::~story() = default;

void story::openContents() {
  PageWiring::label(*clip_, "title", TITLE);
  PageWiring::label(*clip_, "prevBtn.btnText", BACK_LABEL);
  if (!facade_) return;
  for (size_t k = 0; k < facade_->areaArray.size(); ++k) {
    const AreaObject& area = facade_->areaArray[k];
    // For the later areas one cleared route is enough; once it is found, the remaining routes are
    // no longer looked up.
    bool offered = k == 0;
    for (const auto& route : area.routeData)
      if (!offered && facade_->isRouteCleared(route.staticID)) offered = true;
    if (offered) offered_.push_back({area.area_num, area.name_id, nullptr});
  }
  // One step of width per panel: three areas give 3 × 554 = 1662.
  clip_->child("addArea.base")->setWidth(PANEL_STEP * static_cast<double>(offered_.size()));
  loadMaps();
}

void story::loadMaps() {
  std::vector<platform::Promise<std::shared_ptr<platform::BitmapData>>> maps;
  for (const auto& o : offered_) {
    const AreaObject* area = nullptr;
    for (const auto& a : facade_->areaArray)
      if (a.area_num == o.area_num) area = &a;
    // An area without a map gives a promise already resolved to null, so there is one result per
    // entry of offered_ and index k means the same area in both.
    auto picture = area && area->map ? area->map->getBmpDataPromise()
                                     : platform::Promise<std::shared_ptr<platform::BitmapData>>::resolved(nullptr);
    // A map that cannot be loaded leaves its panel without a map.
    maps.push_back(picture.otherwise([name = o.name](const platform::Error& e) {
      Logger::log("story", 1, "the map of " + name + " is missing: " + e.message());
      return std::shared_ptr<platform::BitmapData>();
    }));
  }
  // Each failure has become null by now, so one missing map does not keep showPanels() from
  // running.
  platform::all(maps)
      .then(scope_.guard([this](const std::vector<std::shared_ptr<platform::BitmapData>>& loaded) {
        for (size_t k = 0; k < loaded.size() && k < offered_.size(); ++k) offered_[k].map = loaded[k];
        showPanels();
      }))
      .done();
}

void story::showPanels() {
  auto strip = clip_->childAs<platform::DisplayObjectContainer>("addArea");
  auto& lib = platform::Library::instance();
  imgController img;
  for (size_t k = 0; k < offered_.size(); ++k) {
    auto panel = lib.createAs<platform::MovieClip>("area_list_btn");
    panel->setName("panel" + std::to_string(k));
    // Panel 0 stands at x = 15 and panel 2 at 15 + 2 × 554 = 1123.
    panel->setPosition(PANEL_GAP + static_cast<double>(k) * PANEL_STEP, kPanelY);
    PageWiring::label(*panel, "area_name", offered_[k].name);
    PageWiring::label(*panel, "num", std::to_string(k + 1));
    if (offered_[k].map)
      img.addBitmapForMc(img.resize(*offered_[k].map, MAP_WIDTH, MAP_HEIGHT),
                         *panel->childAs<platform::DisplayObjectContainer>("back"));
    strip->addChild(panel);
    panels_.push_back(panel);
  }
  // Only the panel in view shows: the strip is clipped to the layout's width.
  mask_ = std::make_shared<platform::Shape>();
  mask_->graphics().beginFill(0xFFFFFF);
  // The height is 15 + 430 + 15 = 460, the panel with its margin above and below. The mask is a
  // child of the page and not of the strip, so it stays in place while the strip slides.
  mask_->graphics().drawRect(0, strip->y(), 640, kPanelY + kPanelHeight + kPanelY);
  clip_->addChild(mask_);
  strip->setMask(mask_);

  PageWiring::button(scope_, *clip_, "prevBtn", [this] { game_.autoPageChange(Pages::info, Transition::right); });
  bar_ = std::make_unique<slideBar>(clip_, strip, PANEL_STEP);
  scope_.on(*strip, platform::PointerEvent::MOUSE_DOWN, scope_.guard([this](platform::Event& e) {
    if (bar_) bar_->MouseDown(static_cast<platform::PointerEvent&>(e));
  }));
  // The starting panel's characters come at once, without the pause.
  const int start = std::clamp(storyNum(), 0, std::max(0, static_cast<int>(offered_.size()) - 1));
  // The clamped number must be stored, since loadCharacters() compares against it. With 7
  // remembered and three panels, start is 2; were 7 left in the store, the load for panel 2 would
  // be dropped as outdated.
  setStoryNum(start);
  ready_ = true;
  // The SLIDE_MOVE listener is added only after this call, so a move reported during the setup
  // would not load the starting panel a second time.
  bar_->setupItem(offered_.size(), platform::Value(TempStore::appData), "story");
  // Moves from here on load their panel after the pause.
  scope_.on(*bar_, slideBar::SLIDE_MOVE, [this](platform::Event& e) {
    moved(static_cast<int>(e.as<CustomEvent>().data["num"].numberOr(0)));
  });
  loadCharacters(static_cast<size_t>(start));
}

void story::moved(int panel) {
  setStoryNum(panel);
  // The number is stored at once but the load waits, and no earlier timer is cancelled here. Going
  // from 0 over 1 to 2 quickly requests both 1 and 2; the result for 1 is dropped because the
  // store already reads 2.
  scope_.setTimeout(LOAD_DELAY_MS, [this, panel] { loadCharacters(static_cast<size_t>(panel)); });
}

void story::loadCharacters(size_t panel) {
  // With no area offered the start is still 0, and this check ends the call before offered_ is
  // indexed.
  if (panel >= offered_.size()) return;
  facade_->getAppearanceObjects(offered_[panel].area_num)
      .then(scope_.guard([this, panel](const std::vector<AppearanceGroup>& groups) {
              // The player has moved on meanwhile: the characters shown stay.
              if (storyNum() != static_cast<int>(panel)) return;
              drawCharacters(panel, groups);
            }),
            scope_.guard([this, panel](const platform::Error& e) {
              Logger::log("story", 1, "the characters of " + offered_[panel].name + " are missing: " + e.message());
              // A late failure for a panel already left must not clear the characters of the
              // current one.
              if (storyNum() == static_cast<int>(panel)) removeCharacters();
            }))
      .done();
}

// `panel` must be a valid index into panels_; the range check in loadCharacters() covers this, as
// showPanels() makes one panel per entry of offered_.
void story::drawCharacters(size_t panel, const std::vector<AppearanceGroup>& groups) {
  // Returning to a panel can load it twice; clearing first keeps the second result from being
  // stacked on the first.
  removeCharacters();
  for (const AppearanceGroup& group : drawingOrder(groups)) {
    for (const auto& who : group.array) {
      if (!who.img) continue;
      const bool full = shownInFull(group, who.staticID);
      auto c = pictureClip(*who.img, who.width, who.height);
      c->setPosition(who.x, who.y);
      c->setAlpha(0);
      if (full) {
        c->setButtonMode(true);
        // `who` is captured by value because the sorted groups are a temporary that is gone when
        // the press comes.
        scope_.on(*c, platform::PointerEvent::MOUSE_DOWN,
                      scope_.guard([this, who](platform::Event&) { openProfile(who); }));
      } else {
        platform::ColorTransform black;
        black.setColor(0x000000);
        c->setColorTransform(black);
        // Both flags are needed to take the holder and the bitmap inside it out of pointer
        // handling.
        c->setMouseEnabled(false);
        c->setMouseChildren(false);
      }
      // As a child of its panel, the character is placed in panel coordinates and slides along
      // with the map.
      panels_[panel]->addChild(c);
      scope_.tween(*c, platform::TweenVars().to("alpha", 1).time(FADE_SECONDS).transition("linear"));
      drawn_.push_back({who.staticID, panel, full, c});
    }
  }
}

void story::removeCharacters() {
  for (auto& d : drawn_) d.clip->removeFromParent();
  drawn_.clear();
}

void story::openProfile(const AppearanceGroup::Appearance& who) {
  // One profile at a time: a further press neither stacks a second one nor slides the menus out
  // again.
  if (profile_) return;
  sound_->setSound();
  game_.outUpMenu();
  game_.outUnderMenu();
  profile_ = platform::Library::instance().createAs<platform::MovieClip>("storyProfMc");
  profile_->setName("storyProfMc");
  profile_->setPosition(0, 0);
  PageWiring::label(*profile_, "name_id", who.name_id);
  PageWiring::label(*profile_, "prof", who.description);
  auto cara = profile_->childAs<platform::DisplayObjectContainer>("caraMc");
  auto picture = pictureClip(*who.img, who.width, who.height);
  // The bounds are taken in caraMc's own coordinates, where the picture will lie, and before it is
  // added, so that it does not count itself. In a box at x = 0, 300 wide, a picture 200 wide goes
  // to x = 50.
  const auto box = cara->getBounds(cara.get());
  picture->setPosition(box.x + (box.width - who.width) / 2, box.y + (box.height - who.height) / 2);
  cara->addChild(picture);
  clip_->addChild(profile_);
  scope_.on(*profile_->child("btn"), platform::PointerEvent::MOUSE_DOWN,
                                           scope_.guard([this](platform::Event&) { closeProfile(); }));
}

void story::closeProfile() {
  if (!profile_) return;
  sound_->setSound();
  game_.inUpMenu();
  game_.inUnderMenu();
  profile_->removeFromParent();
  profile_.reset();
}

void story::closeContents() {
  // The profile is removed directly and not through closeProfile(), so leaving plays no tap sound
  // and moves no menu.
  if (profile_) profile_->removeFromParent();
  profile_.reset();
  removeCharacters();
  // The bar goes before the strip it slides is unmasked and set back; the press handler tests bar_
  // and does nothing afterwards.
  if (bar_) bar_->deleteBar();
  bar_.reset();
  auto strip = clip_->childAs<platform::DisplayObjectContainer>("addArea");
  strip->setMask(nullptr);
  if (mask_) mask_->removeFromParent();
  mask_.reset();
  for (auto& p : panels_) p->removeFromParent();
  panels_.clear();
  strip->setX(0);
  ready_ = false;
}

}  // namespace qwd
