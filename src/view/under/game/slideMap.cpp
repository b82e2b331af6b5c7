#include "view/under/game/slideMap.h"

#include "models/TempStore.h"
#include "models/dataController.h"
#include "models/dynamics/Me.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/display/Event.h"
#include "platform/display/Library.h"
#include "platform/display/TextField.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenVars.h"
#include "utils/DialogOptions.h"
#include "utils/TodayTimer.h"
#include "utils/commentUtil.h"
#include "utils/mapCamera.h"
#include "utils/memberChecker.h"
#include "utils/placePanel.h"
#include "utils/questStart.h"
#include "utils/staminaGate.h"
#include "view/under/game/areaMapHost.h"
#include "view/under/game/colosseoChallengeList.h"
#include "view/under/game/trapWindowMenu.h"

namespace qwd {

namespace {

constexpr std::string_view kPlaceLabels[] = {"road", "dungeon", "colosseo"};
constexpr std::string_view kLinkLabels[] = {"next", "prev"};
constexpr std::string_view kTrapLabels[] = {"on", "off"};
constexpr ChildUse kQuestPanel[] = {
    {"btn", ChildKind::Clip},   {"btn.title", ChildKind::Text}, {"clear"},
    {"wp.bar"},                 {"st", ChildKind::Text},        {"label", ChildKind::Clip, kPlaceLabels},
    {"cicon", ChildKind::Clip}, {"trap", ChildKind::Clip, kTrapLabels}};
constexpr ChildUse kTownPanel[] = {{"btn", ChildKind::Clip}, {"btn.title", ChildKind::Text}};
constexpr ChildUse kAreaLink[] = {{"title", ChildKind::Clip, kLinkLabels}, {"btn"}, {"btn.title", ChildKind::Text}};
constexpr SymbolUse kUses[] = {{"nextSBtn"},
                               {"prevSBtn"},
                               {"questListMc", kQuestPanel},
                               {"cityTitleMc", kTownPanel},
                               {"areaMovBtn", kAreaLink},
                               {"rpointer"}};

constexpr const char* kNoFloor = "このクエストは開始できません。";


const platform::Library& library() { return platform::Library::instance(); }

platform::TweenVars to(std::initializer_list<std::pair<std::string_view, double>> props, double seconds) {
  platform::TweenVars v;
  for (const auto& [k, value] : props) v.to(k, value);
  v.time(seconds);
  return v;
}

void removeFrom(const std::shared_ptr<platform::DisplayObject>& o) {
  if (o && o->parent()) o->removeFromParent();
}

// A clip child used as a button: its texts let the press through.
void asButton(platform::DisplayObject& o) {
  o.setButtonMode(true);
  if (auto* c = dynamic_cast<platform::DisplayObjectContainer*>(&o)) c->setMouseChildren(false);
}

}  // namespace

std::span<const SymbolUse> slideMap::symbolUses() { return kUses; }

slideMap::slideMap(std::shared_ptr<platform::MovieClip> page, std::shared_ptr<platform::DisplayObjectContainer> map,
                   PageShell& game)
    : page_(std::move(page)), map_(std::move(map)), game_(game) {}

slideMap::~slideMap() { deleteBar(); }

void slideMap::setupItem(dataController* facade, std::vector<std::shared_ptr<platform::Sprite>> thumbs,
                         std::shared_ptr<platform::DisplayObject> pointer, areaMapHost* host,
                         std::shared_ptr<platform::DisplayObjectContainer> under) {
  facade_ = facade;
  host_ = host;
  under_ = std::move(under);
  thumbs_ = std::move(thumbs);
  pointer_ = std::move(pointer);
  hideBranch();

  auto toggleButton = under_->childAs<platform::DisplayObjectContainer>("updownBtn");
  if (auto t = toggleButton->findChild("title")) t->setMouseEnabled(false);
  asButton(*toggleButton);
  scope_->own(toggleButton->addEventListener(platform::PointerEvent::CLICK, [this](platform::Event&) { toggle(); }));

  next_ = library().createAs<platform::MovieClip>("nextSBtn");
  next_->setPosition(510, 610);
  prev_ = library().createAs<platform::MovieClip>("prevSBtn");
  prev_->setPosition(70, 610);
  for (auto* b : {next_.get(), prev_.get()}) asButton(*b);
  page_->addChild(next_);
  page_->addChild(prev_);
  scope_->own(next_->addEventListener(platform::PointerEvent::CLICK, [this](platform::Event&) { nextList(); }));
  scope_->own(prev_->addEventListener(platform::PointerEvent::CLICK, [this](platform::Event&) { prevList(); }));

  dialog_ = std::make_unique<commentUtil>(game_.menuLayer(), &game_);
  if (!facade_) return;
  const double point = facade_->point_num();
  nav_.emplace(facade_->areaArray, static_cast<size_t>(std::max(0.0, facade_->area_num())), point,
               routeNavigation::Progress::of(*facade_));
  if (!nav_->hasRoute()) {
    next_->setVisible(false);
    prev_->setVisible(false);
    return;
  }
  if (nav_->place() != point && Me::my) {
    // The current place lies on no opened route: the player stands on the
    // first place of the area's first opened route.
    try {
      Me::my->setCurrentPosition(facade_->area_num(), nav_->place());
    } catch (const platform::Error& e) {
      platform::logLine("route navigator: " + e.message());
    }
  }
  questObject_ = nav_->placeObject();
  evaluateButtons();
  placeMarkers();
  movBar(nav_->pcount(), Direction::Next);
}

void slideMap::evaluateButtons() {
  if (!nav_ || hiddenForWorldMap_) return;
  next_->setVisible(nav_->showsNext());
  prev_->setVisible(nav_->showsPrev());
}

void slideMap::placeMarkers() {
  removeFrom(markerLayer_);
  markers_.clear();
  if (!nav_ || !host_) return;
  markerLayer_ = std::make_shared<platform::Sprite>();
  markerLayer_->setMouseEnabled(false);
  const auto& points = facade_->areaArray[static_cast<size_t>(facade_->area_num())].pointArray;
  for (double index : nav_->currentRoute()) {
    if (index < 0 || index >= static_cast<double>(points.size()) || !points[static_cast<size_t>(index)]) continue;
    auto marker = library().create("rpointer");
    marker->setPosition(points[static_cast<size_t>(index)]->x, points[static_cast<size_t>(index)]->y);
    markerLayer_->addChild(marker);
    markers_.push_back(std::move(marker));
  }
  host_->pictureLayer().addChild(markerLayer_);
}

void slideMap::nextList() {
  if (!nav_ || hiddenForWorldMap_) return;
  move(nav_->next(), Direction::Next);
}

void slideMap::prevList() {
  if (!nav_ || hiddenForWorldMap_) return;
  move(nav_->prev(), Direction::Prev);
}

void slideMap::move(std::optional<double> place, Direction direction) {
  if (!place) return;
  sound_.setSound();
  if (Me::my) {
    try {
      Me::my->setCurrentPosition(facade_->area_num(), *place);
    } catch (const platform::Error& e) {
      platform::logLine("route navigator: " + e.message());
    }
  }
  questObject_ = nav_->placeObject();
  movBar(nav_->pcount(), direction);
  evaluateButtons();
}

void slideMap::movBar(size_t p, Direction direction) {
  if (!nav_ || p != nav_->pcount()) return;
  const bool forward = direction == Direction::Next;
  if (panel_) {
    auto old = panel_;
    panelScope_ = std::make_unique<platform::CallbackScope>();
    const double w = old->width();
    platform::TweenVars out = to({{"alpha", 0}, {"x", forward ? PANEL_X - (w + 50) : PANEL_X + (w + 50)}, {"y", PANEL_Y}},
                                 PANEL_SECONDS);
    out.onComplete(scope_->guard([old] { removeFrom(old); }));
    scope_->tween(*old, out);
    panel_.reset();
  } else {
    panelScope_ = std::make_unique<platform::CallbackScope>();
  }
  routeCheck(nav_->place());
  removeAreaLink();
  const auto place = nav_->placeObject();
  if (!place) return;
  questObject_ = place;

  const bool quest = placePanel::isQuestPlace(place->label);
  panel_ = library().createAs<platform::MovieClip>(quest ? "questListMc" : "cityTitleMc");
  const double w = panel_->width();
  panel_->setPosition(forward ? PANEL_X + (w + 50) : PANEL_X - (w + 50), PANEL_Y);
  panel_->setAlpha(0);
  page_->addChild(panel_);
  scope_->tween(*panel_, to({{"x", PANEL_X}, {"y", PANEL_Y}, {"alpha", 1}}, PANEL_SECONDS));

  const bool cleared = nav_->placeCleared();
  TodayTimer today;
  today.nowTime();
  const placePanel::Content content =
      placePanel::contentOf(*place, cleared, Me::my ? Me::my->getMissionNum(place->staticID) : 0, today.day);
  auto button = panel_->childAs<platform::MovieClip>("btn");
  button->gotoAndStop(1);
  button->setMouseEnabled(true);
  asButton(*button);
  button->childAs<platform::TextField>("title")->setText(content.title);
  if (quest) {
    panel_->child("clear")->setVisible(content.clearShown);
    panel_->child("wp.bar")->setWidth(content.barWidth > 0 ? content.barWidth : 0.0001);
    panel_->childAs<platform::TextField>("st")->setText(content.st);
    panel_->childAs<platform::MovieClip>("label")->gotoAndStop(content.labelFrame);
    auto cicon = panel_->childAs<platform::MovieClip>("cicon");
    cicon->setVisible(content.ciconFrame.has_value());
    if (content.ciconFrame) cicon->gotoAndStop(*content.ciconFrame);
    evaluateTrap(*place, cleared);
    panelScope_->own(button->addEventListener(platform::PointerEvent::CLICK, [this](platform::Event&) { startQuest(); }));
  }

  // The area link: at a cleared place the link forward (else back); at an
  // uncleared road or dungeon the link back.
  if (auto offer = nav_->areaLink()) offerAreaLink(*offer);
  camera();
}

void slideMap::evaluateTrap(const PlaceObject& place, bool cleared) {
  trapScope_ = std::make_unique<platform::CallbackScope>();
  auto trap = panel_->childAs<platform::MovieClip>("trap");
  trap->setVisible(place.canTrapByUser && cleared);
  if (!trap->visible()) return;
  if (Me::my && Me::my->hasTrappedAlready(place.staticID)) {
    trap->gotoAndStop("on");
    return;
  }
  trap->gotoAndStop("off");
  asButton(*trap);
  trapScope_->own(trap->addEventListener(platform::PointerEvent::CLICK, [this](platform::Event&) { openTrapWindow(); }));
}

void slideMap::openTrapWindow() {
  if (!questObject_ || !facade_) return;
  if (!trapWindow_) {
    trapWindow_ = std::make_unique<trapWindowMenu>(page_, facade_, game_, [this] {
      trapScope_ = std::make_unique<platform::CallbackScope>();
      if (panel_) panel_->childAs<platform::MovieClip>("trap")->gotoAndStop("on");
    });
  }
  trapWindow_->open(questObject_->staticID, questObject_->name_id);
}

void slideMap::offerAreaLink(const placeLinks::Offer& offer) {
  removeAreaLink();
  linkScope_ = std::make_unique<platform::CallbackScope>();
  areaLink_ = library().createAs<platform::MovieClip>("areaMovBtn");
  areaLink_->setPosition(175, 640);
  areaLink_->childAs<platform::MovieClip>("title")->gotoAndStop(offer.frame());
  const auto& areas = facade_->areaArray;
  const std::string name = offer.target.area < areas.size() ? areas[offer.target.area].name_id : std::string();
  auto text = areaLink_->childAs<platform::TextField>("btn.title");
  text->setText(name);
  text->setMouseEnabled(false);
  asButton(*areaLink_);
  page_->addChild(areaLink_);
  linkScope_->own(areaLink_->addEventListener(platform::PointerEvent::CLICK, [this, offer](platform::Event&) {
    changeArea(offer);
  }));
}

void slideMap::removeAreaLink() {
  linkScope_ = std::make_unique<platform::CallbackScope>();
  removeFrom(areaLink_);
  areaLink_.reset();
}

void slideMap::changeArea(placeLinks::Offer offer) {
  if (!nav_ || !host_) return;
  const placeLinks::Crossing crossing = nav_->crossing(offer);
  if (crossing.areaToMark && Me::my && !Me::my->hasAreaBeenVisited(*crossing.areaToMark)) {
    platform::Promise<void> marked;
    try {
      marked = Me::my->markAreaVisited(*crossing.areaToMark);
    } catch (const platform::Error& e) {
      marked = platform::Promise<void>::rejected(e);
    }
    marked.then(scope_->guard([this, crossing] {
                  // The intro flag was worked out before the visit was recorded.
                  sound_.setSound();
                  removeAreaLink();
                  deleteBar();
                  if (crossing.intro) host_->resetMap(crossing.area, crossing.place);
                  else host_->setMap(true, crossing.area, crossing.place);
                }),
                scope_->guard([this, offer](const platform::Error&) {
                  game_.loadingOut(scope_->guard([this, offer] { changeArea(offer); }));
                }));
    return;
  }
  sound_.setSound();
  deleteBar();
  if (crossing.intro) host_->resetMap(crossing.area, crossing.place);
  else host_->setMap(true, crossing.area, crossing.place);
}

void slideMap::camera() {
  if (!questObject_) return;
  const double x = questObject_->x, y = questObject_->y;
  const mapCamera::View view = mapCamera::closeView(x);
  if (!mapCamera::isTilted(map_->rotationX())) {
    platform::TweenVars v =
        to({{"x", view.x}, {"y", view.y}, {"z", view.z}, {"rotationX", view.rotationX}}, CAMERA_SECONDS);
    auto map = map_;
    v.onComplete(scope_->guard([this, x, y, map] {
      moveParty(x, y);
      if (auto* engine = platform::TweenEngine::currentOrNull()) engine->removeTweens(*map);
    }));
    scope_->tween(*map_, v);
    return;
  }
  scope_->tween(*map_, to({{"x", view.x}, {"y", view.y}, {"z", view.z}}, CAMERA_SECONDS));
  moveParty(x, y);
}

void slideMap::moveParty(double x, double y) {
  if (pointer_) scope_->tween(*pointer_, to({{"x", x}, {"y", y}}, CAMERA_SECONDS));
  std::vector<mapCamera::Thumb> thumbs;
  for (const auto& t : thumbs_) thumbs.push_back({t->x(), t->y(), t->width()});
  const auto shift = mapCamera::thumbShift(thumbs, x, y);
  if (!shift) return;
  for (const auto& t : thumbs_)
    scope_->tween(*t, to({{"x", t->x() + shift->dx}, {"y", t->y() + shift->dy}, {"alpha", 1}}, CAMERA_SECONDS));
}

void slideMap::hideBranch() {
  branchScope_ = std::make_unique<platform::CallbackScope>();
  if (!under_) return;
  if (auto b = under_->findChild("routeBtn")) b->setVisible(false);
}

void slideMap::routeCheck(double q) {
  hideBranch();
  if (!nav_ || q != nav_->place() || !nav_->showsBranch() || hiddenForWorldMap_) return;
  auto button = under_->child("routeBtn");
  button->setVisible(true);
  asButton(*button);
  branchScope_->own(button->addEventListener(platform::PointerEvent::CLICK, [this](platform::Event&) { routeChange(); }));
}

void slideMap::routeChange() {
  if (!nav_) return;
  sound_.setSound();
  if (!nav_->pressBranch()) return;
  evaluateButtons();
  placeMarkers();
}

// ---- the quest start

void slideMap::startQuest() {
  if (!questObject_ || !facade_ || !Me::my) return;
  try {
    checker_ = std::make_unique<memberChecker>(page_, facade_, &game_);
  } catch (const platform::Error& e) {
    platform::logLine("route navigator: " + e.message());
    return;
  }
  if (!checker_->checkMember()) return;
  if (questObject_->label == "colosseo") {
    colosseoChallengeListWindow();
    return;
  }
  if (!questStart::startFloor(*questObject_, *Me::my)) {
    // Master data without the floor the player has reached: refused before
    // any stamina is spent.
    platform::logLine("route navigator: no floor to start at " + questObject_->staticID);
    auto options = std::make_shared<DialogOptions>();
    dialog_->commentWindow(kNoFloor, false, options);
    return;
  }
  const double st = questObject_->st;
  const staminaGate::Ask ask = staminaGate::decide(questObject_->name_id, st, Me::my->stamina, Me::my->credits());
  auto options = std::make_shared<DialogOptions>();
  switch (ask.decision) {
    case staminaGate::Decision::Enter:
      options->change = false;
      options->cover = platform::Value(true);
      options->action = scope_->guard([this, st](const std::vector<DialogArg>&) { spend(st); });
      dialog_->commentWindow(ask.text, true, options);
      break;
    case staminaGate::Decision::Refill:
      options->size = commentUtil::BIG;
      options->action = scope_->guard([this](const std::vector<DialogArg>&) { refill(); });
      dialog_->commentWindow(ask.text, true, options);
      break;
    case staminaGate::Decision::Short:
      dialog_->commentWindow(ask.text, false, options);
      break;
  }
}

void slideMap::refill() {
  // The top menu bar's refill shows its own retry dialog; the quest does not
  // start either way, the player presses again.
  game_.stoneUsed().otherwise([](const platform::Error&) {});
}

void slideMap::spend(double st) {
  if (!Me::my) return;
  platform::Promise<void> call;
  try {
    call = Me::my->consumeStamina(st);
  } catch (const platform::Error& e) {
    call = platform::Promise<void>::rejected(e);
  }
  // A retry sends the same request, which the server answers with its first
  // reply when only the reply was lost: the stamina is charged once.
  call.then(scope_->guard([this] { startGame(); }), scope_->guard([this, st](const platform::Error&) {
              game_.loadingOut(scope_->guard([this, st] { spend(st); }));
            }));
}

void slideMap::startGame() {
  if (!questObject_ || !Me::my || !host_) return;
  if (questObject_->label == "colosseo" && colosseo_) colosseo_->close();
  try {
    questStart::setRunState(*questObject_, *Me::my);
  } catch (const platform::Error& e) {
    platform::logLine("route navigator: " + e.message());
    return;
  }
  host_->closeContents();
  game_.outUpMenu();
  sound_.setSound();
  game_.outUnderMenuWidthSound();
  game_.autoPageChange(4, "normal", "game");
}

void slideMap::colosseoChallengeListWindow() {
  if (!facade_) return;
  if (!colosseo_)
    colosseo_ = std::make_unique<colosseoChallengeList>(
        page_, facade_, game_, [this](std::shared_ptr<const PlaceObject> place) {
          if (place) questObject_ = std::move(place);
          startGame();
        });
  colosseo_->open();
}

// ---- the world-map toggle

void slideMap::toggle() {
  if (!host_ || !host_->ready()) return;
  auto inner = under_->childAs<platform::MovieClip>("updownBtn.btn");
  inner->gotoAndPlay(inner->currentLabel() == "start" ? "back" : "start");
  if (!hiddenForWorldMap_) {
    hiddenForWorldMap_ = true;
    if (panel_) {
      panel_->setVisible(false);
      panel_->setMouseEnabled(false);
      panel_->setMouseChildren(false);
    }
    panelScope_ = std::make_unique<platform::CallbackScope>();
    next_->setVisible(false);
    prev_->setVisible(false);
    areaLinkWasVisible_ = areaLink_ && areaLink_->visible();
    if (areaLink_) areaLink_->setVisible(false);
  } else {
    hiddenForWorldMap_ = false;
    if (panel_) {
      panel_->setVisible(true);
      panel_->setMouseEnabled(true);
      panel_->setMouseChildren(true);
      if (placePanel::isQuestPlace(questObject_ ? questObject_->label : ""))
        panelScope_->own(panel_->child("btn")->addEventListener(platform::PointerEvent::CLICK,
                                                                  [this](platform::Event&) { startQuest(); }));
    }
    if (areaLink_) areaLink_->setVisible(areaLinkWasVisible_);
    evaluateButtons();
  }
  host_->invertMap();
}

// ---- tear-down

void slideMap::deleteBar() {
  if (torn_) return;
  torn_ = true;
  stepScope_->end();
  panelScope_->end();
  branchScope_->end();
  linkScope_->end();
  scope_->end();
  removeFrom(markerLayer_);
  markerLayer_.reset();
  markers_.clear();
  removeFrom(areaLink_);
  areaLink_.reset();
  trapScope_->end();
  if (colosseo_) colosseo_->close();
  if (trapWindow_) trapWindow_->close();
  removeFrom(panel_);
  panel_.reset();
  if (checker_) checker_->close();
  if (dialog_) dialog_->closeCommentWindow();
  removeFrom(next_);
  removeFrom(prev_);
  if (under_)
    if (auto b = under_->findChild("routeBtn")) b->setVisible(false);
}

}  // namespace qwd
