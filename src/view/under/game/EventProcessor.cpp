/*
 * Plays one scene event at a time, held in `object_`, with `index_` marking the current line of
 * its talk. `run` or `play` sets the object and `playNow` branches on its type: a bare comment, a
 * movie or a talker. Taps and dialog answers then go by name through the handler table, which
 * leads from line to line and on to `closeTalk`. From there the path goes either to the stamina
 * questions and the battle page, or through `finishing` to `finished`, which dispatches the
 * completion event. Asynchronous answers are wrapped in `guard`, so they fall silent after
 * `dispose`.
 */
#include "view/under/game/EventProcessor.h"

#include "view/under/game/storyMovie.h"

#include <cmath>

#include "cevent/SEvent.h"
#include "models/TempStore.h"
#include "models/dataController.h"
#include "models/dynamics/CardOwned.h"
#include "models/dynamics/CardOwnedGroup.h"
#include "models/dynamics/Me.h"
#include "models/statics/Battle.h"
#include "models/statics/Card.h"
#include "models/statics/StoryEvent.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Event.h"
#include "platform/display/Filters.h"
#include "platform/display/HtmlText.h"
#include "platform/display/Library.h"
#include "platform/display/TextField.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenVars.h"
#include "utils/failureReload.h"
#include "utils/DialogOptions.h"
#include "utils/commentUtil.h"
#include "utils/countText.h"
#include "view/setup/PageShell.h"
#include "view/under/game/storyCheck.h"
#include "view/under/game/storyMovie.h"
#include "view/under/game/trustGetWindow.h"

