/*
 * Runs one visit to the entrance of the player's current place. openContents reads the place once,
 * hides what is not yet known and starts the picture load; when that settles, markVisit sends one
 * request, after which questBarStep, showDescription and showMail fill in the rest. The quest
 * bar's look and its reaction to a press both come from barPlace, so they agree on floor and
 * event. A press leads to a mission, a siege, a story event or the challenge list. Callbacks are
 * guarded by scope_, and closeContents takes down what the visit added.
 */
#include "view/under/my_game.h"

#include <cmath>

#include "models/TempStore.h"
#include "models/consts/EventID.h"
#include "models/dataController.h"
#include "models/dynamics/CardOwned.h"
#include "models/dynamics/Me.h"
#include "models/statics/Image.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Event.h"
#include "platform/display/HtmlText.h"
#include "platform/display/Sprite.h"
#include "platform/display/Library.h"
#include "platform/display/TextField.h"
#include "utils/DialogOptions.h"
#include "utils/TodayTimer.h"
#include "utils/cardImgController.h"
#include "utils/cardImgSource.h"
#include "utils/commentUtil.h"
#include "utils/countText.h"
#include "utils/failureReload.h"
#include "utils/mapPartyListMenu.h"
#include "utils/memberChecker.h"
#include "utils/questStart.h"
#include "utils/siegeStart.h"
#include "utils/soundUtil.h"
#include "utils/staminaGate.h"
#include "view/under/game/colosseoChallengeList.h"
#include "view/under/game/gameMenuController.h"
#include "view/under/game/latestNewsWindow.h"
#include "view/under/game/storyCheck.h"
#include "view/under/game/storyMovie.h"
#include "view/under/items/itemsKit.h"

