/*
 * Drives the bar at the foot of the area map: a route navigator holds the current place, and each
 * move slides in a panel for it, rebuilds what hangs on that place and moves the camera. Listeners
 * are grouped in child scopes, so one group can be renewed without disturbing the others. An
 * uncleared place may hold its panel until an event or siege is done; otherwise a press leads
 * through the checks and the stamina charge to the dungeon. Set-up must come before use, and one
 * tear-down ends everything, also before the map is changed.
 */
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
#include "cevent/endMcEvent.h"
#include "models/app/SceneEventObject.h"
#include "models/statics/Animation.h"
#include "utils/animationClip.h"
#include "utils/siegeStart.h"
#include "view/under/game/areaMapHost.h"
#include "view/under/game/colosseoChallengeList.h"
#include "view/under/game/gameMenuController.h"
#include "view/under/game/storyCheck.h"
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
constexpr std::string_view kEventLabels[] = {"attack", "event"};
constexpr ChildUse kEventButton[] = {{"title", ChildKind::Clip, kEventLabels}, {"btn"}, {"btn.title", ChildKind::Text}};
constexpr SymbolUse kUses[] = {{"nextSBtn"},
                               {"prevSBtn"},
                               {"questListMc", kQuestPanel},
                               {"cityTitleMc", kTownPanel},
                               {"areaMovBtn", kAreaLink},
                               {"eventBtn", kEventButton},
                               {"rpointer"}};

constexpr const char* kNoFloor = "このクエストは開始できません。";
constexpr const char* kAskSuffix = "を開始しますか？";

// The operations a scene event's `func` may name; no other name runs anything.
using Operation = void (slideMap::*)();
// Built at the first call. The table is what limits the names: a name from the data is only looked
// up here, and an unknown one makes runOperation return false.
const std::map<std::string, Operation>& operations() {
  static const std::map<std::string, Operation> table = {{"addStoryMov", &slideMap::addStoryMov}};
  return table;
}

// Null means that the kind has no button, and the callers then leave the panel as it is.
const slideMap::EventButtonLook* lookOf(slideMap::EventKind kind) {
  for (const auto& look : slideMap::kEventButtons)
    if (look.kind == kind) return &look;
  return nullptr;
}


const platform::Library& library() { return platform::Library::instance(); }

platform::TweenVars to(std::initializer_list<std::pair<std::string_view, double>> props, double seconds) {
  platform::TweenVars v;
  for (const auto& [k, value] : props) v.to(k, value);
  v.time(seconds);
  return v;
}

// Does nothing for a null object or one already taken off, so tear-down code can call it without
// checks.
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

// The child scopes are all made from the page's scope. Each is renewed with begin() when its own
// group of listeners changes, for instance the panel's at every move.
slideMap::slideMap(platform::CallbackScope& scope, std::shared_ptr<platform::MovieClip> page,
                   std::shared_ptr<platform::DisplayObjectContainer> map, PageShell& game)
    : page_(std::move(page)),
      map_(std::move(map)),
      game_(game),
      scope_(scope),
      panelScope_(scope),
      branchScope_(scope),
      linkScope_(scope),
      stepScope_(scope),
      trapScope_(scope),
      eventScope_(scope) {}

slideMap::~slideMap() { deleteBar(); }