namespace qwd {

using platform::Event;
using platform::PointerEvent;

namespace {


constexpr ChildUse kCommentChildren[] = {{"comment", ChildKind::Text}};
constexpr SymbolUse kUses[] = {{"detailCommentMc", kCommentChildren}, {"trustGetMc"}};

const char* const kDefaultFace = "Default";

// The settings the stamina questions share; each call makes a new object, to which the caller adds
// its own actions.
std::shared_ptr<DialogOptions> staminaOptions() {
  auto o = std::make_shared<DialogOptions>();
  o->change = false;
  o->cover = true;
  return o;
}

}  // namespace

std::span<const SymbolUse> EventProcessor::symbolUses() {
  return kUses;
}

EventProcessor::EventProcessor(platform::CallbackScope& scope, std::shared_ptr<platform::DisplayObjectContainer> base, dataController* facade,
                               PageShell& game, commentUtil& dialog,
                               std::shared_ptr<platform::DisplayObjectContainer> talkBase, std::string sceneName,
                               Handlers pageHandlers, bool commentFlag, ChapterDownloadUi* chapterUi)
    : scope_(scope),
      base_(std::move(base)),
      facade_(facade),
      game_(game),
      dialog_(dialog),
      talkBase_(std::move(talkBase)),
      sceneName_(std::move(sceneName)),
      commentFlag_(commentFlag),
      chapterUi_(chapterUi) {
  handlers_ = {
      {"addStoryMov", [this](Event& e, SceneEventObject& o) { addStoryMov(e, o); }},
      {"talkEvent", [this](Event& e, SceneEventObject& o) { talkEvent(e, o); }},
      {"nextTalk", [this](Event& e, SceneEventObject& o) { nextTalk(e, o); }},
      {"closeTalk", [this](Event& e, SceneEventObject& o) { closeTalk(e, o); }},
  };
  // Assigned after the common handlers, so a page handler of the same name replaces the common
  // one.
  for (auto& [name, handler] : pageHandlers) handlers_[name] = std::move(handler);
}

EventProcessor::~EventProcessor() { dispose(); }

// The destructor calls this too, so it may run after an explicit call. Ending `alive_` first keeps
// guarded callbacks from running while the display objects are removed.
void EventProcessor::dispose() {
  alive_.end();
  stopPulse();
  talkerBound_ = false;
  if (movieWatcher_) movieWatcher_->clear();
  if (movie_) movie_->removeFromParent();
  movieLoading_ = false;
  if (talker_) talker_->removeFromParent();
  if (comment_) comment_->removeFromParent();
  trust_.reset();
}

// An error from the choice is logged and leaves `chosen` empty, which then counts as a scene
// without an event.
void EventProcessor::run() {
  story_ = std::make_unique<storyCheck>(facade_, &game_, chapterUi_);
  std::optional<SceneEventObject> chosen;
  try {
    chosen = story_->getEventOf(sceneName_);
  } catch (const platform::Error& e) {
    platform::logLine("EventProcessor: the scene " + sceneName_ + " has no event: " + e.message());
  }
  if (!chosen) return;
  object_ = std::move(*chosen);
  // The faces must be in `face2Bitmap` before the talker is built, so playing waits for them; an
  // object lacking either part is played at once.
  if (object_->img && object_->appearance) {
    object_->getAllBitmap().then(guard([this](const Appearance::FaceBitmaps& faces) {
                                   object_->face2Bitmap = faces;
                                   playNow();
                                 }),
                                 guard([](const platform::Error& e) {
                                   platform::logLine("EventProcessor: the faces did not load: " + e.message());
                                 }));
    return;
  }
  playNow();
}

void EventProcessor::play(SceneEventObject object, std::shared_ptr<StoryEvent> running) {
  // An existing choice is kept and only its running event is replaced; `finishing` reads that
  // event later.
  if (!story_) story_ = std::make_unique<storyCheck>(facade_, &game_, chapterUi_);
  story_->runningEvent = std::move(running);
  object_ = std::move(object);
  playNow();
}

// Null when there is no object or its `talk` holds something other than speech lines. The pointer
// leads into `object_`, so it must not be kept once another object is played.
const std::vector<SpeechObject>* EventProcessor::lines() const {
  return object_ ? std::get_if<std::vector<SpeechObject>>(&object_->talk) : nullptr;
}

void EventProcessor::playNow() {
  if (!object_) return;
  SceneEventObject& o = *object_;
  if (o.type == "nothingToDo") {
    // This kind of event shows its text whatever `commentFlag_` says, but an empty text leaves the
    // comment area as it is.
    if (!o.comment.empty()) showComment(o.comment);
    return;
  }
  if (o.type == "movie") {
    playMovie();
    return;
  }
  index_ = 0;
  if (commentFlag_) showComment(o.comment);
  const auto* talk = lines();
  // The talker starts with the face of the first line, so the picture already fits when the talk
  // opens; a missing talk, an empty one or an unnamed face gives "Default".
  const std::string face = talk && !talk->empty() && !talk->front().face.empty() ? talk->front().face : kDefaultFace;
  buildTalker(face);
}

void EventProcessor::playMovie() {
  if (movie_ || movieLoading_) return;
  // `movie_` stays null until the clip arrives, so this flag is what stops a second load in
  // between.
  movieLoading_ = true;
  storyMovie::make(*object_).then(
      guard([this](const std::shared_ptr<platform::MovieClip>& clip) {
        movieLoading_ = false;
        if (!object_) return;
        movie_ = clip;
        movie_->setPosition(object_->x, object_->y);
        Event start("start");
        // Runs before the clip is added and started, so that `addStoryMov` is already watching
        // when the first frame plays. There is no tap here, so the handler gets a made-up "start"
        // event.
        runHandler(object_->func, start);
        base_->addChild(movie_);
        movie_->gotoAndPlay(1);
      }),
      guard([this](const platform::Error& e) {
        movieLoading_ = false;
        // The story goes on without its movie: the player is told why, and
        // his tap finishes the event as the movie's end would have.
        platform::logLine("EventProcessor: the movie of " + (object_ ? object_->staticID : std::string()) +
                          " cannot be shown: " + e.message());
        auto options = std::make_shared<DialogOptions>();
        options->change = false;
        options->cover = platform::Value(true);
        options->action = guard([this](const std::vector<DialogArg>&) { finishing(); });
        // The dialog takes HTML, so the message is escaped to show markup characters as they are.
        dialog_.commentWindow(platform::HtmlText::escape(e.message()), false, options);
      }));
}

void EventProcessor::showComment(const std::string& html) {
  if (!comment_) {
    comment_ = platform::Library::instance().createAs<platform::MovieClip>("detailCommentMc");
    comment_->gotoAndStop("left");
    comment_->setY(COMMENT_Y);
    // Without mouse input, the text area does not catch taps meant for what lies under it.
    comment_->setMouseEnabled(false);
    comment_->setMouseChildren(false);
  }
  // Scene texts are the master data's own, written with line breaks.
  comment_->childAs<platform::TextField>("comment")->setHtmlText(html);
  if (!comment_->parent()) base_->addChild(comment_);
}

// Replaces the talker with one showing `face`. The old one is unbound, stopped and removed before
// the lookup, so a face without a picture leaves no talker at all, and `bindTalker` then does
// nothing.
void EventProcessor::buildTalker(const std::string& face) {
  talkerBound_ = false;
  stopPulse();
  if (talker_) talker_->removeFromParent();
  talker_.reset();
  glow_.reset();
  face_ = face;
  std::shared_ptr<platform::BitmapData> picture;
  if (object_->face2Bitmap) {
    const auto it = object_->face2Bitmap->find(face);
    if (it != object_->face2Bitmap->end()) picture = it->second;
  }
  if (!picture) {
    platform::logLine("EventProcessor: " + object_->staticID + " has no face \"" + face + "\"");
    return;
  }
  const int w = picture->width(), h = picture->height();
  // The canvas is larger than the face by GLOW_MARGIN on each side, which gives the glow room. A
  // 200 by 300 picture gets a 250 by 350 canvas; for an object at x 100 the talker stands at 75
  // and the face inside it at 75 + 25 = 100.
  auto canvas = std::make_shared<platform::BitmapData>(w + 2 * static_cast<int>(GLOW_MARGIN),
                                                       h + 2 * static_cast<int>(GLOW_MARGIN), true, 0x00000000);
  canvas->draw(*picture, platform::Matrix::translation(GLOW_MARGIN, GLOW_MARGIN));
  platform::GlowFilter glow;
  glow.color = 16777215;
  glow.alpha = 1;
  glow.blurX = 15;
  glow.blurY = 15;
  glow.strength = 2;
  glow.quality = 3;
  canvas->applyFilter(*canvas, platform::Rect{0, 0, static_cast<double>(w), static_cast<double>(h)}, {0, 0}, glow);

  talker_ = std::make_shared<platform::Sprite>();
  glow_ = std::make_shared<platform::Bitmap>(canvas);
  glow_->setAlpha(0);
  talker_->addChild(glow_);
  auto facePicture = std::make_shared<platform::Bitmap>(picture);
  facePicture->setPosition(GLOW_MARGIN, GLOW_MARGIN);
  talker_->addChild(facePicture);
  talker_->setPosition(object_->x - GLOW_MARGIN, object_->y - GLOW_MARGIN);
  talker_->setMouseChildren(false);
  // The raw pointer is only compared, never followed: a tap delivered to a sprite that has since
  // been replaced does nothing.
  scope_.on(*talker_, PointerEvent::MOUSE_DOWN, guard([this, shown = talker_.get()](Event& e) {
    if (talkerBound_ && talker_.get() == shown && object_) runHandler(object_->func, e);
  }));

  // The glow pulses while `keepPulse_` holds the pulse.
  auto pulse = std::make_shared<std::function<void(double)>>();
  *pulse = [this, weak = std::weak_ptr(pulse)](double to) {
    auto self = weak.lock();
    if (!self || !glow_) return;
    scope_.tween(*glow_, platform::TweenVars().to("alpha", to).time(PULSE_S).transition("linear").onComplete(
                             guard([self, to] { (*self)(to > 0 ? 0 : 1); })));
  };
  keepPulse_ = pulse;
  (*pulse)(1);
  bindTalker();
  talkBase_->addChild(talker_);
}

// Both steps are needed: the running tween's completion callback also holds the pulse, so dropping
// `keepPulse_` alone would let it go on.
void EventProcessor::stopPulse() {
  keepPulse_.reset();
  if (glow_) platform::removeTweens(*glow_);
}

void EventProcessor::bindTalker() {
  if (talker_) talkerBound_ = true;
}

void EventProcessor::unbindTalker() { talkerBound_ = false; }

void EventProcessor::removeTalker() {
  talkerBound_ = false;
  stopPulse();
  // `talker_` keeps the sprite, so `talker()` stays non-null although nothing is shown.
  if (talker_) talker_->removeFromParent();
}

void EventProcessor::runHandler(const std::string& name, Event& event) {
  const auto it = handlers_.find(name);
  if (it == handlers_.end()) {
    platform::logLine("EventProcessor: no handler is named \"" + name + "\"");
    return;
  }
  // `object_` must be set by now; once `run` or `play` has filled it, it is replaced but never
  // emptied.
  it->second(event, *object_);
}

// Opens the dialog for line `index_`, held to the last line if it lies beyond the end.
void EventProcessor::talkEvent(Event&, SceneEventObject&) {
  talkerBound_ = false;
  const auto* talk = lines();
  if (!talk || talk->empty()) return;
  if (index_ >= talk->size()) index_ = talk->size() - 1;
  const SpeechObject line = (*talk)[index_];
  const std::string face = line.face.empty() ? kDefaultFace : line.face;
  const bool rebuild = index_ == 0 || face != ((*talk)[index_ - 1].face.empty() ? kDefaultFace : (*talk)[index_ - 1].face);

  auto options = std::make_shared<DialogOptions>();
  options->talk = platform::Value(true);
  options->width = line.width;
  // A line without a height gets 50.
  options->height = line.height == 0 ? 50 : line.height;
  options->cover = platform::Value(line.cover);
  options->tcover = platform::Value(line.tcover);
  options->change = !line.change.empty();
  options->num = line.num;
  options->outSide = line.outSide;
  options->switcher = line.switcher.empty() ? line.change : line.switcher;
  if (line.action) {
    const std::string action = *line.action;
    // Looked up before the dialog opens, so an unknown name is logged at once and the dialog
    // simply has no action.
    if (handlers_.count(action)) {
      options->action = guard([this, action](const std::vector<DialogArg>&) {
        // The dialog's answer brings no pointer event, so the handler is given a made-up click.
        Event tap(PointerEvent::CLICK);
        runHandler(action, tap);
      });
    } else {
      platform::logLine("EventProcessor: no handler is named \"" + action + "\"");
    }
  }
  dialog_.commentWindow(line.talk, line.btnMode, options);
  if (rebuild) buildTalker(face);
}

void EventProcessor::nextTalk(Event& e, SceneEventObject& o) {
  const auto* talk = lines();
  // Adding to the index instead of subtracting from the size avoids unsigned wrap-around on an
  // empty talk. With three lines, index 2 is the last and nothing further opens.
  if (!talk || index_ + 1 >= talk->size()) return;
  ++index_;
  talkEvent(e, o);
}

// Trust is announced only when the object names a card and a positive number of points, and some
// card in the player's main team has the same race as the named card. Both paths end in
// `afterTrust`, either directly or when the banner calls back.
void EventProcessor::closeTalk(Event&, SceneEventObject& o) {
  bool trust = false;
  if (!o.cardSIDAsPrerequisite.empty() && o.trustPointsToAdd > 0 && Me::my) {
    const auto card = Card::findOneBySID(o.cardSIDAsPrerequisite);
    if (card) {
      const std::string race = card->race();
      for (const auto& owned : Me::my->ownedCardsInMainTeam().array())
        if (owned && owned->base() && owned->base()->race() == race) trust = true;
    }
  }
  if (!trust) {
    afterTrust();
    return;
  }
  if (!trust_) trust_ = std::make_unique<trustGetWindow>(game_.menuLayer());
  trust_->trustGet(o.trustPointsToAdd, guard([this] { afterTrust(); }));
}

void EventProcessor::afterTrust() {
  // Before a battle the event is not finished here, since `openBattle` hands its ID on. The talker
  // also stays, so that declining the stamina question can bind it again.
  if (object_ && object_->battleToGo) {
    staminaDialogs();
    return;
  }
  removeTalker();
  finishing();
}

void EventProcessor::staminaDialogs() {
  const double need = object_->battleToGo->staminaNeeded;
  // Fractions are dropped, so 12.7 costs 12, and an infinite or NaN value counts as 0. The same
  // `n` is compared, shown and spent.
  const double n = std::isfinite(need) ? std::trunc(need) : 0;
  const std::string cost = countText(n, Rounding::None);
  // Declining, or confirming the plain shortage notice, makes the talker answer taps again, so the
  // player can retry.
  auto again = guard([this](const std::vector<DialogArg>&) { bindTalker(); });
  auto options = staminaOptions();
  if (n <= Me::my->stamina) {
    options->action = guard([this, n](const std::vector<DialogArg>&) { spend(n); });
    options->no_action = again;
    dialog_.commentWindow(ASK_BATTLE + cost, true, options);
    return;
  }
  if (Me::my->credits() > 0) {
    options->size = commentUtil::BIG;
    options->action = guard([this, n](const std::vector<DialogArg>&) {
      // The stamina is spent only after the stone has been used successfully; a failure takes the
      // loading display away and rebinds the talker.
      game_.stoneUsed().then(guard([this, n] { spend(n); }), guard([this](const platform::Error&) {
        game_.loadingOut();
        bindTalker();
      }));
    });
    options->no_action = again;
    dialog_.commentWindow(ASK_REFILL + countText(Me::my->credits(), Rounding::None) + "<br>消費スタミナ : " + cost, true,
                          options);
    return;
  }
  options->action = again;
  dialog_.commentWindow(SHORT + cost, false, options);
}

// The battle page opens only once the stamina has been consumed; on failure the player stays here
// with the talker bound again.
void EventProcessor::spend(double n) {
  Me::my->consumeStamina(n).then(guard([this] { openBattle(); }), guard([this](const platform::Error&) {
              showFailureAndReload(game_);
              bindTalker();
            }));
}

void EventProcessor::openBattle() {
  platform::Record params;
  params.set("battleToGo", platform::Value(object_->battleToGo->staticID.str()));
  // Null tells the battle page that no story event is running.
  params.set("eventToFinishAfterBattle",
             story_ && story_->runningEvent ? platform::Value(story_->runningEvent->staticID.str())
                                            : platform::Value::null());
  params.set("sceneNameToGoBack", platform::Value(sceneName_));
  // Stored before the page change, because the parameters are meant for the page that comes next.
  TempStore::setParamsForNextPage(std::move(params));
  game_.outUpMenu();
  game_.outUnderMenu();
  game_.autoPageChange(Pages::game_city_battle);
}

// Needs the clip already in `movie_`, which `playMovie` sets before running the handler. The
// completion listener is attached before the watcher receives the clip, so the end cannot be
// missed. The menus and item box put away here come back in `finished`.
void EventProcessor::addStoryMov(Event&, SceneEventObject&) {
  if (!movie_) return;
  movieWatcher_ = std::make_unique<endMcEvent>();
  scope_.own(movieWatcher_->once(AnimationEvent::ANIMATION_COMPLETE, guard([this](Event&) {
    movie_->stop();
    movie_->removeFromParent();
    finishing();
  })));
  movieWatcher_->setMc(movie_);
  game_.outUpMenu();
  game_.outUnderMenuWidthStopSound();
  game_.itemBoxClose();
}

// With no running story event there is nothing to clear, so this goes straight to `finished`.
// Otherwise a failed clearing calls `finishing` again through the callback given to `loadingOut`,
// and the completion event waits until a clearing succeeds.
void EventProcessor::finishing() {
  if (!story_ || !story_->runningEvent) {
    finished();
    return;
  }
  game_.hideLoading();
  // The `always` callback is not guarded, so that the loading display is enabled again even after
  // `dispose`. It therefore captures the shell and not `this`.
  PageShell* game = &game_;
  story_->movieClear().always([game] { game->showLoading(); })
      .then(guard([this] { finished(); }), guard([this](const platform::Error&) {
              game_.loadingOut(guard([this] { finishing(); }));
            }));
}

void EventProcessor::finished() {
  game_.inUpMenu();
  game_.inUnderMenuWithSoundReset();
  game_.itemBoxOpen();
  SEvent complete(EVENT_COMPLETE, false, false,
                  platform::Value(platform::Record{{"title", platform::Value(COMPLETE_TITLE)},
                                                   {"reload", platform::Value(true)}}));
  // Before the page hears of the end, which may bring on the next event.
  if (comment_) comment_->childAs<platform::TextField>("comment")->setHtmlText(NOBODY);
  dispatchEvent(complete);
}

// Replaces the current choice, so a later `finishing` sees this event as the running one. Unlike
// `finishing`, it neither retries nor calls `finished`: menus, comment area and completion event
// are left to the caller.
platform::Promise<void> EventProcessor::finishAEvent(std::shared_ptr<StoryEvent> event) {
  story_ = std::make_unique<storyCheck>(facade_, &game_, chapterUi_);
  story_->runningEvent = std::move(event);
  game_.hideLoading();
  PageShell* game = &game_;
  return story_->movieClear().always([game] { game->showLoading(); });
}

}  // namespace qwd