namespace qwd {

using platform::Event;
using platform::PointerEvent;

namespace {


constexpr std::string_view kKindLabels[] = {"colosseo", "road", "dungeon"};
constexpr std::string_view kMenuLabels[] = {"over", "out", "block"};
constexpr ChildUse kPageChildren[] = {
    {"title", ChildKind::Text},
    {"img", ChildKind::Container},
    {"top_thum", ChildKind::Container},
    {"top_thum.lv", ChildKind::Text},
    {"top_thum.thum.img", ChildKind::Container},
    {"mail", ChildKind::Container},
    {"mail.c.counter", ChildKind::Text},
    {"under", ChildKind::Container},
    {"under.mission", ChildKind::Text},
    {"under.questBarBase", ChildKind::Container},
    {"under.questBarBase.questBar", ChildKind::Any},
    {"under.label", ChildKind::Clip, kKindLabels},
    {"under.cicon", ChildKind::Clip},
    {"under.btn0", ChildKind::Clip, kMenuLabels},
    {"under.btn1", ChildKind::Clip, kMenuLabels},
    {"under.btn2", ChildKind::Clip, kMenuLabels},
    {"under.btn3", ChildKind::Clip, kMenuLabels},
    {"under.btn4", ChildKind::Clip, kMenuLabels},
};
constexpr ChildUse kDescriptionText[] = {{"comment", ChildKind::Text}};
constexpr SymbolUse kUses[] = {
    {"myGame", kPageChildren},
    {"detailCommentMc", kDescriptionText},
    {"blockLayer"},
    {"eventFlag"},
};

constexpr const char* kNoFloor = "このミッションは開始できません。";

std::shared_ptr<platform::TextField> textAt(const platform::DisplayObjectContainer& clip, std::string_view path) {
  return clip.childAs<platform::TextField>(path);
}

// The page operations a scene event's `func` may name; any other name runs
// nothing.
using Operation = void (my_game::*)();
// Maps the names an event may carry to member functions. The table sits outside the class, so an
// operation listed here has to be a public member of my_game.
const std::map<std::string, Operation>& operations() {
  static const std::map<std::string, Operation> table = {{"addStoryMov", &my_game::addStoryMov}};
  return table;
}

// Shared settings of the page's dialogs. Questions take the height of -100, while notices pass
// false and keep the default height of DialogOptions.
std::shared_ptr<DialogOptions> pageOptions(bool withHeight = true) {
  auto o = std::make_shared<DialogOptions>();
  o->change = false;
  o->cover = true;
  if (withHeight) o->height = -100;
  return o;
}

}  // namespace

std::span<const SymbolUse> my_game::symbolUses() {
  return kUses;
}

my_game::my_game(Clip clip, dataController* facade, PageShell& game) : PageController(std::move(clip), facade, game) {}

// Defined here, where the headers of the classes held by unique_ptr are included; the page's own
// header only forward-declares most of them.
my_game::~my_game() = default;

std::shared_ptr<platform::DisplayObjectContainer> my_game::under() const {
  return clip_->childAs<platform::DisplayObjectContainer>("under");
}

// Leaves the quest bar dead and hidden until questBarStep has run. On the early return the helpers
// such as comment_ and sound_ are not created, which is why closeContents tests its pointers
// before using them.
void my_game::openContents() {
  if (!facade_ || !Me::my) {
    platform::logLine("my_game: nobody is signed in; the entrance shows nothing");
    return;
  }
  sound_ = std::make_unique<soundUtil>();
  comment_ = std::make_unique<commentUtil>(game_.menuLayer(), &game_);
  game_.itemBoxOpen();
  auto u = under();
  textAt(*u, "mission")->setText("");
  for (const char* name : {"cicon", "questBarBase", "label"}) u->child(name)->setVisible(false);
  clip_->child("mail")->setVisible(false);
  auto thumb = clip_->childAs<platform::DisplayObjectContainer>("top_thum");
  thumb->setMouseChildren(false);
  scope_.on(*thumb, PointerEvent::MOUSE_DOWN, [this](Event&) {
    if (!picker_) picker_ = std::make_unique<mapPartyListMenu>(scope_, clip_, &game_, facade_, [this] { showLeader(); });
  });
  // The handler is attached before the bar has its contents, so barLive_ holds presses back until
  // questBarStep sets it.
  scope_.on(*u->child("questBarBase"), PointerEvent::MOUSE_DOWN, [this](Event&) {
    if (barLive_) onQuestBarPress();
  });

  gameMenuController::disableBtn(*u);
  place_ = facade_->currentPlaceObject();
  // These three labels are also the frame names of the label clip; for a place with another label
  // the clip stays hidden and no unknown frame is asked for.
  if (place_.label == "colosseo" || place_.label == "road" || place_.label == "dungeon") {
    auto label = u->childAs<platform::MovieClip>("label");
    label->setVisible(true);
    label->gotoAndStop(place_.label);
  }
  if (place_.label == "colosseo") {
    floor_ = 0;
    TodayTimer today;
    today.nowTime();
    auto icon = u->childAs<platform::MovieClip>("cicon");
    icon->setVisible(true);
    // Frames count from 1, so day 0 shows frame 1 and day 6 shows frame 7.
    icon->gotoAndStop(today.day + 1);
  } else {
    // The mission number arrives as a double. 2.0 gives floor 2, while NaN, infinity, zero and
    // negative numbers give 0, since converting them to size_t would be undefined or wrap to
    // something meaningless.
    const double n = Me::my->getMissionNum(place_.staticID);
    floor_ = std::isfinite(n) && n > 0 ? static_cast<size_t>(n) : 0;
    TempStore::resetCurrentChallenge();
  }
  menu_ = std::make_unique<gameMenuController>(facade_, game_);
  menu_->settingBtn(u, place_, 0);
  loadPicture();
}

// The leader is shown at once on either path, without waiting for the picture. The rest of the
// page waits, because markVisit runs only when the load has settled or there is nothing to load.
void my_game::loadPicture() {
  // The visit goes on whether the picture loads or not.
  auto next = [this] { markVisit(); };
  if (!place_.top_img) {
    platform::logLine("my_game: the place " + place_.staticID + " has no picture");
    next();
    showLeader();
    return;
  }
  place_.top_img->getBmpDataPromise().then(
      scope_.guard([this, next](const std::shared_ptr<platform::BitmapData>& data) {
        picture_ = std::make_shared<platform::Bitmap>(data);
        clip_->childAs<platform::DisplayObjectContainer>("img")->addChild(picture_);
        next();
      }),
      scope_.guard([next](const platform::Error& e) {
        platform::logLine("my_game: the place's picture did not load: " + e.message());
        next();
      }));
  showLeader();
}

// Sends one of two requests: an account that has finished the tutorial refreshes its main team's
// total value, another one gets the tutorial's end recorded. Both give the same kind of promise,
// so one continuation serves them.
void my_game::markVisit() {
  platform::Promise<void> call = Me::my->hasEventPlayed(EventID::finishedTutorial)
                                     ? Me::my->updateTotalValueOfMainTeam()
                                     : Me::my->markEventsPlayed({EventID::finishedTutorial});
  // A failure of either request is ignored: the page goes on as after success.
  call.then(scope_.guard([this] {
                questBarStep();
                showDescription();
                showMail();
              }),
            scope_.guard([this](const platform::Error&) {
              questBarStep();
              showDescription();
              showMail();
            }));
}

// Called at opening and again by the party picker, so it first takes down the earlier picture and
// its clip. With no leader it clears the level text and stops there, leaving the holder empty.
void my_game::showLeader() {
  auto holder = clip_->childAs<platform::DisplayObjectContainer>("top_thum.thum.img");
  if (leaderImg_) leaderImg_->deleteAllCardImg();
  if (leaderClip_) leaderClip_->removeFromParent();
  leaderImg_.reset();
  leaderClip_.reset();
  const auto leader = Me::my ? Me::my->leaderCardOfMainTeam() : nullptr;
  if (!leader) {
    textAt(*clip_, "top_thum.lv")->setText("");
    return;
  }
  textAt(*clip_, "top_thum.lv")->setText("lv." + countText(leader->level(), Rounding::None));
  leaderClip_ = std::make_shared<platform::Sprite>();
  holder->addChild(leaderClip_);
  leaderImg_ = std::make_unique<cardImgController>("thum_item");
  const auto noPicture = [](const platform::Error& e) { platform::logLine("my_game: no leader picture: " + e.message()); };
  if (!facade_) {
    leaderImg_->addCardImg(leaderClip_, cardImgSource::fromCardOwned(*leader)).otherwise(noPicture);
    return;
  }
  // The facade loads the card's pictures: a leader drawn in an earlier run
  // has none decoded in this one.
  facade_->getCardOwnedObjectByID(leader->cardOwnedID())
      .then(scope_.guard([this, composer = leaderImg_.get(), clip = leaderClip_, noPicture](const CardOwnedObject& card) {
              // The composer made by this call serves as its mark. If a later call has replaced
              // leaderImg_, the late answer is dropped and does not draw the former leader's card.
              if (leaderImg_.get() != composer) return;  // shown again meanwhile
              composer->addCardImg(clip, itemsKit::sourceOf(card)).otherwise(noPicture);
            }),
            scope_.guard(noPicture))
      .done();
}

// Collects what the bar's rules need from the state of this moment. An event counts as Startable
// only if its type is "movie" and it names an mc or swf; a "movie" event with neither is Blocked,
// and without an event the field keeps its default.
entranceQuestBar::Place my_game::barPlace() const {
  entranceQuestBar::Place p;
  p.label = place_.label;
  p.cleared = facade_->isPointCleared(place_.staticID);
  p.floor = floor_;
  p.floors = place_.mission.size();
  if (event_) {
    const bool movie = event_->type == "movie" && (event_->mc || event_->swf);
    p.event = movie ? entranceQuestBar::Event::Startable : entranceQuestBar::Event::Blocked;
  }
  return p;
}

// Recomputes the bar from scratch, at opening and again after a finished event. The event must be
// looked up before barPlace is called, since the event changes what the bar offers.
void my_game::questBarStep() {
  textAt(*clip_, "title")->setText(place_.name_id + TITLE_SUFFIX);
  event_.reset();
  story_.reset();
  // Only a place not yet cleared can have an entrance event. If building it throws, event_ stays
  // empty and the bar is shown as for a place without one.
  if (!facade_->isPointCleared(place_.staticID)) {
    story_ = std::make_unique<storyCheck>(facade_, &game_);
    try {
      event_ = story_->getCastleEvent();
    } catch (const platform::Error& e) {
      platform::logLine("my_game: the entrance event cannot be built: " + e.message());
    }
  }
  const auto bar = entranceQuestBar::bar(barPlace());
  auto u = under();
  auto base = u->childAs<platform::DisplayObjectContainer>("questBarBase");
  base->setVisible(bar.shown);
  auto mission = textAt(*u, "mission");
  mission->setText(bar.text);
  mission->setMouseEnabled(false);
  auto fill = base->child("questBar");
  fill->setWidth(bar.fill);
  // A fill of width 0 is hidden altogether, and neither the text nor the fill takes the mouse, so
  // that presses belong to questBarBase, where the handler is.
  fill->setVisible(bar.fill > 0);
  fill->setMouseEnabled(false);
  barLive_ = true;
  newsCheck();
}

// The reading is recorded first and the window opens only after that succeeded. On failure this
// method is handed to loadingOut as the callback, so the check can run again. Once the event is
// recorded, later calls from questBarStep return at once.
void my_game::newsCheck() {
  if (Me::my->hasEventPlayed(EventID::hasNewsRead)) return;
  Me::my->markEventsPlayed({EventID::hasNewsRead}).then(scope_.guard([this] { openNews(); }),
            scope_.guard([this](const platform::Error&) { game_.loadingOut(scope_.guard([this] { newsCheck(); })); }));
}

void my_game::openNews() {
  if (news_ && news_->isOpen()) return;
  news_ = std::make_unique<latestNewsWindow>(game_.menuLayer(), urlToLatestNews);
}

void my_game::closeNews() { news_.reset(); }

latestNewsWindow* my_game::newsWindow() const { return news_ && news_->isOpen() ? news_.get() : nullptr; }

void my_game::showDescription() {
  if (description_) description_->removeFromParent();
  auto box = platform::Library::instance().createAs<platform::MovieClip>("detailCommentMc");
  box->gotoAndStop("left");
  box->setY(DESCRIPTION_Y);
  // The text goes in through the HTML setter, so it is escaped first: a "<" in a description
  // appears as a character and does not start a tag.
  textAt(*box, "comment")->setHtmlText(platform::HtmlText::escape(place_.detail_text));
  clip_->addChild(box);
  description_ = box;
}

void my_game::showMail() {
  const int count = facade_->numOfNewMessages();
  // With nothing new the mail mark stays hidden, as openContents left it, and gets no handler.
  if (count <= 0) return;
  TempStore::setParamsForNextPage(platform::Record{{"top", platform::Value(true)}});
  auto mail = clip_->childAs<platform::DisplayObjectContainer>("mail");
  mail->setVisible(true);
  textAt(*mail, "c.counter")->setText(std::to_string(count));
  scope_.own(mail->once(PointerEvent::MOUSE_DOWN,
                        [this](Event&) { game_.autoPageChange(Pages::mails, Transition::left); }));
}

// onYes runs as the dialog's action and its arguments are ignored. Callers pass a guarded
// function, so an answer has no effect once the visit is over.
void my_game::ask(const std::string& text, std::function<void()> onYes) {
  auto options = pageOptions();
  options->action = [onYes = std::move(onYes)](const std::vector<DialogArg>&) { onYes(); };
  comment_->commentWindow(text, true, options);
}

void my_game::notice(const std::string& text) { comment_->commentWindow(text, false, pageOptions(false)); }

// The decision is taken afresh on each press from the current stamina and credits, so a bar drawn
// earlier does not fix the outcome. Nothing happens while a start is under way.
void my_game::onQuestBarPress() {
  if (starting_ || !Me::my) return;
  const auto press = entranceQuestBar::press(barPlace(), place_.name_id, place_.st, Me::my->stamina, Me::my->credits());
  using Tap = entranceQuestBar::Tap;
  switch (press.tap) {
    case Tap::Nothing: return;
    case Tap::ChallengeList: colosseoChallengeListWindow(); return;
    case Tap::AskEvent: ask(press.text, scope_.guard([this] { startEvent(); })); return;
    case Tap::AskSiege: ask(press.text, scope_.guard([this] { startSiege(); })); return;
    case Tap::AskMission: {
      // The checker is replaced on each press, and the old one is closed first so its display does
      // not stay behind. If checkMember returns false the question is not asked.
      if (checker_) checker_->close();
      checker_ = std::make_unique<memberChecker>(clip_, facade_, &game_);
      if (!checker_->checkMember()) return;
      // The cost is copied at the press, so the amount charged is the one the question was built
      // from.
      const double cost = place_.st;
      ask(press.text, scope_.guard([this, cost] { startMission(cost); }));
      return;
    }
    case Tap::AskRefill:
      ask(press.text, scope_.guard([this] {
        // A failed refill is swallowed here; the page itself changes nothing in either case.
        game_.stoneUsed().otherwise([](const platform::Error&) {});
      }));
      return;
    case Tap::ShowShort: notice(press.text); return;
  }
}

// Reached from the bar's question and from the challenge list. The floor is checked before any
// stamina is spent, and starting_ is set only after that check, so the player can press again
// after the notice.
void my_game::startMission(double cost) {
  if (starting_) return;
  if (!questStart::startFloor(place_, *Me::my)) {
    platform::logLine("my_game: no floor to start at " + place_.staticID);
    notice(kNoFloor);
    return;
  }
  starting_ = true;
  // The run state is set and the page changes only once the stamina has been consumed. starting_
  // stays true on success, because the page is being left; on failure it is cleared so a new
  // attempt is possible.
  Me::my->consumeStamina(cost).then(scope_.guard([this] {
              closeChallengeList();
              questStart::setRunState(place_, *Me::my);
              sound_->setSound();
              game_.outUpMenu();
              game_.outUnderMenuWidthSound();
              game_.autoPageChange(Pages::game_dungeons);
            }),
            scope_.guard([this](const platform::Error&) {
              starting_ = false;
              showFailureAndReload(game_);
            }));
}

// A second call while the list is open does nothing; a closed list is replaced by a new one. The
// enter callback is set before open, so it is in place when the player can first choose.
void my_game::colosseoChallengeListWindow() {
  if (challenges_ && challenges_->isOpen()) return;
  // The list plays the tap sound as it opens; a "yes" starts the mission
  // from here, with this page's own failure handling.
  challenges_ = std::make_unique<colosseoChallengeList>(scope_, clip_, facade_, game_, nullptr);
  challenges_->setEnter(scope_.guard([this](double st) { startMission(st); }));
  challenges_->open();
}

void my_game::closeChallengeList() {
  if (challenges_) challenges_->close();
}

// Returns a borrowed pointer: the page keeps ownership and drops the list in closeContents or when
// it opens a new one.
colosseoChallengeList* my_game::challengeList() const {
  return challenges_ && challenges_->isOpen() ? challenges_.get() : nullptr;
}

// Unlike a mission this makes no stamina request, so the castle is set and the page changes within
// the same call.
void my_game::startSiege() {
  if (starting_) return;
  starting_ = true;
  siegeStart::setCastle(place_);
  sound_->setSound();
  game_.outUpMenu();
  game_.outUnderMenuWidthSound();
  game_.autoPageChange(Pages::game_siege);
}

// Loads the event's movie, and returns if there is no event or a movie is already loading or
// shown. Two quick answers therefore start one movie.
void my_game::startEvent() {
  if (!event_ || movie_ || movieLoading_) return;
  movieLoading_ = true;
  storyMovie::make(*event_).then(
      scope_.guard([this](const std::shared_ptr<platform::MovieClip>& clip) {
        movieLoading_ = false;
        // The event is looked at again because the load ends later, and the position and operation
        // below are read from it.
        if (!event_) return;
        movie_ = clip;
        movie_->setPosition(event_->x, event_->y);
        // The operation runs after movie_ is set and before the movie plays: addStoryMov hands
        // movie_ to its watcher, which is then listening from the first frame on.
        const auto op = operations().find(event_->func);
        if (op == operations().end())
          platform::logLine("my_game: no page operation is named \"" + event_->func + "\"");
        else
          (this->*(op->second))();
        clip_->addChild(movie_);
        movie_->gotoAndPlay(1);
      }),
      scope_.guard([this](const platform::Error& e) {
        movieLoading_ = false;
        // The story goes on without its movie: the player is told why, and
        // his tap finishes the event as the movie's end would have.
        platform::logLine("my_game: the entrance event's movie cannot be shown: " + e.message());
        auto options = pageOptions(false);
        options->action = scope_.guard([this](const std::vector<DialogArg>&) { finishEvent(); });
        comment_->commentWindow(platform::HtmlText::escape(e.message()), false, options);
      }));
}

// When the watched movie completes, it is stopped and taken off the clip, and finishEvent follows.
// The listener is registered before setMc gives the watcher its movie, so the completion has a
// receiver from the start.
void my_game::addStoryMov() {
  movieWatcher_ = std::make_unique<endMcEvent>();
  scope_.own(movieWatcher_->once(AnimationEvent::ANIMATION_COMPLETE, scope_.guard([this](Event&) {
    if (movie_) {
      movie_->stop();
      movie_->removeFromParent();
    }
    finishEvent();
  })));
  movieWatcher_->setMc(movie_);
  game_.outUpMenu();
  game_.outUnderMenu();
  game_.itemBoxClose();
}

// Reached at the movie's end or from the dialog shown when the movie failed to load. Without a
// running event it does nothing. The menus and the item box return only after movieClear
// succeeded, and questBarStep then shows the next step.
void my_game::finishEvent() {
  if (!story_ || !story_->runningEvent) return;
  story_->movieClear().then(scope_.guard([this] {
                              movie_.reset();
                              game_.inUpMenu();
                              game_.inUnderMenuWithSoundReset();
                              game_.itemBoxOpen();
                              questBarStep();
                            }),
                            scope_.guard([this](const platform::Error&) {
                              // On failure the menus stay out and this method is passed on as the
                              // callback, so the event is not treated as finished.
                              game_.loadingOut(scope_.guard([this] { finishEvent(); }));
                            }));
}

// Also runs after an openContents that returned early, so the pointers may be null. Displayed
// objects are removed from their parents before the references are dropped; a reset alone would
// leave them in the display list, which holds its own reference.
void my_game::closeContents() {
  barLive_ = false;
  if (picker_) picker_->_prevPage();
  picker_.reset();
  if (leaderImg_) leaderImg_->deleteAllCardImg();
  leaderImg_.reset();
  if (leaderClip_) leaderClip_->removeFromParent();
  leaderClip_.reset();
  if (checker_) checker_->close();
  checker_.reset();
  if (description_) description_->removeFromParent();
  description_.reset();
  if (picture_) picture_->removeFromParent();
  picture_.reset();
  if (comment_) comment_->closeCommentWindow();
  challenges_.reset();
  // No overlay of the entrance outlives its visit: the news window and the
  // challenge list lie on the shell's menu layer, above the next page.
  closeNews();
  // The watcher is cleared before the movie is taken away, so it no longer follows a movie of a
  // closed visit.
  if (movieWatcher_) movieWatcher_->clear();
  if (movie_) movie_->removeFromParent();
  movie_.reset();
  // A load still running will not clear this flag, because its guarded continuations end with the
  // visit; left true, it would block startEvent on the next opening.
  movieLoading_ = false;
  if (menu_) menu_->deleteBtn();
  story_.reset();
}

}  // namespace qwd