void slideMap::setupItem(dataController* facade, std::vector<std::shared_ptr<platform::Sprite>> thumbs,
                         std::shared_ptr<platform::DisplayObject> pointer, areaMapHost* host,
                         std::shared_ptr<platform::DisplayObjectContainer> under) {
  facade_ = facade;
  host_ = host;
  under_ = std::move(under);
  thumbs_ = std::move(thumbs);
  pointer_ = std::move(pointer);
  // Starts with the branch button hidden; routeCheck shows it again where the route offers a
  // branch.
  hideBranch();

  auto toggleButton = under_->childAs<platform::DisplayObjectContainer>("updownBtn");
  // The title lets the press through to the button beneath it.
  if (auto t = toggleButton->findChild("title")) t->setMouseEnabled(false);
  asButton(*toggleButton);
  scope_.on(*toggleButton, platform::PointerEvent::CLICK, [this](platform::Event&) { toggle(); });

  next_ = library().createAs<platform::MovieClip>("nextSBtn");
  next_->setPosition(510, 610);
  prev_ = library().createAs<platform::MovieClip>("prevSBtn");
  prev_->setPosition(70, 610);
  for (auto* b : {next_.get(), prev_.get()}) asButton(*b);
  page_->addChild(next_);
  page_->addChild(prev_);
  scope_.on(*next_, platform::PointerEvent::CLICK, [this](platform::Event&) { nextList(); });
  scope_.on(*prev_, platform::PointerEvent::CLICK, [this](platform::Event&) { prevList(); });

  // Made before the early returns below, so that the dialog exists even without a facade or a
  // route.
  dialog_ = std::make_unique<commentUtil>(game_.menuLayer(), &game_);
  if (!facade_) return;
  const double point = facade_->point_num();
  // A negative area number is raised to 0 before the cast, since -1 would turn into a huge index.
  nav_.emplace(facade_->areaArray, static_cast<size_t>(std::max(0.0, facade_->area_num())), point,
               routeNavigation::Progress::of(*facade_));
  // Without a route there is no panel, marker or camera move; the world-map button bound above
  // keeps working.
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
  // Follows the navigator, not the facade, because the place may just have been corrected.
  questObject_ = nav_->placeObject();
  evaluateButtons();
  placeMarkers();
  // The first panel uses the same path as a move forward and so enters from the right.
  movBar(nav_->pcount(), Direction::Next);
}

void slideMap::evaluateButtons() {
  // The arrows stay hidden while the world map is shown; toggle calls this again on the way back.
  if (!nav_ || hiddenForWorldMap_) return;
  next_->setVisible(nav_->showsNext());
  prev_->setVisible(nav_->showsPrev());
}

