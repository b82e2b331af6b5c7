/*
 * Runs one siege battle, from the set-up of five parties to the rewards of a win or the retreat
 * after a loss. turn_ keeps the numbers and rules what may happen next, la_ moves the gauges, and
 * a single timer together with clip-end callbacks carries control round the loop attack, hit,
 * memberTurnEnds, castleTurn, castleStrikes, castleTurnEnds, rotate. The party's HP is shared
 * through TempStore::myHp: la_ is called first and turn_ then takes the value from there. A win
 * walks through the steps that ending_ puts in order, with go() as the dispatcher. closeBattle
 * gives the menus back, while closeContents takes the scene down.
 */
#include "view/under/game/game_siege_battle.h"

#include <algorithm>

#include "controllers/TaskProcessor.h"
#include "models/RewardJournal.h"
#include "models/TempStore.h"
#include "models/consts/ItemName.h"
#include "models/consts/LogicToJudge.h"
#include "models/dataController.h"
#include "models/dynamics/Me.h"
#include "models/statics/Config.h"
#include "platform/core/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Event.h"
#include "platform/display/Library.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenVars.h"
#include "utils/commentUtil.h"
#include "utils/gameGesture.h"
#include "utils/getItemAnimation.h"
#include "utils/cardImgSource.h"
#include "models/statics/Card.h"
#include "utils/lifeAction.h"
#include "utils/lifeGaugeMath.h"
#include "utils/loadingController.h"
#include "utils/selectFreindList.h"
#include "utils/siege/SiegeEnding.h"
#include "utils/siege/SiegeRules.h"
#include "utils/siege/SiegeTurn.h"
#include "utils/siege/siegePicture.h"
#include "utils/siegeStart.h"