void slideMap::placeMarkers() {
  // The markers are rebuilt as a whole, so calling this again after a change of route leaves no
  // old ones behind.
  removeFrom(markerLayer_);
  markers_.clear();
  if (!nav_ || !host_) return;
  markerLayer_ = std::make_shared<platform::Sprite>();
  // The markers take no presses, which reach whatever lies under them.
  markerLayer_->setMouseEnabled(false);
  const auto& points = facade_->areaArray[static_cast<size_t>(facade_->area_num())].pointArray;
  for (double index : nav_->currentRoute()) {
    // A route index outside the area's points, or one whose point is null, is passed over; there
    // can be fewer markers than places on the route.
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
  // The navigator gives no place when it cannot go further, and move then does nothing, not even
  // the sound.
  move(nav_->next(), Direction::Next);
}

void slideMap::prevList() {
  if (!nav_ || hiddenForWorldMap_) return;
  move(nav_->prev(), Direction::Prev);
}

void slideMap::move(std::optional<double> place, Direction direction) {
  if (!place) return;
  sound_.setSound();
  // The navigator has already moved. A position that cannot be recorded is only logged, and the
  // bar still follows the navigator.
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
  // A request for a position other than the navigator's present one is ignored.
  if (!nav_ || p != nav_->pcount()) return;
  const bool forward = direction == Direction::Next;
  if (panel_) {
    auto old = panel_;
    // Renewing the scope cuts the old panel's press, so it cannot start a quest while it slides
    // away.
    panelScope_.begin();
    const double w = old->width();
    // The old panel leaves against the direction of travel and the new one enters from the
    // opposite side. Forward with a panel 500 wide, the old one ends 550 left of PANEL_X and the
    // new one starts 550 right of it.
    platform::TweenVars out = to({{"alpha", 0}, {"x", forward ? PANEL_X - (w + 50) : PANEL_X + (w + 50)}, {"y", PANEL_Y}},
                                 PANEL_SECONDS);
    // The closure holds the old clip, since panel_ is released right after and soon refers to the
    // next one.
    out.onComplete(scope_.guard([old] { removeFrom(old); }));
    scope_.tween(*old, out);
    panel_.reset();
  } else {
    panelScope_.begin();
  }
  routeCheck(nav_->place());
  // The link and the event button belong to the place just left. Removing the button also sets the
  // kind back to None, so an old kind cannot hold the new panel.
  removeAreaLink();
  removeEventButton();
  const auto place = nav_->placeObject();
  // With no place there is nothing to show: the old panel still slides out and no new one comes.
  if (!place) return;
  questObject_ = place;
  showPlaceMenu(*place);

  // The two symbols have different children. Only the quest panel has the bar, the label and the
  // trap, which is why these are filled under the same condition below.
  const bool quest = placePanel::isQuestPlace(place->label);
  panel_ = library().createAs<platform::MovieClip>(quest ? "questListMc" : "cityTitleMc");
  const double w = panel_->width();
  panel_->setPosition(forward ? PANEL_X + (w + 50) : PANEL_X - (w + 50), PANEL_Y);
  panel_->setAlpha(0);
  page_->addChild(panel_);
  scope_.tween(*panel_, to({{"x", PANEL_X}, {"y", PANEL_Y}, {"alpha", 1}}, PANEL_SECONDS));

  const bool cleared = nav_->placeCleared();
  TodayTimer today;
  today.nowTime();
  const placePanel::Content content =
      placePanel::contentOf(*place, cleared, Me::my ? Me::my->getMissionNum(place->staticID) : 0, today.day);
  auto button = panel_->childAs<platform::MovieClip>("btn");
  button->gotoAndStop(1);
  button->setMouseEnabled(true);
  // Set before evaluateEvent, which may turn it off again through disablePanel.
  panelEnabled_ = true;
  asButton(*button);
  button->childAs<platform::TextField>("title")->setText(content.title);
  if (quest) {
    panel_->child("clear")->setVisible(content.clearShown);
    // Keeps the width above zero: an empty bar gets 0.0001.
    panel_->child("wp.bar")->setWidth(content.barWidth > 0 ? content.barWidth : 0.0001);
    panel_->childAs<platform::TextField>("st")->setText(content.st);
    panel_->childAs<platform::MovieClip>("label")->gotoAndStop(content.labelFrame);
    auto cicon = panel_->childAs<platform::MovieClip>("cicon");
    cicon->setVisible(content.ciconFrame.has_value());
    if (content.ciconFrame) cicon->gotoAndStop(*content.ciconFrame);
    // Works on panel_, so the new panel has to be in place by now.
    evaluateTrap(*place, cleared);
    // Bound as if the quest were free; disablePanel drops this listener again when an event comes
    // first.
    panelScope_.on(*button, platform::PointerEvent::CLICK, [this](platform::Event&) { startQuest(); });
  }

  // An uncleared place's event or siege holds the panel until it is done.
  if (!cleared) evaluateEvent(*place);
  // The area link: at a cleared place the link forward (else back); at an
  // uncleared road or dungeon the link back, above any event button.
  if (auto offer = nav_->areaLink()) offerAreaLink(*offer);
  // Reads questObject_, which was set to the new place above.
  camera();
}

void slideMap::showPlaceMenu(const PlaceObject& place) {
  gameMenuController* menu = host_ ? host_->placeMenu() : nullptr;
  if (!menu || !under_) return;
  // The old buttons go first. If the new ones cannot be set, the menu stays empty and the bar
  // carries on.
  menu->deleteBtn(true);
  try {
    menu->settingBtn(under_, place, MAP_BUTTON, true);
  } catch (const platform::Error& e) {
    platform::logLine("route navigator: the place menu: " + e.message());
  }
}

// ---- the event and siege buttons

slideMap::EventKind slideMap::eventKindOf(const SceneEventObject* object, const std::string& label) {
  // No event at a "city" gives a siege, and no event at a "road" gives none. An event of type
  // "movie" that names a clip can be played here; a "movie" without a clip, or a "talk", only
  // blocks.
  if (!object) return label == "city" ? EventKind::Siege : EventKind::None;
  return object->type == "movie" && object->mc ? EventKind::Event : EventKind::Blocked;
}

void slideMap::evaluateEvent(const PlaceObject& place) {
  if (!facade_) return;
  story_ = std::make_unique<storyCheck>(facade_, &game_);
  std::optional<SceneEventObject> object;
  try {
    object = story_->getCastleEvent();
  } catch (const platform::Error& e) {
    // An event the master data cannot build cannot be played here either.
    platform::logLine("route navigator: the opening scene's event: " + e.message());
    object = SceneEventObject{};
    object->type = "nothingToDo";
  }
  // Kept as a member because startStory, playStory and explainHeldPanel read it long after this
  // call.
  event_ = object ? std::make_unique<SceneEventObject>(*object) : nullptr;
  eventKind_ = eventKindOf(event_.get(), place.label);
  const EventButtonLook* look = lookOf(eventKind_);
  if (!look) return;
  eventButton_ = library().createAs<platform::MovieClip>("eventBtn");
  eventButton_->setPosition(EVENT_X, EVENT_Y);
  eventButton_->childAs<platform::MovieClip>("title")->gotoAndStop(look->titleFrame);
  auto text = eventButton_->childAs<platform::TextField>("btn.title");
  text->setText(look->text);
  text->setMouseEnabled(false);
  auto button = eventButton_->childAs<platform::DisplayObjectContainer>("btn");
  button->setMouseChildren(false);
  // A button whose look has no press is shown as a notice only and gets no listener.
  if (look->press) {
    button->setButtonMode(true);
    bindEventButton();
  }
  page_->addChild(eventButton_);
  // Comes after eventKind_ is set, since the held panel's press looks up its explanation by that
  // kind.
  disablePanel();
}

void slideMap::bindEventButton() {
  // Renewed before binding, so repeated calls leave one listener and one press opens one dialog.
  eventScope_.begin();
  if (!eventButton_) return;
  eventScope_.on(*eventButton_->child("btn"), platform::PointerEvent::CLICK,
                                               [this](platform::Event&) { askEvent(); });
}

void slideMap::removeEventButton() {
  eventScope_.begin();
  removeFrom(eventButton_);
  eventButton_.reset();
  eventKind_ = EventKind::None;
}

void slideMap::disablePanel() {
  // Remembered apart from the listeners, so that toggle knows which press to bind when it brings
  // the panel back.
  panelEnabled_ = false;
  // The quest's own press must go before the explaining one is bound, or one press would do both.
  panelScope_.begin();
  if (!panel_) return;
  auto button = panel_->childAs<platform::MovieClip>("btn");
  // Frame 2 is the held look; movBar puts a fresh panel on frame 1.
  button->gotoAndStop(2);
  // A held quest starts nothing, but its press says what must come first.
  const bool quest = questObject_ && placePanel::isQuestPlace(questObject_->label);
  button->setMouseEnabled(quest);
  if (quest) bindHeldPanel();
}

void slideMap::bindHeldPanel() {
  panelScope_.on(*panel_->child("btn"), platform::PointerEvent::CLICK, [this](platform::Event&) { explainHeldPanel(); });
}

void slideMap::explainHeldPanel() {
  const EventButtonLook* look = lookOf(eventKind_);
  if (!look || !dialog_) return;
  auto options = std::make_shared<DialogOptions>();
  options->change = false;
  options->cover = platform::Value(true);
  // A blocking event that is not a "talk" gets the waiting text. A blocking "talk", an event and a
  // siege get the text of their own look.
  const bool waiting = eventKind_ == EventKind::Blocked && event_ && event_->type != "talk";
  dialog_->commentWindow(waiting ? WAITING_FIRST : look->first, false, options);
}

void slideMap::askEvent() {
  const EventButtonLook* look = lookOf(eventKind_);
  if (!look || !look->press) return;
  // The button is unbound while the question is open, so a second press cannot stack another
  // dialog. Answering no binds it again.
  eventScope_.begin();
  auto options = std::make_shared<DialogOptions>();
  options->change = false;
  options->cover = platform::Value(true);
  options->height = -100;
  // The kind is copied, so the answer acts on what was asked even if eventKind_ changes while the
  // dialog is open.
  const EventKind kind = eventKind_;
  options->action = scope_.guard([this, kind](const std::vector<DialogArg>&) {
    if (kind == EventKind::Siege) startSiege();
    else startStory();
  });
  options->no_action = scope_.guard([this](const std::vector<DialogArg>&) { bindEventButton(); });
  dialog_->commentWindow(std::string(look->text) + kAskSuffix, true, options);
}

void slideMap::startSiege() {
  if (!questObject_) return;
  // The castle is set before the page changes, so the siege page can find it.
  siegeStart::setCastle(*questObject_);
  game_.outUpMenu();
  game_.outUnderMenuWidthStopSound();
  game_.autoPageChange(Pages::game_siege);
}

void slideMap::startStory() {
  // A movie already present means the story is playing, and a second start is ignored. playStory
  // checks again because the download may finish later.
  if (!event_ || movie_) return;
  if (auto swf = event_->swf) {
    // A downloaded animation is passive data built into a clip; one that is
    // missing or broken gives way to the library's movie.
    swf->getMoviePromise().then(
        scope_.guard([this, swf](const std::shared_ptr<const AnimationData::Node>&) {
          // Loading can succeed without data to build from; passing null then asks playStory for
          // the library's movie.
          if (swf->loaderCompleted) playStory(animationClip::build(*swf->loaderCompleted));
          else playStory(nullptr);
        }),
        scope_.guard([this](const platform::Error& e) {
          platform::logLine("route navigator: the story animation did not load: " + e.message());
          playStory(nullptr);
        }));
    return;
  }
  playStory(nullptr);
}

void slideMap::playStory(std::shared_ptr<platform::MovieClip> movie) {
  if (!event_ || movie_) return;
  if (!movie) {
    const std::string name = event_->mc.value_or("");
    // A symbol that is not a movie clip becomes null in the cast and ends the same way as a
    // missing one: logged, with the button bound again for another try.
    if (!name.empty() && library().has(name)) movie = std::dynamic_pointer_cast<platform::MovieClip>(library().create(name));
    if (!movie) {
      platform::logLine("route navigator: no story movie " + platform::printableText(name) + " in the library");
      bindEventButton();
      return;
    }
  }
  movie->setPosition(event_->x, event_->y);
  // Stored before the operation runs, because addStoryMov works on movie_ and returns at once
  // without it.
  movie_ = std::move(movie);
  if (!runOperation(event_->func)) {
    // Without its handler nothing would end the movie: it is not shown.
    movie_.reset();
    bindEventButton();
    return;
  }
  // Added and started only after the operation has attached its watcher, so the end of even a very
  // short movie is noticed.
  page_->addChild(movie_);
  movie_->gotoAndPlay(1);
}

bool slideMap::runOperation(const std::string& name) {
  const auto it = operations().find(name);
  if (it == operations().end()) {
    platform::logLine("route navigator: no operation is named \"" + platform::printableText(name) + "\"");
    return false;
  }
  (this->*(it->second))();
  return true;
}

void slideMap::addStoryMov() {
  if (!movie_) return;
  // The listener is registered before the watcher gets its clip. The scope owns the subscription,
  // so the tear-down ends it together with the rest.
  movieWatcher_ = std::make_unique<endMcEvent>();
  scope_.own(movieWatcher_->once(AnimationEvent::ANIMATION_COMPLETE, scope_.guard([this](platform::Event&) {
    // Stopped here, so that the movie does not play on while its end is being recorded.
    if (movie_) movie_->stop();
    finishStory();
  })));
  movieWatcher_->setMc(movie_);
  game_.outUpMenu();
  game_.outUnderMenuWidthStopSound();
  game_.itemBoxClose();
}

void slideMap::finishStory() {
  // Without a running event there is nothing to record, and the movie and menus are left as they
  // are.
  if (!story_ || !story_->runningEvent) return;
  story_->movieClear().then(scope_.guard([this] {
                              // The menus taken out by addStoryMov come back only after the clear
                              // has been recorded; on failure the same step is offered again.
                              removeFrom(movie_);
                              movie_.reset();
                              game_.inUpMenu();
                              game_.inUnderMenuWithSoundReset();
                              game_.itemBoxOpen();
                              if (!host_ || !facade_) return;
                              // Host, area and place are taken into locals before the tear-down,
                              // and the map is set last, so no member is read after deleteBar.
                              areaMapHost* host = host_;
                              const auto area = static_cast<size_t>(std::max(0.0, facade_->area_num()));
                              const double place = facade_->point_num();
                              deleteBar();
                              host->setMap(true, area, place);
                            }),
                            scope_.guard([this](const platform::Error&) {
                              // The movie stays until the event is finished.
                              game_.loadingOut(scope_.guard([this] { finishStory(); }));
                            }));
}

void slideMap::evaluateTrap(const PlaceObject& place, bool cleared) {
  // Drops the press of the former panel's trap, whether or not the new one is shown.
  trapScope_.begin();
  auto trap = panel_->childAs<platform::MovieClip>("trap");
  // Both conditions are needed: the place must allow the player's trap and must be cleared.
  trap->setVisible(place.canTrapByUser && cleared);
  if (!trap->visible()) return;
  // A trap already set is shown as "on" and stays without a listener, so it cannot be set twice
  // from here.
  if (Me::my && Me::my->hasTrappedAlready(place.staticID)) {
    trap->gotoAndStop("on");
    return;
  }
  trap->gotoAndStop("off");
  asButton(*trap);
  trapScope_.on(*trap, platform::PointerEvent::CLICK, [this](platform::Event&) { openTrapWindow(); });
}

void slideMap::openTrapWindow() {
  if (!questObject_ || !facade_) return;
  if (!trapWindow_) {
    // Made at the first press and used again afterwards. The callback looks up the panel of the
    // moment instead of the one that was open when the window was made, and cuts the press once
    // the trap is set.
    trapWindow_ = std::make_unique<trapWindowMenu>(scope_, page_, facade_, game_, [this] {
      trapScope_.begin();
      if (panel_) panel_->childAs<platform::MovieClip>("trap")->gotoAndStop("on");
    });
  }
  trapWindow_->open(questObject_->staticID, questObject_->name_id);
}

void slideMap::offerAreaLink(const placeLinks::Offer& offer) {
  // Takes off a link still standing, so there is one at most.
  removeAreaLink();
  linkScope_.begin();
  areaLink_ = library().createAs<platform::MovieClip>("areaMovBtn");
  areaLink_->setPosition(175, 640);
  areaLink_->childAs<platform::MovieClip>("title")->gotoAndStop(offer.frame());
  const auto& areas = facade_->areaArray;
  // A target outside the area list gives an empty name in place of an invalid access.
  const std::string name = offer.target.area < areas.size() ? areas[offer.target.area].name_id : std::string();
  auto text = areaLink_->childAs<platform::TextField>("btn.title");
  text->setText(name);
  text->setMouseEnabled(false);
  asButton(*areaLink_);
  page_->addChild(areaLink_);
  linkScope_.on(*areaLink_, platform::PointerEvent::CLICK, [this, offer](platform::Event&) {
    changeArea(offer);
  });
}

void slideMap::removeAreaLink() {
  linkScope_.begin();
  removeFrom(areaLink_);
  areaLink_.reset();
}

// The offer is taken by value because the listener holding the original goes away with the link
// during the tear-down.
void slideMap::changeArea(placeLinks::Offer offer) {
  if (!nav_ || !host_) return;
  const placeLinks::Crossing crossing = nav_->crossing(offer);
  // A first visit is recorded before the map changes, and the move happens only on success. On
  // failure the whole step is repeated with the same offer. An area already visited skips the
  // request and moves at once.
  if (crossing.areaToMark && Me::my && !Me::my->hasAreaBeenVisited(*crossing.areaToMark)) {
    Me::my->markAreaVisited(*crossing.areaToMark).then(scope_.guard([this, crossing] {
                  // The intro flag was worked out before the visit was recorded.
                  sound_.setSound();
                  // The old bar is taken down before the host builds the next map, so that both do
                  // not stand on the page together.
                  removeAreaLink();
                  deleteBar();
                  if (crossing.intro) host_->resetMap(crossing.area, crossing.place);
                  else host_->setMap(true, crossing.area, crossing.place);
                }),
                scope_.guard([this, offer](const platform::Error&) {
                  game_.loadingOut(scope_.guard([this, offer] { changeArea(offer); }));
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
  // From the flat map the camera tilts down first and the party moves when it has arrived. On a
  // map already tilted both move together, and the tilt is left alone.
  if (!mapCamera::isTilted(map_->rotationX())) {
    platform::TweenVars v =
        to({{"x", view.x}, {"y", view.y}, {"z", view.z}, {"rotationX", view.rotationX}}, CAMERA_SECONDS);
    auto map = map_;
    v.onComplete(scope_.guard([this, x, y, map] {
      moveParty(x, y);
      // Clears what is still running on the map once the view is reached; the engine may be
      // absent, hence the check.
      if (auto* engine = platform::TweenEngine::currentOrNull()) engine->removeTweens(*map);
    }));
    scope_.tween(*map_, v);
    return;
  }
  scope_.tween(*map_, to({{"x", view.x}, {"y", view.y}, {"z", view.z}}, CAMERA_SECONDS));
  moveParty(x, y);
}

void slideMap::moveParty(double x, double y) {
  if (pointer_) scope_.tween(*pointer_, to({{"x", x}, {"y", y}}, CAMERA_SECONDS));
  std::vector<mapCamera::Thumb> thumbs;
  // All positions are read before any tween starts, so the common shift is worked out from one
  // state of the group.
  for (const auto& t : thumbs_) thumbs.push_back({t->x(), t->y(), t->width()});
  const auto shift = mapCamera::thumbShift(thumbs, x, y);
  if (!shift) return;
  for (const auto& t : thumbs_)
    scope_.tween(*t, to({{"x", t->x() + shift->dx}, {"y", t->y() + shift->dy}, {"alpha", 1}}, CAMERA_SECONDS));
}

void slideMap::hideBranch() {
  // The listener goes together with the visibility, so a hidden button keeps no press.
  branchScope_.begin();
  if (!under_) return;
  if (auto b = under_->findChild("routeBtn")) b->setVisible(false);
}

void slideMap::routeCheck(double q) {
  // Hidden first, so that each way out of the check below leaves the button hidden and unbound.
  hideBranch();
  if (!nav_ || q != nav_->place() || !nav_->showsBranch() || hiddenForWorldMap_) return;
  auto button = under_->child("routeBtn");
  button->setVisible(true);
  asButton(*button);
  branchScope_.on(*button, platform::PointerEvent::CLICK, [this](platform::Event&) { routeChange(); });
}

void slideMap::routeChange() {
  if (!nav_) return;
  sound_.setSound();
  // When the navigator refuses the change, the arrows and markers still fit and are left as they
  // are.
  if (!nav_->pressBranch()) return;
  // The arrows and markers depend on the route chosen. The panel is not moved here; it changes
  // with the next step along the route.
  evaluateButtons();
  placeMarkers();
}

// ---- the quest start

void slideMap::startQuest() {
  if (!questObject_ || !facade_ || !Me::my) return;
  try {
    // Kept as a member so that it outlives this call and deleteBar can close it.
    checker_ = std::make_unique<memberChecker>(page_, facade_, &game_);
  } catch (const platform::Error& e) {
    platform::logLine("route navigator: " + e.message());
    return;
  }
  if (!checker_->checkMember()) return;
  // The colosseum branches off before the floor and stamina checks, so those do not apply to it
  // here; its list window leads to startGame instead.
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
  // The price is read once and captured by the answer, so the amount charged is the one the
  // question was made from.
  const double st = questObject_->st;
  const staminaGate::Ask ask = staminaGate::decide(questObject_->name_id, st, Me::my->stamina, Me::my->credits());
  auto options = std::make_shared<DialogOptions>();
  // Enter asks and then spends, Refill offers to restore the stamina without starting the quest,
  // and Short only informs.
  switch (ask.decision) {
    case staminaGate::Decision::Enter:
      options->change = false;
      options->cover = platform::Value(true);
      options->action = scope_.guard([this, st](const std::vector<DialogArg>&) { spend(st); });
      dialog_->commentWindow(ask.text, true, options);
      break;
    case staminaGate::Decision::Refill:
      options->size = commentUtil::BIG;
      options->action = scope_.guard([this](const std::vector<DialogArg>&) { refill(); });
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
  platform::Promise<void> call = Me::my->consumeStamina(st);
  // A retry sends the same request, which the server answers with its first
  // reply when only the reply was lost: the stamina is charged once.
  call.then(scope_.guard([this] { startGame(); }), scope_.guard([this, st](const platform::Error&) {
              game_.loadingOut(scope_.guard([this, st] { spend(st); }));
            }));
}

void slideMap::startGame() {
  if (!questObject_ || !Me::my || !host_) return;
  if (questObject_->label == "colosseo" && colosseo_) colosseo_->close();
  try {
    // The run state must stand before the page changes. If it cannot be set, the method returns
    // with the map and menus still in place.
    questStart::setRunState(*questObject_, *Me::my);
  } catch (const platform::Error& e) {
    platform::logLine("route navigator: " + e.message());
    return;
  }
  // Map contents and menus are taken away before the page change, which comes last.
  host_->closeContents();
  game_.outUpMenu();
  sound_.setSound();
  game_.outUnderMenuWidthSound();
  game_.autoPageChange(Pages::game_dungeons);
}

void slideMap::colosseoChallengeListWindow() {
  if (!facade_) return;
  if (!colosseo_)
    colosseo_ = std::make_unique<colosseoChallengeList>(
        scope_, page_, facade_, game_, [this](std::shared_ptr<const PlaceObject> place) {
          // The chosen opponent replaces the current place, so startGame sets up that run; a null
          // choice keeps the place as it was.
          if (place) questObject_ = std::move(place);
          startGame();
        });
  colosseo_->open();
}

// ---- the world-map toggle

void slideMap::toggle() {
  // Ignored until the host is ready, so that the flag here and the map's own state change
  // together.
  if (!host_ || !host_->ready()) return;
  auto inner = under_->childAs<platform::MovieClip>("updownBtn.btn");
  inner->gotoAndPlay(inner->currentLabel() == "start" ? "back" : "start");
  // The flag says which way to switch. It is changed at the start of each branch because
  // evaluateButtons, called when coming back, returns early while it is set.
  if (!hiddenForWorldMap_) {
    hiddenForWorldMap_ = true;
    if (panel_) {
      panel_->setVisible(false);
      panel_->setMouseEnabled(false);
      panel_->setMouseChildren(false);
    }
    // The panel's press is dropped while hidden and has to be bound again on the way back.
    panelScope_.begin();
    next_->setVisible(false);
    prev_->setVisible(false);
    // The former visibility is remembered so that the way back restores it instead of simply
    // showing the link; the event button is treated alike.
    areaLinkWasVisible_ = areaLink_ && areaLink_->visible();
    if (areaLink_) areaLink_->setVisible(false);
    eventWasVisible_ = eventButton_ && eventButton_->visible();
    if (eventButton_) eventButton_->setVisible(false);
  } else {
    hiddenForWorldMap_ = false;
    if (panel_) {
      panel_->setVisible(true);
      panel_->setMouseEnabled(true);
      panel_->setMouseChildren(true);
      // Only quest panels take a press. A held one gets its explanation back and a free one the
      // quest start, as panelEnabled_ tells.
      if (placePanel::isQuestPlace(questObject_ ? questObject_->label : "")) {
        if (!panelEnabled_) bindHeldPanel();
        else
          panelScope_.on(*panel_->child("btn"), platform::PointerEvent::CLICK,
                                                  [this](platform::Event&) { startQuest(); });
      }
    }
    if (areaLink_) areaLink_->setVisible(areaLinkWasVisible_);
    if (eventButton_) eventButton_->setVisible(eventWasVisible_);
    evaluateButtons();
  }
  host_->invertMap();
}

// ---- tear-down

void slideMap::deleteBar() {
  // Runs once: the map changes call it directly and the destructor calls it again later.
  if (torn_) return;
  torn_ = true;
  // The scopes end before the clips go, so no listener, tween or reply can act on a half-released
  // bar.
  stepScope_.end();
  panelScope_.end();
  branchScope_.end();
  linkScope_.end();
  scope_.end();
  removeFrom(markerLayer_);
  markerLayer_.reset();
  markers_.clear();
  removeFrom(areaLink_);
  areaLink_.reset();
  eventScope_.end();
  removeFrom(eventButton_);
  eventButton_.reset();
  if (movieWatcher_) movieWatcher_->clear();
  removeFrom(movie_);
  movie_.reset();
  // The host is used here as well, so it has to be alive when this runs, also when the destructor
  // is the caller.
  if (host_)
    if (gameMenuController* menu = host_->placeMenu()) menu->deleteBtn(true);
  trapScope_.end();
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