namespace qwd {

using platform::TweenVars;

namespace {

// Frame labels shared by the life gauge and momc, which setDanger sends to the same frame. They
// are looked up by name, so they must stay spelt as they are in the clips.
constexpr std::string_view kDanger[] = {"normal", "attention", "denger"};
constexpr std::string_view kBack[] = {"out", "block"};
constexpr std::string_view kStart[] = {"start"};
constexpr std::string_view kFlag[] = {"win"};
constexpr std::string_view kOnOff[] = {"on", "off"};
// Children of the page clip, by dotted path, with the frame labels the code jumps to. A path newly
// used through child() belongs here too.
constexpr ChildUse kPage[] = {
    {"prevBtn", ChildKind::Clip, kBack}, {"prevBtn.title", ChildKind::Text}, {"title", ChildKind::Text},
    {"stagename", ChildKind::Text},      {"mylife", ChildKind::Clip},        {"mylife.gauge", ChildKind::Clip, kDanger},
    {"mylife.num", ChildKind::Text},     {"enlife", ChildKind::Clip},        {"enlife.gauge", ChildKind::Clip},
    {"spgauge", ChildKind::Clip},        {"spgauge.gauge", ChildKind::Clip}, {"back", ChildKind::Container},
    {"castleMc", ChildKind::Container},  {"castleMc.back", ChildKind::Container}, {"momc", ChildKind::Clip, kDanger},
    {"event", ChildKind::Container},
};
constexpr ChildUse kFlagClip[] = {{"flag", ChildKind::Clip, kStart}};
constexpr ChildUse kPanel[] = {{"attBtn", ChildKind::Clip, kOnOff}};
constexpr ChildUse kLevelUp[] = {{"level", ChildKind::Any}};
// Library symbols with fixed names. Clips named by castle or card data cannot be listed here, so
// motion() and openContents ask the library for those at run time.
constexpr SymbolUse kUses[] = {
    {"gameSiegeBattlePage", kPage}, {"castle_flag", kFlagClip}, {"atMaker", {}},     {"castle_break", {}},
    {"myBCard", {}},                {"castleOverMc", {}},       {"autoModeMc", {}},  {"mgField", {}},
    {"spAttackLayer", kPanel},      {"siegeMotionMc", {}},      {"loseBattle", {}},  {"levelUpEvent", {}},
    {"castleStoneMc", {}},          {"castle_attack_ladder", {}},  {"friendCardBase", {}},
};
// Stands in for an attack clip whose name is empty or not in the library. The turn moves on when
// the clip reaches its last frame, so there has to be some clip to play.
constexpr const char* kFallback = "siegeMotionMc";
constexpr double kStageWidth = 640;
// The shown and the drawing position lie exactly one stage width apart: 598 - 640 = -42. At rest
// the panel peeks in at the right edge; for drawing it covers the stage.
constexpr double kPanelY = 125, kPanelShownX = 598, kPanelDrawX = -42;

}  // namespace

std::span<const SymbolUse> game_siege_battle::symbolUses() { return kUses; }

// The jitter for damage gets a fresh random seed for each battle page built.
game_siege_battle::game_siege_battle(Clip clip, dataController* facade, PageShell& game)
    : PageController(std::move(clip), facade, game), jitter_(platform::SeededRandom::randomSeed()) {
  comment_ = std::make_unique<commentUtil>(clip_, &game_);
  if (auto t = std::dynamic_pointer_cast<platform::TextField>(child("prevBtn.title"))) {
    // The label lies on the button, so it gives up the mouse and leaves presses to prevBtn itself.
    t->setText(QUIT_TITLE);
    t->setMouseEnabled(false);
  }
  // The button starts blocked; in the normal run of the fight castleTurnEnds is the first to free
  // it.
  blockBack(true);
}

game_siege_battle::~game_siege_battle() = default;

std::shared_ptr<platform::DisplayObject> game_siege_battle::child(const std::string& path) const {
  return clip_->child(path);
}
// Null when the path is missing or leads to something that cannot hold children.
std::shared_ptr<platform::DisplayObjectContainer> game_siege_battle::container(const std::string& path) const {
  return std::dynamic_pointer_cast<platform::DisplayObjectContainer>(child(path));
}
// Takes HTML, so a name typed by a player has to be escaped by the caller, as attack() does.
void game_siege_battle::title(const std::string& html) {
  if (auto t = std::dynamic_pointer_cast<platform::TextField>(child("title"))) t->setHtmlText(html);
}
void game_siege_battle::playSe(const std::string& name) {
  // Card and castle data may name no sound; an empty name stays silent.
  if (!name.empty()) sound_.setSoundByName(name);
}
// Attack clips lie over the scene, so they are closed to the mouse and cannot swallow a press
// meant for the battle.
std::shared_ptr<platform::MovieClip> game_siege_battle::motion(const std::string& name) const {
  const auto& library = platform::Library::instance();
  auto m = library.createAs<platform::MovieClip>(!name.empty() && library.has(name) ? name : kFallback);
  m->setMouseEnabled(false);
  m->setMouseChildren(false);
  return m;
}

// One timer serves the whole battle, and starting it again replaces the wait before. The handlers
// begin, hit, castleStrikes and gestureTimeOut drop timer_ as their first step, so that a wait
// that has just run out does not still count as running.
void game_siege_battle::startTimer(int64_t ms, void (game_siege_battle::*then)()) {
  timer_ = std::make_unique<platform::Timer>(ms, 1);
  timer_->onComplete(scope_.guard([this, then] { (this->*then)(); }));
  timer_->start();
}
void game_siege_battle::stopTimer() {
  if (timer_) timer_->stop();
  timer_.reset();
}

// Calls `then` once when the clip reaches its last frame. The listener holds the clip weakly,
// since a strong pointer in the clip's own listener would keep it alive.
void game_siege_battle::whenEnded(const std::shared_ptr<platform::MovieClip>& clip, void (game_siege_battle::*then)()) {
  std::weak_ptr<platform::MovieClip> weak = clip;
  auto fired = std::make_shared<bool>(false);
  scope_.on(*clip, platform::Event::ENTER_FRAME, [this, weak, then, fired](platform::Event&) {
    auto c = weak.lock();
    // A clip can rest on its last frame for many frame events. With 30 frames, events at 1 to 29
    // return here, the first at 30 fires, and later ones are held back by `fired`.
    if (!c || *fired || c->currentFrame() < c->totalFrames()) return;
    *fired = true;
    // Put off to the next tick because the continuation removes and releases this very clip, which
    // is still sending out its frame event.
    scope_.setTimeout(0, [this, then] { (this->*then)(); });
  });
}

bool game_siege_battle::backEnabled() const { return child("prevBtn")->mouseEnabled(); }

// Look and mouse state change together here, so a button that looks blocked also takes no presses.
void game_siege_battle::blockBack(bool blocked) {
  auto back = std::dynamic_pointer_cast<platform::MovieClip>(child("prevBtn"));
  back->gotoAndStop(blocked ? "block" : "out");
  back->setMouseEnabled(!blocked);
}

// The way out when the battle cannot be set up: the cause goes to the log, the player gets one
// general message, and a tap leads back to my_game.
void game_siege_battle::refuse(const std::string& why) {
  platform::logLine("siege battle: " + why);
  comment_->tapWindow(BAD_SET_UP, 0, false, scope_.guard([this] {
    game_.autoPageChange(Pages::my_game);
    closeBattle();
  }));
}

// ---- set-up --------------------------------------------------------------------

void game_siege_battle::openContents() {
  // Set-up has two independent waits, the castle's pictures and a fixed delay of kStartMs. Either
  // may finish first, and begin() is tried at the end of both.
  title("");
  castle_ = siegeStart::castle();
  teams_ = TempStore::friendsSelected;
  // The rest of the code indexes parties 0 to 4 without checks, 0 being the player's own, so any
  // other count must stop here.
  if (!castle_ || teams_.size() != 5 || !facade_) return refuse("no castle or not five parties");
  try {
    const PlaceObject place = facade_->currentPlaceObject();
    placeSID_ = place.staticID;
    placeName_ = place.name_id;
  } catch (const platform::Error& e) {
    return refuse(e.message());
  }
  // The key under which this place's drop is marked as played, so the drop is won once per place.
  // It also names the entry in the reward journal.
  dropEvent_ = placeSID_ + "_getItem";
  std::vector<double> hps;
  for (const auto& t : teams_) hps.push_back(t.totals.hp);
  // Must come before the gauges, setDanger and TempStore are filled, as they read the HP that is
  // set here from the five totals.
  if (!turn_.setUp(hps)) return refuse("the parties have no HP");
  // Seeds the shared HP. Left out, the first strike would be taken from whatever an earlier battle
  // left there.
  TempStore::myHpMax = turn_.state().hpMax;
  TempStore::myHp = turn_.state().hp;
  // Starts at 1 to pass over the player's own party. The parties gathered here are the ones
  // offered friend requests after a win.
  for (size_t i = 1; i < teams_.size(); ++i)
    if (!teams_[i].user.isFriend) notFriends_.push_back(teams_[i]);
  // A castle without a movie still gives its experience and its tasks.
  ending_ = SiegeEnding({!castle_->event_mov.empty() && platform::Library::instance().has(castle_->event_mov),
                         !notFriends_.empty()});
  setDanger();
  child("mylife.gauge")->setWidth(SiegeRules::kPartyBar);
  if (auto t = std::dynamic_pointer_cast<platform::TextField>(child("mylife.num")))
    t->setText(lifeGaugeMath::lifeText(turn_.state().hp, turn_.state().hpMax));
  child("enlife.gauge")->setWidth(SiegeRules::kCastleBar);
  child("enlife")->setVisible(true);
  child("spgauge.gauge")->setWidth(0);
  game_.setUpSoundByName(castle_->attack_sound, 0.8);
  // itemEffect takes a missing la_ as a battle not yet set up, so potions have no effect before
  // this line.
  la_ = std::make_unique<lifeAction>(clip_, SiegeRules::kPartyBar, SiegeRules::kCastleBar);
  // Pictures that fail to load do not stop the battle: it goes on with an empty list and a bare
  // scene. An error while the scene is being built does end it, through refuse().
  castle_->getImages().then(
      scope_.guard([this](const std::vector<std::shared_ptr<platform::BitmapData>>& pictures) {
        try {
          placePictures(pictures);
        } catch (const platform::Error& e) {
          refuse(e.message());
        }
      }),
      scope_.guard([this](const platform::Error& e) {
        platform::logLine("siege battle: a castle picture did not load: " + e.message());
        placePictures({});
      }));
  startTimer(kStartMs, &game_siege_battle::begin);
}

// Builds the scene from back to front; the order of the addChild calls is the stacking order.
// Picture 0 is the backdrop, 1 the castle and 2 the piece in front of it.
void game_siege_battle::placePictures(const std::vector<std::shared_ptr<platform::BitmapData>>& pictures) {
  const auto& library = platform::Library::instance();
  auto put = [&](size_t i, const std::shared_ptr<platform::DisplayObjectContainer>& layer, double x, double y) {
    // A picture that is absent or null is left out and the rest of the scene is still built.
    if (i >= pictures.size() || !pictures[i]) return std::shared_ptr<platform::DisplayObject>();
    auto b = std::make_shared<platform::Bitmap>(pictures[i]);
    b->setPosition(x, y);
    layer->addChild(b);
    // Whatever goes into added_ is taken off the stage again by clearCastleScene and
    // closeContents.
    added_.push_back(b);
    return std::static_pointer_cast<platform::DisplayObject>(b);
  };
  put(0, container("back"), castle_->back_x, castle_->back_y);
  auto view = container("castleMc.back");
  for (size_t i = 0; i < castle_->flag.size(); ++i) {
    auto f = library.createAs<platform::MovieClip>("castle_flag");
    f->setPosition(castle_->flag[i].x, castle_->flag[i].y);
    view->addChild(f);
    flags_.push_back(f);
    std::weak_ptr<platform::MovieClip> weak = f;
    // The flags start one after another so that they do not wave in step: flag 0 at once, flag 1
    // after 200 ms, flag 2 after 400 ms. The weak pointer covers a flag that is gone by then.
    scope_.setTimeout(static_cast<int64_t>(200 * i), [weak] {
      if (auto fl = weak.lock()) fl->childAs<platform::MovieClip>("flag")->gotoAndPlay("start");
    });
  }
  // The castle stands in a layer of its own, which the hit tint acts on.
  auto castleLayer = std::make_shared<platform::Sprite>();
  view->addChild(castleLayer);
  added_.push_back(castleLayer);
  put(1, castleLayer, castle_->img_x, castle_->img_y);
  // Kept for la_, which gets this layer with every hit on the castle. It exists even when the
  // picture itself did not load.
  castlePicture_ = castleLayer;
  put(2, view, castle_->fb_x, castle_->fb_y);

  hitEffect_ = library.createAs<platform::MovieClip>("castle_break");
  hitEffect_->setPosition(castle_->img_x, castle_->img_y);
  hitEffect_->setMouseEnabled(false);
  view->addChild(hitEffect_);
  glow_ = library.createAs<platform::MovieClip>("mgField");
  // Invisible until a healing effect hands it to la_.
  glow_->setAlpha(0);
  glow_->setMouseEnabled(false);
  glow_->setPosition(120, 800);
  clip_->addChild(glow_);

  // Teams 1 and 2 behind the attack layer; 3, 4 and the player's own above.
  lowerLayer_ = std::make_shared<platform::Sprite>();
  attackLayer_ = std::make_shared<platform::Sprite>();
  auto over = library.create("castleOverMc");
  upperLayer_ = std::make_shared<platform::Sprite>();
  // The list runs from the lowest layer to the highest. None of them takes the mouse as a target.
  for (const auto& l : {std::static_pointer_cast<platform::DisplayObject>(lowerLayer_),
                        std::static_pointer_cast<platform::DisplayObject>(attackLayer_),
                        std::static_pointer_cast<platform::DisplayObject>(over),
                        std::static_pointer_cast<platform::DisplayObject>(upperLayer_)}) {
    l->setMouseEnabled(false);
    view->addChild(l);
    added_.push_back(l);
  }
  teamComposer_ = std::make_unique<cardImgController>("thum_battle");
  // The player's own party is drawn last and so lies above 3 and 4. The pictures are still stored
  // by team number, because moveMarker and la_ go by that and not by drawing order.
  const int drawOrder[] = {1, 2, 3, 4, 0};
  teamPictures_.assign(5, nullptr);
  for (int i : drawOrder) {
    const auto& slot = SiegeRules::kTeamSlots[static_cast<size_t>(i)];
    auto card = library.createAs<platform::MovieClip>("myBCard");
    card->setName("team" + std::to_string(i));
    // A slot gives its centre, while a card is placed by its corner and is 200 units wide at full
    // scale. A slot of size 100 centred at x 320 puts the card at 270 with a scale of 0.5.
    card->setPosition(slot.x - slot.size / 2, slot.y - slot.size / 2);
    card->addChild(siegePicture::make(teams_[static_cast<size_t>(i)], *teamComposer_, 190, false, scope_));
    card->setScaleX(slot.size / 200);
    card->setScaleY(slot.size / 200);
    (i == 1 || i == 2 ? lowerLayer_ : upperLayer_)->addChild(card);
    teamPictures_[static_cast<size_t>(i)] = card;
  }
  marker_ = library.createAs<platform::MovieClip>("atMaker");
  marker_->setMouseEnabled(false);
  upperLayer_->addChild(marker_);
  moveMarker();

  if (auto t = std::dynamic_pointer_cast<platform::TextField>(child("stagename"))) t->setText(castle_->name_id + "戦");
  title(START);
  // The finished scene stays hidden until begin() fades it in.
  child("back")->setAlpha(0);
  child("castleMc")->setAlpha(0);
  autoSign_ = library.createAs<platform::MovieClip>("autoModeMc");
  autoSign_->setPosition(460, 250);
  autoSign_->setVisible(false);
  autoSign_->setMouseEnabled(false);
  clip_->addChild(autoSign_);
  // Has to be reported before begin() is tried below, which asks turn_ whether the battle may
  // start.
  turn_.picturesPlaced();
  // If the start delay is still running, its end calls begin(). If it ran out while the pictures
  // were loading, that call was turned away and this one starts the battle.
  if (!timerRunning() && !gesture_) begin();
}

// Tried by the start timer and by placePictures; a call that comes before the pictures are placed
// returns without effect.
void game_siege_battle::begin() {
  timer_.reset();
  // The battle waits for the pictures.
  if (!turn_.mayBegin(gesture_ != nullptr)) return;
  scope_.on(*child("prevBtn"), platform::PointerEvent::MOUSE_DOWN, [this](platform::Event&) { askQuit(); });
  title(PLAYER_TURN);
  scope_.tween(*child("back"), TweenVars().to("alpha", 1).time(0.3).transition("linear"));
  // Input is connected only when the fade is done, so no press can start an attack on a scene that
  // is still appearing. turn_.begin() comes last and opens the first turn.
  scope_.tween(*child("castleMc"), TweenVars().to("alpha", 1).time(0.3).transition("linear").onComplete(scope_.guard([this] {
    gesture_ = std::make_unique<gameGesture>(clip_, scope_.guard([this] { press(); }), scope_.guard([this] { release(); }));
    gesture_->addBtn();
    turn_.begin();
  })));
}

// ---- the turns -------------------------------------------------------------------

void game_siege_battle::press() {
  // The hold is noted first: it may outlast this attack, and rotate() then asks turn_ whether the
  // next party strikes without a new press.
  turn_.hold();
  attack();
}

// Ends the run of automatic attacks. An attack already under way plays on to its end.
void game_siege_battle::release() {
  turn_.release();
  if (autoSign_) autoSign_->setVisible(false);
}

// Starts two things side by side: the timer that lands the blow (hit) and the clip whose last
// frame closes the turn (memberTurnEnds). Presses that come at the wrong moment are turned away by
// canAttack.
void game_siege_battle::attack() {
  if (!turn_.canAttack(timerRunning())) return;
  // Leaving, items and the special attack are all shut while the blow is under way; castleTurnEnds
  // and rotate open them again.
  blockBack(true);
  game_.itemBoxClose();
  panelButton(false);
  const PartyObject& front = teams_[turn_.front()];
  // The leader's at_time is the delay in ms from the start of the clip to the blow, with a floor
  // of 1: a value of 0 gives 1 ms.
  startTimer(static_cast<int64_t>(std::max(1.0, front.leader.at_time)), &game_siege_battle::hit);
  title(platform::HtmlText::escape(front.user.name_id) + "の攻撃!");
  playSe(front.leader.se);
  attackClip_ = motion(TempStore::iPhoneIsNewerThan4s ? front.leader.wp : front.leader.low_wp);
  attackClip_->setX(320);
  attackLayer_->addChild(attackClip_);
  // Clips without a "start" label simply play from frame 1; the same test guards the other clips
  // named by data.
  if (attackClip_->hasLabel("start")) attackClip_->gotoAndPlay("start");
  else attackClip_->gotoAndPlay(1);
  whenEnded(attackClip_, &game_siege_battle::memberTurnEnds);
}

void game_siege_battle::hit() {
  timer_.reset();
  const PartyObject& front = teams_[turn_.front()];
  playSe(front.leader.dse);
  if (hitEffect_) hitEffect_->gotoAndPlay("start");
  // The random part is drawn in turn_, and the value that comes out is handed to la_, so the bar
  // falls by the damage that was counted.
  const double jittered = turn_.hit(front.totals.attack, castle_->defence, castle_->hp, jitter_);
  la_->attackJittered(jittered, castle_->hp, child("enlife.gauge"), castlePicture_, nullptr);
}

// The common end of a party's turn, reached from the attack clip, from a special attack and from a
// gesture that ran out of time. In the last two cases there is no attackClip_ to remove.
void game_siege_battle::memberTurnEnds() {
  if (attackClip_) attackClip_->removeFromParent();
  attackClip_.reset();
  // Cancels a blow still waiting, so at_time has to run out before the clip's last frame for the
  // hit to land.
  stopTimer();
  // True means the castle has fallen; otherwise it strikes back.
  if (turn_.memberTurnEnds()) return victory();
  title(castle_->name_id + "の攻撃!");
  castleTurn();
}

// The mirror of attack(): castleStrikes lands the blow after a fixed delay, and the end of the
// clip leads to castleTurnEnds.
void game_siege_battle::castleTurn() {
  blockBack(true);
  game_.itemBoxClose();
  panelButton(false);
  startTimer(kCastleStrikeMs, &game_siege_battle::castleStrikes);
  attackClip_ = motion(castle_->wp);
  attackClip_->setX(320);
  attackLayer_->addChild(attackClip_);
  if (attackClip_->hasLabel("start")) attackClip_->gotoAndPlay("start");
  else attackClip_->gotoAndPlay(1);
  playSe(castle_->se);
  whenEnded(attackClip_, &game_siege_battle::castleTurnEnds);
}

void game_siege_battle::castleStrikes() {
  timer_.reset();
  playSe("zangeki3");
  std::vector<double> defences;
  // In team order, so that each defence lines up with its party's slot.
  for (const auto& t : teams_) defences.push_back(t.totals.defence);
  const SiegeTurn::Strike strike = turn_.castleStrikes(castle_->attack, defences, jitter_);
  std::vector<std::shared_ptr<platform::DisplayObject>> thumbs(teamPictures_.begin(), teamPictures_.end());
  // la_ must run before partyHp: it works on TempStore::myHp, and the next line copies the result
  // into turn_. Swapped, turn_ would lag one strike behind the bar.
  la_->defenceJittered(strike.jittered, turn_.state().hpMax, child("mylife.gauge"), thumbs);
  turn_.partyHp(TempStore::myHp);
  la_->spMove(child("spgauge.gauge"), turn_.state().sp);
  // The strike also fills the special gauge, so the panel may slide in here, in the middle of the
  // castle's turn.
  if (turn_.panelComes(panel_ != nullptr)) panelIn();
  setDanger();
}

void game_siege_battle::castleTurnEnds() {
  if (attackClip_) attackClip_->removeFromParent();
  attackClip_.reset();
  stopTimer();
  // A revival is offered only to a player who holds credits; with no player record loaded the
  // answer is no.
  switch (turn_.castleTurnEnds(Me::my && Me::my->credits() > 0)) {
    case SiegeTurn::AfterCastle::Defeat:
      return defeat();
    case SiegeTurn::AfterCastle::ReviveOffer:
      blockBack(false);
      return reviveOffer();
    case SiegeTurn::AfterCastle::Rotate:
      blockBack(false);
      return rotate();
  }
}

// Passes the turn to the next party, after the castle's strike or after a revival. turn_.rotate()
// goes first because the marker and the panel follow the new front party.
void game_siege_battle::rotate() {
  turn_.rotate();
  moveMarker();
  game_.itemBoxOpen();
  updatePanel();
  // The turn must be open before the check below, or attack() would be refused and a held finger
  // would do nothing.
  turn_.begin();
  title(PLAYER_TURN);
  if (turn_.attacksAtOnce()) {
    if (autoSign_) autoSign_->setVisible(true);
    attack();
  }
}

// Sets the marker centred over the front party's card, 4 units above it, scaled with the slot. For
// a slot of size 100, k is 0.5: the marker is 15 by 15, 7.5 left of the slot's centre and 50 + 15
// + 4 = 69 above it.
void game_siege_battle::moveMarker() {
  if (!marker_ || teamPictures_.empty()) return;
  const auto& slot = SiegeRules::kTeamSlots[turn_.front()];
  const double k = slot.size / 200;
  marker_->setWidth(30 * k);
  marker_->setHeight(30 * k);
  marker_->setPosition(slot.x - 15 * k, slot.y - slot.size / 2 - 30 * k - 4);
}

// Reads the HP held by turn_, so it belongs after partyHp or revived, not before.
void game_siege_battle::setDanger() {
  const char* frame = SiegeRules::dangerFrame(turn_.state().hp, turn_.state().hpMax);
  for (const char* path : {"mylife.gauge", "momc"})
    if (auto m = std::dynamic_pointer_cast<platform::MovieClip>(child(path))) m->gotoAndStop(frame);
}

void game_siege_battle::askQuit() {
  if (!turn_.mayAskQuit(timerRunning())) return;
  // turn_ is told that the question is open, and the gesture is switched over with it. Declining
  // has to undo both, or the fight would stay halted.
  turn_.quitAsked(true);
  if (gesture_) gesture_->enabledBtn();
  auto options = std::make_shared<DialogOptions>();
  options->action = scope_.guard([this](const std::vector<DialogArg>&) {
    game_.autoPageChange(Pages::my_game);
    closeBattle();
  });
  options->no_action = scope_.guard([this](const std::vector<DialogArg>&) {
    turn_.quitAsked(false);
    if (gesture_) gesture_->unenabledBtn();
    blockBack(false);
  });
  comment_->commentWindow(QUIT, true, options);
}

// Also the way back after a failed payment, so the player may try again or give up.
void game_siege_battle::reviveOffer() {
  auto options = std::make_shared<DialogOptions>();
  options->action = scope_.guard([this](const std::vector<DialogArg>&) { StoneUsed(); });
  options->no_action = scope_.guard([this](const std::vector<DialogArg>&) {
    // Deferred so that the dialog finishes its own handler before defeat() rebuilds the scene.
    scope_.setTimeout(0, [this] { defeat(); });
  });
  comment_->commentWindow(REVIVE, true, options);
}

void game_siege_battle::StoneUsed() {
  // Checked again at the moment of spending: without credits, or with the life bar already full,
  // nothing is consumed.
  if (!Me::my || Me::my->credits() <= 0 || child("mylife.gauge")->width() >= SiegeRules::kPartyBar) return;
  // The credit is spent first, and the party is healed only once that has succeeded. On failure
  // the battle state is untouched and the offer comes up again.
  facade_->consumeCreditToRevive().then(
      scope_.guard([this] {
        playSe("potion_se");
        scope_.tween(*child("event"), TweenVars().to("alpha", 1).bezier("alpha", {0.1, 1}).time(2).transition("linear"));
        la_->healing(child("mylife.gauge"), glow_, SiegeRules::kPartyBar, turn_.state().hpMax);
        turn_.revived();
        TempStore::myHp = turn_.state().hp;
        setDanger();
        // The revival follows the castle's strike, so play goes on with the next party and not
        // with the one that just attacked.
        rotate();
      }),
      scope_.guard([this](const platform::Error&) { game_.loadingOut(scope_.guard([this] { reviveOffer(); })); }));
}

// Ends the fight and brings the menus back when the player leaves. The scene itself is taken down
// in closeContents.
void game_siege_battle::closeBattle() {
  turn_.end();
  stopTimer();
  if (gesture_) gesture_->close();
  gesture_.reset();
  removePanel();
  game_.inUpMenu();
  game_.inUnderMenuWithSoundReset();
  game_.itemBoxOpen();
}

// ---- the special attack ---------------------------------------------------------------

void game_siege_battle::updatePanel() {
  // turn_ is told whether a panel is already there, so a second one is not laid over it.
  if (turn_.panelComes(panel_ != nullptr)) panelIn();
  if (panel_) panelButton(true);
}

void game_siege_battle::panelIn() {
  // Tweens and listeners of the panel live in a scope of their own, which removePanel ends without
  // touching the rest of the battle.
  panelScope_.begin();
  panel_ = platform::Library::instance().createAs<platform::MovieClip>("spAttackLayer");
  panel_->setName("spAttackLayer");
  // Starts 100 units beyond the right edge and slides in from there.
  panel_->setPosition(kStageWidth + 100, kPanelY);
  clip_->addChild(panel_);
  panelScope_.tween(*panel_, TweenVars().to("x", kPanelShownX).time(0.3).transition("easeInOutQuint"));
  panelScope_.on(*panel_->child("attBtn"), platform::PointerEvent::MOUSE_DOWN,
                 [this](platform::Event&) { specialPressed(); });
  // A panel that comes in during the castle's turn takes presses from the next player's turn on.
  panelButton(turn_.panelLive(timerRunning()));
}

// Does nothing while there is no panel, so attack() and castleTurn() can call it without asking.
void game_siege_battle::panelButton(bool on) {
  if (!panel_) return;
  auto btn = panel_->childAs<platform::MovieClip>("attBtn");
  btn->gotoAndStop(on ? "on" : "off");
  btn->setMouseEnabled(on);
}

// Opens the drawing of the leader's gesture. It ends in gestureMatched or in gestureTimeOut, and
// both lead on to memberTurnEnds.
void game_siege_battle::specialPressed() {
  if (!panel_ || !turn_.specialCanStart(timerRunning())) return;
  blockBack(true);
  game_.itemBoxClose();
  // The gauge is spent on pressing, not on success: a gesture that fails costs it too.
  la_->spMove(child("spgauge.gauge"), 0);
  // The battle's own press area is taken off while the player draws, or the strokes would count as
  // attack presses. timeOutEnds and specialEnds put it back.
  if (gesture_) gesture_->deleteBtn();
  panelButton(false);
  panel_->child("attBtn")->setMouseEnabled(false);
  panelScope_.tween(*panel_, TweenVars().to("x", kPanelDrawX).time(0.5).transition("linear"));
  grid_ = std::make_unique<gameGesture>(panel_, scope_.guard([this] { gestureMatched(); }));
  const PartyObject& front = teams_[turn_.front()];
  platform::Value::List path;
  for (double cell : front.leader.garray) path.emplace_back(cell);
  // A gesture that cannot be drawn does not stall the battle: the time limit below still runs and
  // ends the turn.
  try {
    grid_->addSpBtn(platform::Value(path));
  } catch (const platform::Error& e) {
    platform::logLine("siege battle: the siege skill's gesture cannot be drawn: " + e.message());
  }
  turn_.specialStarts();
  startTimer(kGestureMs, &game_siege_battle::gestureTimeOut);
}

void game_siege_battle::gestureMatched() {
  // A match counts once; after the first one turn_ is marked as special and further reports are
  // dropped.
  if (!panel_ || turn_.state().special) return;
  if (grid_) {
    grid_->close();
    grid_->deleteSpBtn();
  }
  turn_.specialMatched();
  // Stops the time limit, which would otherwise end the turn in the middle of the special attack.
  stopTimer();
  // A match reported while the panel slides out after the limit replaces
  // that slide: the time-out's end never runs.
  platform::removeTweens(*panel_);
  panelScope_.tween(*panel_, TweenVars().to("x", kStageWidth + 100).time(0.5).transition("easeInOutQuint"));
  const PartyObject& front = teams_[turn_.front()];
  title(platform::HtmlText::escape(front.user.name_id) + "の特殊攻撃!");
  playSe(front.leader.spse);
  // Where the skill's clip lies, how large it is, in which layer it plays and how the camera moves
  // all follow from the leader's ssa.
  const SiegeRules::SkillLook look = SiegeRules::skillLook(front.leader.ssa);
  auto clip = motion(TempStore::iPhoneIsNewerThan4s ? front.leader.sp : front.leader.low_sp);
  clip->setPosition(look.x, look.y);
  clip->setScaleX(look.scale);
  clip->setScaleY(look.scale);
  (look.layer == SiegeRules::ClipLayer::Upper ? upperLayer_ : attackLayer_)->addChild(clip);
  if (clip->hasLabel("start")) clip->gotoAndPlay("start");
  else clip->gotoAndPlay(1);
  std::weak_ptr<platform::MovieClip> weak = clip;
  // The clip only takes itself away at its end. The turn goes on by the fixed delay below, so a
  // clip of any length fits.
  scope_.on(*clip, platform::Event::ENTER_FRAME, [weak](platform::Event&) {
    auto c = weak.lock();
    if (c && c->currentFrame() >= c->totalFrames()) c->removeFromParent();
  });
  if (!look.camera.empty()) {
    // The last camera value is left out because the tween supplies the end itself, a scale of 1.
    // From 1.2, 1.5, 1 the points 1.2 and 1.5 remain, and the view settles back at 1.
    std::vector<double> points(look.camera.begin(), look.camera.end() - 1);
    auto view = child("castleMc");
    scope_.tween(*view, TweenVars().to("scaleX", 1).to("scaleY", 1).bezier("scaleX", points).bezier("scaleY", points)
                            .time(3).transition("linear"));
  }
  scope_.setTimeout(kSpecialEffectMs, [this] { specialEffect(); });
}

void game_siege_battle::gestureTimeOut() {
  timer_.reset();
  // No new drawing from now on; but a trace released within the limit is
  // reported 0.5 s after its release, so the grid lives on while the panel
  // slides out, and such a match wins (gestureMatched).
  if (grid_) grid_->deleteSpBtn();
  if (!panel_) return timeOutEnds();
  panelScope_.tween(*panel_, TweenVars().to("x", kStageWidth + 100).time(0.5).transition("easeInOutQuint").onComplete(
                                 scope_.guard([this] {
                                   // Asked again at the end of the slide, since a late match may
                                   // have started the special attack in the meantime.
                                   if (!turn_.state().special) timeOutEnds();
                                 })));
}

// The party's turn is used up without a blow, and the castle strikes next.
void game_siege_battle::timeOutEnds() {
  removePanel();
  if (gesture_) gesture_->addBtn();
  // The gauge stays empty; the castle takes no damage.
  memberTurnEnds();
}

// A healing skill raises the party's HP, any other strikes the castle. Both paths end in
// specialEnds, once la_ reports that its animation is done.
void game_siege_battle::specialEffect() {
  const PartyObject& front = teams_[turn_.front()];
  playSe(front.leader.spdse);
  if (SiegeRules::healingSkill(front.leader.ssa)) {
    const double bar = child("mylife.gauge")->width();
    // With a full bar there is nothing to heal, so the turn ends at once without an animation.
    if (bar >= SiegeRules::kPartyBar) return specialEnds();
    const double h = SiegeRules::healAmount(front.totals.piety, front.leader.sslv, front.leader.title,
                                            Config::healingBasicPoint(), Config::skillAtPlusNum(), Config::skillAtBase());
    playSe("potion_se");
    // The bar's width stands for the HP: the healed amount is turned into a width against hpMax,
    // and la_ moves the bar there.
    const double width = SiegeRules::barAfterHeal(bar, h, turn_.state().hpMax);
    la_->healing(child("mylife.gauge"), glow_, width, turn_.state().hpMax, scope_.guard([this] { specialEnds(); }));
    // Read straight after the call and not in the callback, which runs only when the animation has
    // finished.
    turn_.partyHp(TempStore::myHp);
    setDanger();
    return;
  }
  if (hitEffect_) hitEffect_->gotoAndPlay("start");
  // Unlike a plain hit, this one also weighs the leader's element against the castle's topo.
  const double jittered =
      turn_.specialHit(front.totals.attack, front.leader.element, castle_->topo, castle_->defence, castle_->hp, jitter_);
  la_->attackJittered(jittered, castle_->hp, child("enlife.gauge"), castlePicture_, scope_.guard([this] { specialEnds(); }));
}

// Panel and special state must be cleared before memberTurnEnds, which may go straight on to the
// castle's turn or to victory.
void game_siege_battle::specialEnds() {
  removePanel();
  turn_.specialEnds();
  if (gesture_) gesture_->addBtn();
  memberTurnEnds();
}

void game_siege_battle::removePanel() {
  // The grid works on the panel, so it is closed before the panel goes. With neither present the
  // whole method has no effect, which lets the closing paths call it freely.
  if (grid_) grid_->close();
  grid_.reset();
  panelScope_.end();
  if (panel_) panel_->removeFromParent();
  panel_.reset();
}

// ---- items ----------------------------------------------------------------------------

std::string game_siege_battle::itemRefusal(std::string_view method) const {
  // Tells beforehand why a potion would be wasted. An empty text means no objection, and it is
  // also the answer for items that are not potions.
  SiegeRules::Potion kind{};
  if (!SiegeRules::potionOf(method, kind)) return {};
  const auto r = SiegeRules::potion(kind, child("mylife.gauge")->width(), turn_.state().sp);
  if (!r.refused) return {};
  return kind == SiegeRules::Potion::Full || kind == SiegeRules::Potion::Half ? FULL_HP : FULL_SP;
}

// False means the item is not handled here: it is no potion, or the battle is not set up yet. A
// refused potion still returns true, but changes nothing.
bool game_siege_battle::itemEffect(const ItemEffectCall& call) {
  SiegeRules::Potion kind{};
  if (!SiegeRules::potionOf(call.method, kind) || !la_) return false;
  const bool hpPotion = kind == SiegeRules::Potion::Full || kind == SiegeRules::Potion::Half;
  const auto r = SiegeRules::potion(kind, child("mylife.gauge")->width(), turn_.state().sp);
  if (r.refused) return true;
  playSe("potion_se");
  if (hpPotion) {
    la_->healing(child("mylife.gauge"), glow_, r.bar, turn_.state().hpMax);
    turn_.partyHp(TempStore::myHp);
  } else {
    // turn_ takes the new value before the gauge shows it and before updatePanel, as the refill
    // may be what brings the panel in.
    turn_.setSp(r.bar);
    la_->sphealing(child("spgauge.gauge"), glow_, turn_.state().sp);
    updatePanel();
  }
  setDanger();
  return true;
}

// ---- victory ----------------------------------------------------------------------------

void game_siege_battle::stopFight() {
  // Shuts off every way of acting before the ending starts, so that no press or held finger sets
  // off another attack behind the closing scenes.
  turn_.stop();
  if (autoSign_) autoSign_->setVisible(false);
  game_.itemBoxClose();
  blockBack(true);
  if (gesture_) gesture_->close();
  gesture_.reset();
  removePanel();
  game_.stopSound();
}

void game_siege_battle::victory() {
  stopFight();
  playSe(castle_->win_sound);
  child("enlife")->setVisible(false);
  // The flags change one by one, 200 ms apart, as they did at the start.
  for (size_t i = 0; i < flags_.size(); ++i) {
    std::weak_ptr<platform::MovieClip> weak = flags_[i];
    scope_.setTimeout(static_cast<int64_t>(200 * i), [weak] {
      if (auto f = weak.lock()) f->gotoAndPlay("win");
    });
  }
  if (marker_) marker_->removeFromParent();
  title(platform::HtmlText::escape(placeName_) + "を攻略!");
  go(SiegeEnding::Step::Thank);
}

// Runs the step that ending_ names. A step normally asks ending_.after for its successor when
// done, so the order is kept there and not in this switch.
void game_siege_battle::go(SiegeEnding::Step step) {
  using Step = SiegeEnding::Step;
  switch (step) {
    case Step::Thank: return thank();
    case Step::Drop: return drop();
    case Step::Stones: return stonesShown();
    case Step::Movie: return castleMovie();
    case Step::Experience: return experience();
    // The level is read at this point, after acquireExp has reported the rise.
    case Step::LevelUp: return levelUpMovie(Me::my->level);
    case Step::Tasks: return conquerTasks();
    case Step::Requests: return friendRequests();
    case Step::Final: return finalDialog();
    case Step::Defeat: return defeat();
    case Step::Retreat: return retreat();
  }
}

void game_siege_battle::thank() {
  ending_.enter(SiegeEnding::Step::Thank);
  // The player's own party at index 0 is left out; only the four reinforcements are thanked.
  std::vector<PartyObject> reinforcements(teams_.begin() + 1, teams_.end());
  const auto done = scope_.guard([this] { go(ending_.after(SiegeEnding::Step::Thank)); });
  // The place is cleared before the crystals are given. If either call fails, a retry starts again
  // from the clearing.
  Me::my->clearPoint(placeSID_)
      .then([this, reinforcements] { return facade_->presentCrystalsAfterCastleBattle(reinforcements); })
      .then(done, scope_.guard([this, done](const platform::Error& e) {
              // Thanks already used up would be refused on every retry, so the player is told and
              // the ending goes on. Other errors offer the retry.
              if (SiegeEnding::thanksUsed(e.detail())) {
                platform::logLine("siege battle: the thanks are refused: " + platform::printableText(e.detail().toJson()));
                comment_->tapWindow(loadingController::ERROR_TEXT, 0, false, done);
                return;
              }
              game_.loadingOut(scope_.guard([this] { thank(); }));
            }));
}

// Entered again after each call that succeeds, and after a retry, until the drop is ready to be
// shown. Each pass makes the one call that ending_ names as next.
void game_siege_battle::drop() {
  // The draw is made only while no drop is held, so a retry cannot change what was won.
  if (!ending_.drop()) {
    // No drop if this place has given its own before, or if the draw comes up empty.
    if (Me::my->hasEventPlayed(dropEvent_) || !ending_.drawDrop(castle_->getItem, random_))
      return go(ending_.after(SiegeEnding::Step::Drop));
    // The drop, its mark and the stones after it are one reward: a run cut
    // off on the way has it finished at its next start.
    RewardJournal::begin(RewardJournal::SIEGE, dropEvent_, platform::Record{{ItemName::CREDIT, kStoneGift}});
  }
  switch (ending_.dropCall()) {
    case SiegeEnding::DropCall::MakeOwned:
      ending_.enter(SiegeEnding::Step::Drop);
      return dropCard();
    case SiegeEnding::DropCall::AcquireItem:
      ending_.enter(SiegeEnding::Step::Drop);
      return dropItem();
    case SiegeEnding::DropCall::MarkPlayed:
      return markDropPlayed();
    case SiegeEnding::DropCall::Shown:
      return dropShown();
  }
}

void game_siege_battle::retryDrop() { game_.loadingOut(scope_.guard([this] { drop(); })); }

void game_siege_battle::dropCard() {
  // Lives to the end of this method, so the request below is issued while it stands.
  const auto noted = RewardJournal::noteGrants(RewardJournal::SIEGE, dropEvent_);
  facade_->getCardItems(ending_.drop()->lot, 1).then(
      scope_.guard([this](const std::vector<CardObject>& cards) {
        // An empty answer is recorded as well, with blank SID and name, and the sequence moves on.
        if (cards.empty()) ending_.cardMade("", "");
        else ending_.cardMade(cards[0].cardSID, cards[0].nameOfTitle);
        drop();
      }),
      scope_.guard([this](const platform::Error&) { retryDrop(); }));
}

void game_siege_battle::dropItem() {
  // The item reaches the player's record, and the drop event is marked with
  // it; a retry repeats only the call that failed.
  const auto& d = *ending_.drop();
  const auto noted = RewardJournal::noteGrants(RewardJournal::SIEGE, dropEvent_);
  Me::my->acquireItems(platform::Record{{d.kind, d.quantity}})
      .then(scope_.guard([this] {
              ending_.itemGiven();
              drop();
            }),
            scope_.guard([this](const platform::Error&) { retryDrop(); }));
}

void game_siege_battle::markDropPlayed() {
  // Only the failed call is repeated: the card or the item is the player's already.
  Me::my->markEventsPlayed({dropEvent_}).then(
      scope_.guard([this] {
        ending_.dropMarked();
        drop();
      }),
      scope_.guard([this](const platform::Error&) { retryDrop(); }));
}

void game_siege_battle::dropShown() {
  const auto& d = *ending_.drop();
  // An empty kind means that the drop is a card, not an item.
  auto picture = d.kind.empty() ? cardPicture(d.cardSID) : itemPicture(d.kind);
  dropPicture(std::move(picture), d.quantity, scope_.guard([this, name = d.name] {
    comment_->tapWindow(platform::HtmlText::escape(name) + GOT, 0, false,
                        scope_.guard([this] { go(ending_.after(SiegeEnding::Step::Drop)); }));
  }));
}

// The stones are shown first and given afterwards: stones() runs when the message is tapped. The
// journal entry opened in drop() covers the time between.
void game_siege_battle::stonesShown() {
  dropPicture(itemPicture(ItemName::CREDIT), kStoneGift, scope_.guard([this] {
    comment_->tapWindow(GOT_STONES, 0, false, scope_.guard([this] { stones(); }));
  }));
}

void game_siege_battle::dropPicture(platform::Promise<std::shared_ptr<platform::DisplayObject>> picture, double count,
                                    std::function<void()> then) {
  // The reward is the player's already: a picture that cannot be had only
  // leaves the drop unseen.
  picture.then(
      scope_.guard([this, count, then](const std::shared_ptr<platform::DisplayObject>& shown) {
        if (!getAnim_) getAnim_ = std::make_unique<getItemAnimation>();
        getAnim_->setup(container("event"), shown, count, scope_.guard([then](const platform::Value::List&) { then(); }));
      }),
      scope_.guard([then](const platform::Error& e) {
        platform::logLine("siege battle: the drop's picture is missing: " + e.message());
        // The sequence goes on just as if the picture had been shown.
        then();
      }));
}

platform::Promise<std::shared_ptr<platform::DisplayObject>> game_siege_battle::itemPicture(const std::string& kind) {
  return facade_->getItemMc(kind, "detail").then([](const std::shared_ptr<platform::MovieClip>& detail) {
    return std::static_pointer_cast<platform::DisplayObject>(getItemAnimation::onPlate(detail));
  });
}

platform::Promise<std::shared_ptr<platform::DisplayObject>> game_siege_battle::cardPicture(const std::string& cardSID) {
  const auto card = Card::findOneBySID(cardSID);
  // A rejected promise and not a throw, so that dropPicture handles an unknown card like a picture
  // that failed to load.
  if (!card) return platform::Promise<std::shared_ptr<platform::DisplayObject>>::rejected(platform::Error("no card " + cardSID));
  if (dropComposer_) dropComposer_->deleteAllCardImg();
  dropComposer_ = std::make_unique<cardImgController>("battle");
  auto frame = platform::Library::instance().createAs<platform::MovieClip>("friendCardBase");
  // The lambda holds the frame, which keeps it alive while the card is being composed into it.
  return dropComposer_->addCardImg(frame, cardImgSource::fromCard(*card)).then([frame] {
    return std::static_pointer_cast<platform::DisplayObject>(frame);
  });
}

void game_siege_battle::stones() {
  ending_.enter(SiegeEnding::Step::Stones);
  const auto noted = RewardJournal::noteGrants(RewardJournal::SIEGE, dropEvent_);
  Me::my->acquireFreeCredits(kStoneGift)
      .then([event = dropEvent_] { RewardJournal::end(RewardJournal::SIEGE, event); })
      .then(scope_.guard([this] { go(ending_.after(SiegeEnding::Step::Stones)); }),
            scope_.guard([this](const platform::Error&) { game_.loadingOut(scope_.guard([this] { stones(); })); }));
}

void game_siege_battle::castleMovie() {
  ending_.enter(SiegeEnding::Step::Movie);
  // The name comes from the castle's data; openContents has told ending_ whether the library holds
  // this movie.
  movie_ = platform::Library::instance().createAs<platform::MovieClip>(castle_->event_mov);
  movie_->setProp("exp", platform::Value(castle_->ex));
  movie_->setPosition(0, 0);
  container("event")->addChild(movie_);
  if (movie_->hasLabel("start")) movie_->gotoAndPlay("start");
  else movie_->gotoAndPlay(1);
  whenEnded(movie_, &game_siege_battle::experience);
}

void game_siege_battle::experience() {
  // The castle movie and the battle scene go before the next step. A retry comes through here
  // again and finds the clips already released.
  clearCastleScene();
  ending_.enter(SiegeEnding::Step::Experience);
  Me::my->acquireExp(castle_->ex).then(
      scope_.guard([this](bool rose) {
        ending_.experienced(rose);
        go(ending_.after(SiegeEnding::Step::Experience));
      }),
      scope_.guard([this](const platform::Error&) { game_.loadingOut(scope_.guard([this] { experience(); })); }));
}

void game_siege_battle::levelUpMovie(double level) {
  ending_.enter(SiegeEnding::Step::LevelUp);
  movie_ = platform::Library::instance().createAs<platform::MovieClip>("levelUpEvent");
  // The movie is handed the level before the rise: for a new level of 12 it gets 11.
  movie_->setProp("level", platform::Value(level - 1));
  movie_->setWidth(640);
  container("event")->addChild(movie_);
  if (movie_->hasLabel("start")) movie_->gotoAndPlay("start");
  else movie_->gotoAndPlay(1);
  whenEnded(movie_, &game_siege_battle::conquerTasks);
}

void game_siege_battle::conquerTasks() {
  // Only the level-up movie can still stand here, as experience() has already removed the
  // castle's. Without a level-up there is nothing to clear.
  if (movie_) {
    title("");
    movie_->removeFromParent();
    movie_.reset();
  }
  ending_.enter(SiegeEnding::Step::Tasks);
  // Held as a member because the processor has to outlive this call while its promise is open.
  tasks_ = std::make_unique<TaskProcessor>(*facade_, game_);
  tasks_->finalizeTasksAndShow(TaskProcessor::Logics{LogicToJudge::conquer})
      .then(scope_.guard([this] { go(ending_.after(SiegeEnding::Step::Tasks)); }));
}

void game_siege_battle::friendRequests() {
  ending_.enter(SiegeEnding::Step::Requests);
  requests_ = std::make_unique<selectFreindList>(scope_, clip_, facade_, &game_);
  requests_->setSiegeForm();
  requests_->setFriends(
      notFriends_, false,
      selectFreindList::MultiCallback(scope_.guard([this](const std::vector<PartyObject>& chosen) { sendRequests(chosen); })),
      FRIEND_REQUEST);
  // The list's close button ends it without a request.
  if (auto closeBtn = requests_->panel() ? requests_->panel()->getChildByName("closeBtn") : nullptr)
    scope_.on(*closeBtn, platform::PointerEvent::CLICK, [this](platform::Event&) {
      // Deferred because finalDialog closes the list to which the button being clicked belongs.
      scope_.setTimeout(0, [this] { finalDialog(); });
    });
}

void game_siege_battle::sendRequests(const std::vector<PartyObject>& chosen) {
  // On failure the player first sees the message and is then asked again; accepting sends the same
  // selection once more.
  facade_->sendRequestsInBulk(chosen).then(
      scope_.guard([this](const platform::Value&) { finalDialog(); }),
      scope_.guard([this, chosen](const platform::Error&) {
        comment_->tapWindow("メッセージが送信できませんでした。時間をおいて再度お試しください。", 0, false,
                            scope_.guard([this, chosen] {
                              auto options = std::make_shared<DialogOptions>();
                              options->tcover = platform::Value(true);
                              options->action = scope_.guard([this, chosen](const std::vector<DialogArg>&) { sendRequests(chosen); });
                              // Declining leads on to the end, as closing the list does.
                              options->no_action = scope_.guard([this](const std::vector<DialogArg>&) {
                                scope_.setTimeout(0, [this] { finalDialog(); });
                              });
                              comment_->commentWindow(FRIEND_REQUEST, true, options);
                            }));
      }));
}

void game_siege_battle::finalDialog() {
  // Both the closing of the list and a finished request lead here, and one may follow the other.
  // Only the first arrival opens the dialog.
  if (ending_.reached(SiegeEnding::Step::Final)) return;
  ending_.enter(SiegeEnding::Step::Final);
  if (requests_) requests_->close();
  comment_->tapWindow(platform::HtmlText::escape(placeName_) + CONQUERED, 0, false, scope_.guard([this] {
    game_.autoPageChange(Pages::game_map);
    closeBattle();
  }));
}

// ---- defeat ---------------------------------------------------------------------------------

void game_siege_battle::defeat() {
  stopFight();
  game_.setUpSoundByName(castle_->lose_sound, 0.8);
  movie_ = platform::Library::instance().createAs<platform::MovieClip>("loseBattle");
  // Centres the movie on the 640 by 960 stage: one of 600 by 400 lands at x 20, y 280.
  movie_->setPosition((kStageWidth - movie_->width()) / 2, (960 - movie_->height()) / 2);
  container("event")->addChild(movie_);
  if (movie_->hasLabel("start")) movie_->gotoAndPlay("start");
  else movie_->gotoAndPlay(1);
  if (marker_) marker_->removeFromParent();
  title(RETREAT);
  ending_.enter(SiegeEnding::Step::Defeat);
  scope_.on(*movie_, platform::Event::ENTER_FRAME, [this](platform::Event&) {
    if (!movie_ || movie_->currentFrame() < movie_->totalFrames()) return;
    scope_.setTimeout(0, [this] {
      // While the movie rests on its last frame, several of these calls may be queued. The first
      // leads to retreat(), which releases movie_, and the others then find it gone.
      if (movie_) go(ending_.after(SiegeEnding::Step::Defeat));
    });
  });
}

void game_siege_battle::retreat() {
  ending_.enter(SiegeEnding::Step::Retreat);
  clearCastleScene();
  comment_->tapWindow(ESCAPED, 0, false, scope_.guard([this] {
    game_.autoPageChange(Pages::my_game);
    closeBattle();
  }));
}

// ---- closing ---------------------------------------------------------------------------------

void game_siege_battle::clearCastleScene() {
  // Releases the four clips but leaves the lists filled; closeContents goes through those again
  // and empties them.
  for (auto* mc : {&movie_, &marker_, &hitEffect_, &glow_}) {
    if (*mc) (*mc)->removeFromParent();
    mc->reset();
  }
  for (const auto& o : added_) o->removeFromParent();
  for (const auto& f : flags_) f->removeFromParent();
  for (const auto& t : teamPictures_)
    if (t) t->removeFromParent();
}

void game_siege_battle::closeContents() {
  // Timer, gestures, panel and gauge animations are stopped before the clips they act on are
  // removed.
  stopTimer();
  if (gesture_) gesture_->close();
  gesture_.reset();
  removePanel();
  if (la_) la_->close();
  if (requests_) requests_->close();
  requests_.reset();
  // The composed card pictures are given up through their composer; removing the cards from the
  // stage further down does not do that.
  if (teamComposer_) teamComposer_->deleteAllCardImg();
  getAnim_.reset();
  if (dropComposer_) dropComposer_->deleteAllCardImg();
  dropComposer_.reset();
  for (const auto& o : added_) o->removeFromParent();
  for (const auto& f : flags_) f->removeFromParent();
  for (const auto& t : teamPictures_)
    if (t) t->removeFromParent();
  for (auto* mc : {&marker_, &hitEffect_, &glow_, &autoSign_, &attackClip_, &movie_}) {
    if (*mc) (*mc)->removeFromParent();
    mc->reset();
  }
  added_.clear();
  flags_.clear();
  teamPictures_.clear();
  comment_->closeCommentWindow();
  // Puts back what the battle changed on the page's own clip: placePictures hid both layers, and a
  // skill's camera move may have been cut off at some other scale.
  child("back")->setAlpha(1);
  child("castleMc")->setAlpha(1);
  child("castleMc")->setScaleX(1);
  child("castleMc")->setScaleY(1);
}

}  // namespace qwd
