/*
 * Walks the party through a dungeon's floors, one step per gesture. OverIn works out the step,
 * closes the tap area, zooms the background and ends in hitCheck, which either frees the tap area
 * through restartGs or hands the step to the event engine. When no step was walked, floorComplete
 * picks a cleared floor, the boss movie or the whistle check; a cleared floor runs through the
 * stages of FloorClearChain up to Walk. HP, poison, floor, steps left and loot live in TempStore
 * and so outlast the page. The engine and the tap area exist only once settingBtn has run.
 */
#include "view/under/game/game_dungeons.h"

#include <algorithm>
#include <cmath>
#include <random>

#include "controllers/TaskProcessor.h"
#include "models/TempStore.h"
#include "models/consts/LogicToJudge.h"
#include "models/consts/BattleVariables.h"
#include "models/dataController.h"
#include "models/dynamics/Me.h"
#include "movies/ResultMovie.h"
#include "movies/levelUpEvent.h"
#include "platform/core/Error.h"
#include "platform/core/RandomSource.h"
#include "platform/core/Log.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Library.h"
#include "platform/display/Shape.h"
#include "platform/display/Event.h"
#include "platform/display/TextField.h"
#include "platform/tween/TweenVars.h"
#include "models/statics/Animation.h"
#include "utils/DialogOptions.h"
#include "utils/ExplorationRules.h"
#include "utils/TrapRules.h"
#include "utils/animationClip.h"
#include "utils/commentUtil.h"
#include "utils/countText.h"
#include "view/under/game/dungeonBackLayers.h"
#include "utils/gameGesture.h"
#include "utils/lifeAction.h"
#include "utils/lootSummary.h"
#include "utils/mouseOverOut.h"
#include "utils/soundUtil.h"
#include "utils/treasureBoxController.h"
#include "utils/battle/BattleFighters.h"
#include "utils/battle/StatusRules.h"
#include "utils/selectFreindList.h"
#include "view/setup/PageShell.h"
#include "view/under/game/dungeonEventController.h"
#include "models/statics/Image.h"
#include "models/statics/ItemType.h"

namespace qwd {

namespace {
// Frame labels are matched as text, so each spelling here has to stay that of the clip.
constexpr std::string_view kDanger[] = {"normal", "attention", "denger"};
constexpr std::string_view kPrevBtn[] = {"out", "block"};
constexpr std::string_view kPerfume[] = {"init", "intelligence", "piety", "agility", "luck", "hp"};
constexpr std::string_view kDamage[] = {"start"};
constexpr std::string_view kBarIcon[] = {"dungeon", "road", "boss"};
constexpr ChildUse kPage[] = {{"stagename", ChildKind::Text},   {"title", ChildKind::Text},
                              {"mylife.num", ChildKind::Text},  {"mylife.gauge", ChildKind::Clip, kDanger},
                              {"momc", ChildKind::Container},   {"momc2", ChildKind::Clip, kDanger},
                              {"back", ChildKind::Container},   {"poison", ChildKind::Any},
                              {"perfume", ChildKind::Clip, kPerfume}, {"prevBtn", ChildKind::Clip, kPrevBtn},
                              {"treasure", ChildKind::Clip},    {"damageMc", ChildKind::Clip, kDamage}};
constexpr ChildUse kFloorBar[] = {{"icon", ChildKind::Clip, kBarIcon}, {"bar.kate", ChildKind::Any}};
constexpr ChildUse kPanel[] = {{"comment", ChildKind::Text}};
constexpr ChildUse kLoot[] = {{"base", ChildKind::Container}};
constexpr ChildUse kLootRow[] = {{"title", ChildKind::Text}, {"num", ChildKind::Text}, {"items", ChildKind::Clip}};
constexpr ChildUse kWhistleWindow[] = {{"clbtn", ChildKind::Any}};
constexpr ChildUse kWhistleThumb[] = {
    {"quantity", ChildKind::Text}, {"item", ChildKind::Any}, {"img", ChildKind::Container}};
constexpr SymbolUse kUses[] = {
    {"gameDungeonsPage", kPage},   {"tapBtn"},
    {"dungeonMissionBarMc", kFloorBar}, {"detailCommentMc", kPanel},
    {"mgField"},                   {"itemGetMc", kLoot},
    {"getItemsList", kLootRow},    {"whistleWindow", kWhistleWindow},
    {"itemBoxThumMc", kWhistleThumb}, {"loseBattle"},
    {"flashLayer"},
    // The step events' clips.
    {"walkerMc"},                  {"robbedMc"},
    {"soliderCardBase"},           {"itemBack"},
};

// True only when the path leads to a text field; a missing child and a child of another kind both
// give false.
bool hasText(const platform::DisplayObjectContainer& c, std::string_view path) {
  return std::dynamic_pointer_cast<platform::TextField>(c.findChild(path)) != nullptr;
}
}  // namespace

std::span<const SymbolUse> game_dungeons::symbolUses() { return kUses; }

// The steps and the doll draw from separate generators, so using a doll does not shift the
// sequence the steps get.
game_dungeons::game_dungeons(Clip clip, dataController* facade, PageShell& game)
    : PageController(std::move(clip), facade, game), random_(platform::RandomSource::seed()),
      dollRandom_(platform::RandomSource::seed()) {
  if (facade_) tasks_ = std::make_unique<TaskProcessor>(*facade_, game_);
  scope_.on(movieEnd_, AnimationEvent::ANIMATION_COMPLETE, [this](platform::Event&) {
    // The callback is taken out before it runs. It may start the next movie and so store a new
    // callback, which clearing afterwards would wipe out; it also means a second end event finds
    // nothing to call.
    if (auto ended = std::exchange(movieEnded_, nullptr)) ended();
  });
}

game_dungeons::~game_dungeons() = default;

std::shared_ptr<platform::MovieClip> game_dungeons::childClip(std::string_view path) const {
  return clip_->childAs<platform::MovieClip>(path);
}

// --- Set-up ----------------------------------------------------------------

void game_dungeons::openContents() {
  if (facade_) {
    // A failed lookup is only logged, and place_ keeps its default value. The helpers below are
    // built from place_, so the lookup has to come before them.
    try {
      place_ = facade_->currentPlaceObject();
    } catch (const platform::Error& e) {
      platform::logLine(std::string("exploration page: no place to walk: ") + e.what());
    }
  }
  cycle_ = std::make_unique<StepCycle>(place_);
  floorEnd_ = std::make_unique<FloorEnd>(place_);
  sound_ = std::make_shared<soundUtil>();
  comment_ = std::make_unique<commentUtil>(clip_, &game_);
  life_ = std::make_unique<lifeAction>(clip_, StepCycle::kPartyBarWidth, 200);
  tbc_ = std::make_unique<treasureBoxController>(scope_, facade_, clip_, &game_, "dangeon");
  layers_ = std::make_unique<dungeonBackLayers>(clip_->childAs<platform::DisplayObjectContainer>("back"));

  // The three draw sources live in TempStore and are made only when missing. A page opened again
  // during a run therefore goes on with them instead of starting fresh ones.
  if (!TempStore::meet_num) TempStore::meet_num = std::make_shared<RandomUniformedPercent>();
  if (!TempStore::event_num) TempStore::event_num = std::make_shared<RandomUniformedPercent>();
  if (!TempStore::item_num) TempStore::item_num = std::make_shared<RandomUniformedPercent>();

  // The hit flash rests on its first frame and goes back there after each
  // flash; it takes no taps.
  auto flash = childClip("damageMc");
  flash->setMouseEnabled(false);
  flash->setMouseChildren(false);
  flash->gotoAndStop(1);
  // The script holds the clip weakly: with a shared pointer the clip would keep itself alive
  // through its own frame script.
  scope_.own(flash->attachFrameScript(flash->totalFrames(), [flash = std::weak_ptr(flash)] {
    if (auto f = flash.lock()) f->gotoAndStop(1);
  }));
  clip_->child("momc2")->setMouseEnabled(false);
  if (auto tint = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(clip_->child("momc2")))
    tint->setMouseChildren(false);
  clip_->childAs<platform::TextField>("stagename")->setText(place_.name_id);
  clip_->childAs<platform::TextField>("title")->setText("");
  showPoison();
  childClip("perfume")->gotoAndStop("init");
  // The button starts blocked and without a handler; settingBtn binds it and opens it.
  childClip("prevBtn")->gotoAndStop("block");
  tbc_->checkItem();

  updateMyTeamData();
  // The team and the backgrounds load side by side. Only the backgrounds hold up the buttons, as
  // settingBtn hangs on their callback.
  loadBackgrounds([this] {
    // The timer fires after the rest of this callback has run, so the prompt and the flash field
    // are in place before settingBtn adds the comment panel and the tap area.
    scope_.setTimeout(kSettingDelayMs, [this] { settingBtn(); });
    if (!place_.dangeons_sound.empty()) game_.changeSound(place_.dangeons_sound);
    tapPrompt_ = platform::Library::instance().create("tapBtn");
    tapPrompt_->setMouseEnabled(false);
    // Centres the prompt on the point 320, 430. One 100 wide and 40 high goes to x 270 and y 410.
    tapPrompt_->setPosition(320 - tapPrompt_->width() / 2, 480 - 50 - tapPrompt_->height() / 2);
    clip_->childAs<platform::DisplayObjectContainer>("momc")->addChild(tapPrompt_);
    displayMyPostion();
    flashField_ = platform::Library::instance().create("mgField");
    flashField_->setPosition(70, 465);
    flashField_->setAlpha(0);
    flashField_->setMouseEnabled(false);
    clip_->addChild(flashField_);
  });
}

// Reloads the main team and what depends on it: regeneration, the HP maximum and the gauge. The
// continuation runs on each path, also without a player and after a failed load, because
// afterTasks hangs the rest of the floor change on it.
void game_dungeons::updateMyTeamData(std::function<void()> then) {
  if (!facade_ || !Me::my) {
    if (then) then();
    return;
  }
  facade_->getCardOwnedObjectsInMainTeam(Me::my)
      .then(scope_.guard([this, then](const std::vector<CardOwnedObject>& team) {
        team_ = team;
        // Only the first card of the team counts for regeneration; an empty team has none.
        regeneration_ = team_.empty() ? 0 : StepCycle::priestRegeneration(team_.front().style, team_.front().stars);
        const double max = Me::my ? Me::my->totalHpOfOwnedCardsInMainTeam() : 0;
        // A total of 0 becomes 1, so that the gauge and the danger frames are worked out against a
        // positive maximum.
        hpMax_ = max > 0 ? max : 1;
        // A value that is not finite means that the run has no HP yet, and the party starts full.
        // A finite value is kept, so reloading the team in the middle of a run does not heal it.
        if (!std::isfinite(TempStore::myHp)) TempStore::myHp = hpMax_;
        showHp();
        damageBlood();
        if (then) then();
      }),
            scope_.guard([this, then](const platform::Error& e) {
              platform::logLine(std::string("exploration page: the main team did not load: ") + e.what());
              showHp();
              if (then) then();
            }));
}

// Sets width and number at once, both from myHp and hpMax_. hpChanged is the counterpart for
// moments when the engine moves the width itself.
void game_dungeons::showHp() {
  const ExplorationRules::HpShown shown = ExplorationRules::hpShown(TempStore::myHp, hpMax_);
  childClip("mylife.gauge")->setWidth(shown.barWidth);
  clip_->childAs<platform::TextField>("mylife.num")->setText(shown.text);
}

void game_dungeons::damageBlood() {
  const std::string frame(ExplorationRules::danger(TempStore::myHp, hpMax_));
  childClip("mylife.gauge")->gotoAndStop(frame);
  childClip("momc2")->gotoAndStop(frame);
}

void game_dungeons::loadBackgrounds(std::function<void()> then) {
  // The run's floor, not the floor the player record holds: after a chute,
  // a teleporter or at the colosseum the two differ, and the run's is where
  // the party stands.
  const size_t floor = static_cast<size_t>(std::max(0, TempStore::mission_num));
  // A floor past the list, or a place without floors, gets empty layers. The continuation still
  // has to run, since the buttons or the next stage of the floor change wait for it.
  if (floor >= place_.mission.size()) {
    layers_->clear();
    then();
    return;
  }
  place_.mission[floor]
      .getBackgrounds()
      .then(scope_.guard([this, then](const std::vector<std::shared_ptr<platform::BitmapData>>& images) {
        // Laying starts from the picture the party had reached, or from 0 when none is stored. The
        // index is then read back from the layers, so TempStore holds the one they really use.
        layers_->lay(images, TempStore::back_images_num.value_or(0));
        TempStore::back_images_num = layers_->index();
        then();
      }),
            scope_.guard([this, then](const platform::Error& e) {
              platform::logLine(std::string("exploration page: the floor's backgrounds did not load: ") + e.what());
              layers_->clear();
              then();
            }));
}

void game_dungeons::settingBtn() {
  // The delay may end after the run was left; nothing is to be bound or put up then.
  if (leaving_) return;
  auto prev = childClip("prevBtn");
  prev->gotoAndStop("out");
  scope_.on(*prev, platform::PointerEvent::MOUSE_DOWN, [this](platform::Event&) {
    // The label is asked at the moment of the tap. prevBlock and prevOpen only switch the frame
    // and leave the handler bound, so the frame itself is the lock.
    if (childClip("prevBtn")->currentLabel() != "block") prevGame();
  });
  scope_.on(*prev, platform::PointerEvent::ROLL_OVER, [](platform::Event& e) { mouseOverOut().MouseOver(e); });
  scope_.on(*prev, platform::PointerEvent::ROLL_OUT, [](platform::Event& e) { mouseOverOut().MouseOut(e); });
  scope_.on(*childClip("treasure"), platform::PointerEvent::MOUSE_DOWN,
            [this](platform::Event& e) { tbc_->setTreasureBox(&e); });
  if (floorEnd_->hasFloorBar()) {
    floorBar_ = platform::Library::instance().createAs<platform::MovieClip>("dungeonMissionBarMc");
    floorBar_->setPosition(kFloorBarX, kFloorBarHidden);
    childClip("momc2")->addChild(floorBar_);
    // The bar slides in from above the background and back out; outside the
    // background it is not seen.
    auto mask = std::make_shared<platform::Shape>();
    mask->graphics().beginFill(0xFFFFFF);
    mask->graphics().drawRect(0, 0, dungeonBackLayers::kWidth, dungeonBackLayers::kHeight);
    childClip("momc2")->addChild(mask);
    floorBar_->setMask(mask);
    floorBarMask_ = mask;
    markFloorBar();
    // Set directly and not tweened, as the bar is still out of sight. A page opened in the middle
    // of a floor thus shows the marker where the party stands.
    floorBar_->child("bar.kate")->setX(StepCycle::markerFor(currentTask(), TempStore::mission_task));
    slideFloorBar(kFloorBarShown);
  }
  commentPanel_ = platform::Library::instance().createAs<platform::MovieClip>("detailCommentMc");
  commentPanel_->setPosition(0, 960);
  clip_->addChild(commentPanel_);
  scope_.tween(*commentPanel_, platform::TweenVars().to("y", kPanelY).time(1).transition("easeOutQuint"));
  // The engine is given the comment panel and the sound, so both must exist by now. tasks_ is null
  // when the page has no facade.
  engine_ = std::make_unique<dungeonEventController>(scope_, game_, clip_, facade_, *this, commentPanel_, *sound_,
                                                     tasks_.get());
  // Comes last: from here on a gesture can reach OverIn, which uses the engine, the panel and the
  // floor bar without waiting for them.
  gesture_ = std::make_unique<gameGesture>(clip_, [this] { OverIn(); });
  gesture_->addBtn();
}

double game_dungeons::currentTask() const { return floorEnd_->stepsOf(TempStore::mission_num); }

void game_dungeons::markFloorBar() {
  if (!floorBar_) return;
  floorBar_->childAs<platform::MovieClip>("icon")->gotoAndStop(std::string(floorEnd_->barIcon(TempStore::mission_num)));
}

// Does nothing at a place without a floor bar, so callers need not ask first.
void game_dungeons::slideFloorBar(double y) {
  if (!floorBar_) return;
  scope_.tween(*floorBar_, platform::TweenVars().to("y", y).time(1).transition("easeOutQuint"));
}

std::string game_dungeons::floorTitle() const {
  return StepCycle::floorTitle(place_.label, TempStore::mission_num, static_cast<double>(place_.mission.size()));
}

void game_dungeons::displayMyPostion() { clip_->childAs<platform::TextField>("title")->setText(floorTitle()); }

// The mouse flag of the tap area is the lock on steps. As used here, enabledBtn closes the area
// and unenabledBtn opens it again, the reverse of how the names read. Before the gesture exists no
// step is taken.
bool game_dungeons::takesSteps() const { return gesture_ && gesture_->sprite() && gesture_->sprite()->mouseEnabled(); }

// --- The step --------------------------------------------------------------

void game_dungeons::OverIn() {
  if (!takesSteps()) return;
  StepCycle::Party party;
  party.spArray = TempStore::spArray;
  party.hp = TempStore::myHp;
  party.hpMax = hpMax_;
  party.barWidth = childClip("mylife.gauge")->width();
  if (TempStore::poison)
    party.poison = StepCycle::Poison{static_cast<double>(TempStore::poison->type), TempStore::poison->time};
  // The step is worked out as a whole before anything is shown: the result carries the new SP, the
  // gauge width, the poison's tick, the pick-up and the steps left, and the lines below only apply
  // it.
  const StepCycle::Result r = cycle_->step(party, regeneration_, TempStore::mission_task, currentTask(), random_);
  TempStore::spArray = r.spArray;
  if (r.regenerated) life_->healingWalk(childClip("mylife.gauge"), r.barWidth, hpMax_);
  switch (r.poisonTick) {
    case StepCycle::PoisonTick::Damage:
      // The damage is dealt for the kind the step reported; only then is the stored poison moved
      // on by one step, and the icon follows whatever is left of it.
      engine_->poisonDamage(r.poisonKind);
      TempStore::poison = ExplorationRules::poisonAfterStep(TempStore::poison, team_);
      showPoison();
      break;
    case StepCycle::PoisonTick::Clear:
      TempStore::poison.reset();
      clip_->child("poison")->setVisible(false);
      break;
    case StepCycle::PoisonTick::None:
      break;
  }
  // Closed before the zoom and the event, or a second gesture could start another step while this
  // one still runs. restartGs opens it again once the party may walk on.
  gesture_->enabledBtn();
  displayMyPostion();
  // What is picked up goes into the run's stock. It is summed up at the end of a floor and emptied
  // in afterLoot, or on leaving.
  if (r.pickUp.amount > 0) TempStore::stock.addItem(r.pickUp.stockKey, r.pickUp.amount);
  commentPanel_->childAs<platform::TextField>("comment")->setHtmlText(ExplorationRules::stepText(r.pickUp));
  tbc_->checkItem();
  damageBlood();
  // When no step was walked, the floor ends here: the marker does not move and no event is drawn.
  // Regeneration, poison and the pick-up above have been applied all the same.
  if (!r.walked) {
    floorComplete();
    return;
  }
  TempStore::mission_task = static_cast<int>(r.stepsLeft);
  if (floorBar_)
    scope_.tween(*floorBar_->child("bar.kate"),
                 platform::TweenVars().to("x", r.markerX).time(0.3).transition("easeOutQuint"));
  sound_->setSoundByName("foot");
  // The event is drawn only when the zoom has ended. The layer's index is stored before that,
  // since an event may lead away from the page, and loadBackgrounds starts from the stored index
  // when it opens again.
  layers_->zoom(scope_, [this] {
    TempStore::back_images_num = layers_->index();
    hitCheck();
  });
}

void game_dungeons::hitCheck() {
  // A draw that throws counts as a step without event. The switch then still reaches restartGs;
  // without that the tap area would stay closed.
  StepCycle::Event event = StepCycle::Event::Nothing;
  try {
    event = cycle_->draw(*TempStore::meet_num, *TempStore::event_num, *TempStore::item_num);
  } catch (const platform::Error& e) {
    platform::logLine(std::string("exploration page: the step's draw failed: ") + e.what());
  }
  switch (event) {
    case StepCycle::Event::Nothing:
      restartGs();
      break;
    case StepCycle::Event::Encounter:
      // The bar leaves only for an encounter; the other events are played with it in view.
      slideFloorBar(kFloorBarUp);
      engine_->meetEn();
      break;
    case StepCycle::Event::Box:
      engine_->hitBox();
      break;
    case StepCycle::Event::Traveller:
      engine_->hitTraveler();
      break;
    case StepCycle::Event::Walker:
      engine_->hitWalker();
      break;
    case StepCycle::Event::Trap:
      commentPanel_->childAs<platform::TextField>("comment")->setHtmlText(TRAP_TEXT);
      engine_->hitTrap();
      break;
  }
}

void game_dungeons::restartGs() {
  // Events and dialogs may end after the run was left, and must not open the button or the tap
  // area again.
  if (leaving_) return;
  prevOpen();
  // HP and credits decide between walking on, the offer of a revival and defeat. The tap area is
  // opened only in the first case, so a fallen party cannot take a step behind the question.
  const ExplorationRules::AfterEvent after =
      ExplorationRules::afterEvent(TempStore::myHp, Me::my ? Me::my->credits() : 0);
  if (after == ExplorationRules::AfterEvent::Walk) {
    if (gesture_) gesture_->unenabledBtn();
    return;
  }
  // The poison ends with the fall, before the question is asked, so a party that is revived walks
  // on without it.
  TempStore::poison.reset();
  clip_->child("poison")->setVisible(false);
  if (after == ExplorationRules::AfterEvent::ReviveOffer) reviveOffer();
  else lose();
}

void game_dungeons::setPoison(const BattleAilment& poison) {
  TempStore::poison = BattleFighters::heldOf(poison);
  showPoison();
}

void game_dungeons::showPoison() {
  const BattleAilment poison = BattleFighters::ailmentOf(TempStore::poison);
  auto icon = clip_->child("poison");
  icon->setVisible(poison.running());
  // The icon shows the kind and the strength when the editor gave it those
  // frames.
  auto frame = [&](std::string_view path, int n) {
    // A missing clip or a number outside its frames leaves the icon as it is: with 3 frames, 1 to
    // 3 are shown while 0 and 4 are ignored.
    auto part = std::dynamic_pointer_cast<platform::MovieClip>(clip_->findChild(path));
    if (part && n >= 1 && n <= part->totalFrames()) part->gotoAndStop(n);
  };
  if (poison.running()) {
    frame("poison.type", poison.type);
    frame("poison.strong", StatusRules::strength(poison.time));
  }
}

void game_dungeons::hpChanged() {
  // The bar is the engine's to tween; the number and the tint follow now.
  clip_->childAs<platform::TextField>("mylife.num")->setText(ExplorationRules::hpShown(TempStore::myHp, hpMax_).text);
  damageBlood();
}

// These two only switch the frame of the back button; its tap handler reads the frame's label and
// ignores taps while it says block.
void game_dungeons::prevBlock() { childClip("prevBtn")->gotoAndStop("block"); }
void game_dungeons::prevOpen() { childClip("prevBtn")->gotoAndStop("out"); }
void game_dungeons::allSpHealing() { std::fill(TempStore::spArray.begin(), TempStore::spArray.end(), 170.0); }
void game_dungeons::allSpDown() { std::fill(TempStore::spArray.begin(), TempStore::spArray.end(), 0.0); }

// --- The end of a floor ----------------------------------------------------

void game_dungeons::floorComplete() {
  // The incense frame goes back to its start with each end of a floor, whichever way follows.
  childClip("perfume")->gotoAndStop("init");
  const bool cleared = Me::my && Me::my->isPointCleared(place_.staticID);
  const FloorEnd::Decision d = floorEnd_->decide(TempStore::mission_num, cleared);
  // Only a cleared floor moves the run's floor and steps. On the way to the boss both stay as they
  // are.
  switch (d.way) {
    case FloorEnd::Way::ClearFloor:
      TempStore::mission_num = static_cast<int>(d.floor);
      TempStore::mission_task = static_cast<int>(d.stepsLeft);
      enter(FloorClearChain::Stage::Clear);
      break;
    case FloorEnd::Way::BossMovie:
      addBossMov();
      break;
    case FloorEnd::Way::WhistleCheck:
      checkWhistle();
      break;
  }
}

void game_dungeons::missionComplete() {
  // The item box stays shut through the clear stages, so that no item is used from it while they
  // run; the Walk stage opens it again.
  game_.itemBoxClose();
  displayMyPostion();
  // The floor and steps were advanced before the first try; a retry sends
  // the same floor with the same loot, which the server answers as a replay.
  facade_->clearMissionOfRun(place_, TempStore::mission_num)
      .then(scope_.guard([this](bool rose) {
        levelRose_ = rose;
        // Reached only when the server has accepted the floor. Whether the level rose is kept in
        // levelRose_, because the stage that asks for it comes later in the chain.
        prevBlock();
        slideFloorBar(kFloorBarUp);
        const auto& lib = platform::Library::instance();
        std::shared_ptr<platform::MovieClip> movie;
        // The movie's name comes from the place data, so the library is asked first. A name it
        // lacks is logged and the chain goes on without a movie.
        if (!place_.mission_mov.empty() && lib.has(place_.mission_mov)) {
          movie = lib.createAs<platform::MovieClip>(place_.mission_mov);
          // The points reach the movie by up to three ways, as movies differ in what they read:
          // the field of a ResultMovie, the exp property, and the win_exp text when there is one.
          if (auto result = std::dynamic_pointer_cast<ResultMovie>(movie)) result->exp = TempStore::mission_exp;
          movie->setProp("exp", platform::Value(TempStore::mission_exp));
          if (hasText(*movie, "win_exp"))
            movie->childAs<platform::TextField>("win_exp")->setText(countText(TempStore::mission_exp, Rounding::Ceil));
        } else if (!place_.mission_mov.empty()) {
          platform::logLine("exploration page: no floor-clear movie " + place_.mission_mov + " in the library");
        }
        if (movie) playMovie(movie, [this] { after(FloorClearChain::Stage::Clear); });
        else after(FloorClearChain::Stage::Clear);
      }),
            scope_.guard([this](const platform::Error&) {
              // The retry enters this method again with the run's counters untouched in between.
              game_.loadingOut(scope_.guard([this] { missionComplete(); }));
            }));
}

// The clear movie stays up while the next floor's pictures load and is removed in the callback, so
// the change of backgrounds happens behind it. Index 0 makes the new floor start with its first
// picture instead of the one last reached.
void game_dungeons::afterClearMovie() {
  TempStore::back_images_num = 0;
  loadBackgrounds([this] {
    removeMovie();
    after(FloorClearChain::Stage::Backgrounds);
  });
}

// Needs somebody signed in, as the level is read without a check; chainFacts passes that on to the
// chain. When the movie's class is not bound, the chain goes straight to the loot.
void game_dungeons::levelUp() {
  auto movie = std::dynamic_pointer_cast<levelUpEvent>(platform::Library::instance().create("levelUpEvent"));
  if (!movie) {
    platform::logLine("exploration page: the level-up movie is not bound");
    lootSummary();
    return;
  }
  // The movie gets the level below the present one: with the player at level 7 it is given 6.
  movie->level = Me::my->level - 1;
  movie->setWidth(640);
  levelUpMovie_ = movie;
  playMovie(movie, [this] { afterLevelUp(); });
}

// Asks the chain for the next stage itself instead of calling after, because the stage has to be
// known before deciding whether the movie may go.
void game_dungeons::afterLevelUp() {
  clip_->childAs<platform::TextField>("title")->setText("");
  const FloorClearChain::Stage stage = FloorClearChain::next(FloorClearChain::Stage::LevelUp, chainFacts());
  // The level-up movie stays behind the heal's notice.
  if (stage != FloorClearChain::Stage::Heal) removeMovie();
  enter(stage);
}

void game_dungeons::healAfterLevelUp() {
  sound_->setSoundByName("potion_se");
  life_->healing(childClip("mylife.gauge"), flashField_, StepCycle::kPartyBarWidth, hpMax_,
                 scope_.guard([this] { showHp(); damageBlood(); }));
  // The HP is set to the maximum without waiting for the gauge, so the run's state is right while
  // the bar still moves; the callback above then brings number and tint in line.
  TempStore::myHp = hpMax_;
  prevOpen();
  // The way on hangs on the notice, not on the heal: closing it removes the level-up movie that
  // was left behind it.
  dialog(HEALED, false, [this] {
    removeMovie();
    after(FloorClearChain::Stage::Heal);
  });
}

// An empty stock and a summary that cannot be made both lead to afterLoot, so the chain goes on
// with or without the window.
void game_dungeons::lootSummary() {
  TempStore::mission_exp = 0;
  if (!TempStore::stock.isStocked()) {
    afterLoot();
    return;
  }
  lootSummary::make(TempStore::stock)
      .then(
      scope_.guard([this](const std::shared_ptr<platform::MovieClip>& summary) {
        playMovie(summary, [this] {
          removeMovie();
          afterLoot();
        });
      }),
      scope_.guard([this](const platform::Error& e) {
        platform::logLine(std::string("exploration page: the loot summary could not be made: ") + e.what());
        afterLoot();
      }));
}

void game_dungeons::afterLoot() {
  prevOpen();
  // Emptied only now, since the summary was made from the stock. checkItem has to follow the
  // reset, or the treasure box would still go by the old loot.
  TempStore::stock.reset();
  TempStore::mission_exp = 0;
  tbc_->checkItem();
  after(FloorClearChain::Stage::Loot);
}

// Uses tasks_ unchecked; chainFacts reports runsTasks only when it exists, which keeps the chain
// out of this stage otherwise.
void game_dungeons::runTasks() {
  tasks_->finalizeTasksAndShow(LogicToJudge::enableToJudgeOnlyWhenClearedMission)
      .then(scope_.guard([this] { after(FloorClearChain::Stage::Tasks); }));
}

// The drugs end with the floor and are switched off before the team is loaded again, so that the
// new totals no longer rest on them. Only after the reload does the bar return, with its marker at
// 0 and the icon of the new floor.
void game_dungeons::afterTasks() {
  TempStore::initializeCountersOfCurrentMission();
  TempStore::drug.inactivateAll();
  updateMyTeamData([this] {
    if (floorBar_) {
      slideFloorBar(kFloorBarShown);
      floorBar_->child("bar.kate")->setX(0);
      markFloorBar();
    }
    after(FloorClearChain::Stage::TeamReload);
  });
}

// Gathered anew for each change of stage, because the facts move while the chain runs: the gauge's
// width, for one, changes with a heal.
FloorClearChain::Facts game_dungeons::chainFacts() const {
  FloorClearChain::Facts facts;
  facts.levelRose = levelRose_;
  facts.signedIn = Me::my != nullptr;
  facts.barWidth = barWidth();
  facts.runsTasks = floorEnd_->runsTasks() && tasks_;
  facts.asksToContinue = floorEnd_->asksToContinue();
  return facts;
}

// The link between the stages: a stage method calls this when it is done, mostly from a movie's or
// a dialog's callback, and the chain's rules name the stage that enter then starts.
void game_dungeons::after(FloorClearChain::Stage done) { enter(FloorClearChain::next(done, chainFacts())); }

void game_dungeons::enter(FloorClearChain::Stage stage) {
  using Stage = FloorClearChain::Stage;
  switch (stage) {
    case Stage::Clear: missionComplete(); break;
    case Stage::Backgrounds: afterClearMovie(); break;
    case Stage::LevelUp: levelUp(); break;
    case Stage::Heal: healAfterLevelUp(); break;
    case Stage::Loot: lootSummary(); break;
    case Stage::Tasks: runTasks(); break;
    case Stage::TeamReload: afterTasks(); break;
    case Stage::Question:
      // Yes goes on along the chain, no ends the run as giving up does.
      dialog(CONTINUE_QUESTION, true, [this] { after(Stage::Question); },
             [this] { closeGameWithWarpBackAndChangePage(); });
      break;
    case Stage::Walk:
      game_.itemBoxOpen();
      // The chain ends in the same place as a step, so HP is judged here too before the tap area
      // opens.
      restartGs();
      break;
  }
}

// --- The boss --------------------------------------------------------------

void game_dungeons::addBossMov() {
  prevBlock();
  slideFloorBar(kFloorBarUp);
  auto swf = place_.boss.swf;
  if (!swf) {
    playBossSymbol();
    return;
  }
  // A downloaded boss animation is passive data: it is built into a clip and
  // played like the library's movie; one that is missing or broken gives way
  // to the library's movie.
  swf->getMoviePromise().then(
      scope_.guard([this, swf](const std::shared_ptr<const AnimationData::Node>&) {
        // A kept promise alone is not enough: the clip is built from loaderCompleted, so an empty
        // one falls back to the library's movie.
        if (!swf->loaderCompleted) {
          playBossSymbol();
          return;
        }
        playBossMovie(animationClip::build(*swf->loaderCompleted));
      }),
      scope_.guard([this](const platform::Error& e) {
        platform::logLine(std::string("exploration page: the boss animation did not load: ") + e.what());
        playBossSymbol();
      }));
}

// Each miss, be it no name, no such symbol or a symbol that is no movie clip, goes on to the
// whistle check, so the boss is met without a movie.
void game_dungeons::playBossSymbol() {
  const auto& lib = platform::Library::instance();
  // A movie name from the master data resolves only inside the library; one
  // the library lacks is skipped.
  if (place_.boss.mov.empty() || !lib.has(place_.boss.mov)) {
    if (!place_.boss.mov.empty())
      platform::logLine("exploration page: no boss movie " + place_.boss.mov + " in the library");
    checkWhistle();
    return;
  }
  auto movie = std::dynamic_pointer_cast<platform::MovieClip>(lib.create(place_.boss.mov));
  if (!movie) {
    platform::logLine("exploration page: the boss movie " + place_.boss.mov + " is no movie clip");
    checkWhistle();
    return;
  }
  playBossMovie(movie);
}

void game_dungeons::playBossMovie(std::shared_ptr<platform::MovieClip> movie) {
  // The movie can finish in two ways: running to its end leads to the whistle check, calling
  // outFunc ends the run. removeMovie drops the stored end callback, so after outFunc the whistle
  // check does not follow as well.
  playMovie(movie, [this] {
    removeMovie();
    checkWhistle();
  });
  // The movie's way out: the run ends there and the party walks back.
  movie->setFunction("outFunc", scope_.guard([this] {
    removeMovie();
    closeGameWithWarpBackAndChangePage();
  }));
}

// The offer depends on two facts, whether the player owns a whistle and whether a partner is
// already with him. If the whistles cannot be loaded, the boss is met without the offer.
void game_dungeons::checkWhistle() {
  const bool owns = facade_ && facade_->haveSomeItemsOfFunctionToEffect("callPartner");
  if (FloorEnd::whistleCheck(owns, TempStore::currentPartner != nullptr) == FloorEnd::Boss::BossEncounter) {
    bossEncounter();
    return;
  }
  facade_->getItemOwnedObjectsByFunctionToEffect("callPartner")
      .then(scope_.guard([this](const std::vector<ItemOwnedObject>& whistles) { openWhistleOffer(whistles); }),
            scope_.guard([this](const platform::Error& e) {
              platform::logLine(std::string("exploration page: the whistles did not load: ") + e.what());
              bossEncounter();
            }));
}

void game_dungeons::openWhistleOffer(std::vector<ItemOwnedObject> whistles) {
  const auto& lib = platform::Library::instance();
  whistleWindow_ = lib.createAs<platform::DisplayObjectContainer>("whistleWindow");
  // Centred in the height of 960: a window 300 high goes to y 330.
  whistleWindow_->setPosition(20, (960 - whistleWindow_->height()) / 2);
  clip_->addChild(whistleWindow_);
  // The window's handlers get a scope of their own, so closeWhistleOffer can end them together
  // while the page's other handlers live on.
  whistleScope_.begin();
  // Reversed in place, which is why the list is taken by value.
  std::reverse(whistles.begin(), whistles.end());
  std::vector<std::shared_ptr<platform::DisplayObjectContainer>> thumbs;
  std::vector<double> widths;
  for (const ItemOwnedObject& w : whistles) {
    auto thumb = lib.createAs<platform::DisplayObjectContainer>("itemBoxThumMc");
    thumb->childAs<platform::TextField>("quantity")->setText(countText(w.quantity, Rounding::Ceil));
    if (w.img) thumb->childAs<platform::DisplayObjectContainer>("img")->addChild(std::make_shared<platform::Bitmap>(w.img));
    // Each handler keeps a copy of its whistle, as the list is gone when this method returns.
    whistleScope_.on(*thumb->child("item"), platform::PointerEvent::MOUSE_DOWN, [this, w](platform::Event&) {
      sound_->setSound();
      askWhistle(w);
    });
    widths.push_back(thumb->width());
    thumbs.push_back(thumb);
  }
  // The positions are worked out from all the widths together, so the thumbnails are made first
  // and placed in a second pass.
  const std::vector<double> xs = ExplorationRules::whistleRow(whistleWindow_->width(), widths);
  for (size_t i = 0; i < thumbs.size(); ++i) {
    thumbs[i]->setPosition(xs[i], 70);
    whistleWindow_->addChild(thumbs[i]);
    whistleThumbs_.push_back(thumbs[i]);
  }
  // Closing the window declines the offer, and the boss follows at once.
  whistleScope_.on(*whistleWindow_->child("clbtn"), platform::PointerEvent::MOUSE_DOWN, [this](platform::Event&) {
    sound_->setSound();
    closeWhistleOffer();
    bossEncounter();
  });
}

void game_dungeons::askWhistle(const ItemOwnedObject& whistle) {
  auto options = std::make_shared<DialogOptions>();
  options->cover = platform::Value(true);
  options->img = whistle.detail_img;
  options->action = [this, whistle](const std::vector<DialogArg>&) { useWhistle(whistle); };
  // Refusing does nothing on purpose of the flow: the offer stays open, and another whistle can be
  // picked or the window closed.
  options->no_action = [](const std::vector<DialogArg>&) {};
  comment_->commentWindow(whistle.name_id + USE_WHISTLE, true, options);
}

// The thumbnails go before the request, so no whistle can be tapped while one is being used up. A
// retry calls this again with the same whistle and finds the list already empty.
void game_dungeons::useWhistle(const ItemOwnedObject& whistle) {
  for (const auto& thumb : whistleThumbs_) thumb->removeFromParent();
  whistleThumbs_.clear();
  // Without a player the call becomes a rejected promise, so that case takes the same way as a
  // failed request.
  platform::Promise<void> call = Me::my ? Me::my->consumeItem(whistle.itemTypeSID, 1)
                                        : platform::Promise<void>::rejected(platform::Error("nobody is signed in"));
  call.then(scope_.guard([this, whistle] {
    closeWhistleOffer();
    // The boss waits as the continuation of the whistle and comes when endWhistle runs it, after
    // the partner has joined or when nobody came.
    Whistle(whistle, [this] { bossEncounter(); });
  }),
            scope_.guard([this, whistle](const platform::Error&) {
              game_.loadingOut(scope_.guard([this, whistle] { useWhistle(whistle); }));
            }));
}

void game_dungeons::closeWhistleOffer() {
  whistleScope_.end();
  if (whistleWindow_) whistleWindow_->removeFromParent();
  whistleWindow_.reset();
  whistleThumbs_.clear();
}

// Enters the engine by the same call as an encounter on the way; telling the two apart is left to
// the engine.
void game_dungeons::bossEncounter() {
  slideFloorBar(kFloorBarUp);
  engine_->meetEn();
}

// --- Leaving ---------------------------------------------------------------

void game_dungeons::prevGame() {
  // Blocked while the question is open, so further taps on the button are ignored; answering no
  // opens it again.
  prevBlock();
  dialog(
      GIVE_UP_QUESTION, true, [this] { closeGameWithWarpBackAndChangePage(); }, [this] { prevOpen(); },
      commentUtil::BIG);
}

// The tap area is deleted and not merely closed, as no step follows a defeat. From here the only
// way on is the movie, the notice after it and the walk back.
void game_dungeons::lose() {
  game_.itemBoxClose();
  if (gesture_) gesture_->deleteBtn();
  game_.stopSound();
  if (!place_.lose_sound.empty()) game_.changeSound(place_.lose_sound);
  removeMovie();
  auto movie = platform::Library::instance().createAs<platform::MovieClip>("loseBattle");
  movie->setWidth(640);
  clip_->childAs<platform::TextField>("title")->setText(WIPED_OUT);
  childClip("perfume")->gotoAndStop("init");
  playMovie(movie, [this] { dialog(BACK_AT_ENTRANCE, false, [this] { closeGameWithWarpBackAndChangePage(); }); });
}

void game_dungeons::closeGameWithWarpBackAndChangePage() {
  // Set before anything else: settingBtn and restartGs look at it, so a callback that comes late
  // cannot open the controls again.
  leaving_ = true;
  childClip("perfume")->gotoAndStop("init");
  if (gesture_) gesture_->deleteBtn();
  removeMovie();
  game_.inUnderMenuWithSoundReset();
  game_.inUpMenu();
  game_.itemBoxOpen();
  // Partner, drugs, loot and points belong to the run and are dropped before the request is sent.
  // The retry in warpBack repeats only the request, not this clearing.
  TempStore::currentPartner.reset();
  TempStore::drug.inactivateAll();
  TempStore::stock.reset();
  TempStore::mission_exp = 0;
  warpBack();
}

void game_dungeons::warpBack() {
  facade_->warpBackFromRun().then(scope_.guard([this] {
    game_.itemBoxOpen();
    game_.autoPageChange(Pages::game_map);
  }),
                                  scope_.guard([this](const platform::Error&) {
                                    game_.loadingOut(scope_.guard([this] { warpBack(); }));
                                  }));
}

// --- Movies and dialogs ----------------------------------------------------

void game_dungeons::playMovie(std::shared_ptr<platform::MovieClip> movie, std::function<void()> ended) {
  // An earlier movie is only let go here, not taken off the stage, so removeMovie has to come
  // first if one is still up. The level-up movie has a second pointer of its own for that.
  movie_ = movie;
  movie->setPosition(0, 0);
  clip_->childAs<platform::DisplayObjectContainer>("momc")->addChild(movie);
  // The callback is stored before the movie is watched and started, so that its end finds the
  // right one.
  movieEnded_ = std::move(ended);
  movieEnd_.setMc(movie);
  if (movie->hasLabel("start")) movie->gotoAndPlay("start");
  else movie->play();
}

// Often called from inside the end callback itself. That works because the callback was moved out
// of movieEnded_ before it ran; otherwise clearing it here would destroy a function still running.
// With no movie up this does nothing.
void game_dungeons::removeMovie() {
  movieEnd_.clear();
  movieEnded_ = nullptr;
  if (movie_) movie_->removeFromParent();
  movie_.reset();
  if (levelUpMovie_) levelUpMovie_->removeFromParent();
  levelUpMovie_.reset();
}

// Either callback may be empty, as in dollTears, and is checked before the call, because calling
// an empty std::function throws. The no answer is bound only when the window has buttons, and an
// empty size leaves the option unset.
void game_dungeons::dialog(const std::string& text, bool withButtons, std::function<void()> yes,
                           std::function<void()> no, const std::string& size) {
  auto options = std::make_shared<DialogOptions>();
  options->cover = platform::Value(true);
  if (!size.empty()) options->size = size;
  options->action = scope_.guard([yes](const std::vector<DialogArg>&) {
    if (yes) yes();
  });
  if (withButtons)
    options->no_action = scope_.guard([no](const std::vector<DialogArg>&) {
      if (no) no();
    });
  comment_->commentWindow(text, withButtons, options);
}

// --- Items, partners and the revive ------------------------------------------

bool game_dungeons::itemEffect(const ItemEffectCall& call) {
  using Effect = void (*)(game_dungeons&, const ItemEffectCall&);
  struct Row {
    std::string_view method;
    Effect run;
  };
  // The page's own methods of the item-use protocol; an item passed in is
  // required by those that read it.
  static constexpr Row kEffects[] = {
      {"PotionUsed", [](game_dungeons& p, const ItemEffectCall&) { p.PotionUsed(); }},
      {"PotionHalfUsed", [](game_dungeons& p, const ItemEffectCall&) { p.PotionHalfUsed(); }},
      {"PoisonClear", [](game_dungeons& p, const ItemEffectCall&) { p.PoisonClear(); }},
      {"Perfume", [](game_dungeons& p, const ItemEffectCall& c) { p.Perfume(*c.item); }},
      {"Whistle", [](game_dungeons& p, const ItemEffectCall& c) { p.Whistle(*c.item); }},
      {"Doll", [](game_dungeons& p, const ItemEffectCall& c) { p.Doll(*c.item); }},
      {"Books", [](game_dungeons& p, const ItemEffectCall& c) { p.Books(*c.item); }},
  };
  // Returns true when the method is one of the rows and was run. An unknown name gives false, and
  // so does a missing item for a row that dereferences it; nothing has been changed then.
  for (const Row& row : kEffects) {
    if (row.method != call.method) continue;
    if (!call.item && row.method != "PotionUsed" && row.method != "PotionHalfUsed" && row.method != "PoisonClear")
      return false;
    row.run(*this, call);
    return true;
  }
  return false;
}

double game_dungeons::barWidth() const { return childClip("mylife.gauge")->width(); }

// The width is the gauge's target, not an amount of HP. A null flash field heals without the
// flash. Number and tint follow when the heal has ended, and only then does the continuation run.
void game_dungeons::healTo(double width, bool withFlash, std::function<void()> done) {
  life_->healing(childClip("mylife.gauge"), withFlash ? flashField_ : nullptr, width, hpMax_,
                 scope_.guard([this, done] {
                   showHp();
                   damageBlood();
                   if (done) done();
                 }));
}

void game_dungeons::PotionUsed() { usePotion(ExplorationRules::Potion::Full); }

void game_dungeons::PotionHalfUsed() { usePotion(ExplorationRules::Potion::Half); }

void game_dungeons::usePotion(ExplorationRules::Potion potion) {
  // The rules turn the potion and the present width into a target width. When they give none,
  // there is neither sound nor heal.
  if (const auto target = ExplorationRules::potionTarget(potion, barWidth())) {
    sound_->setSoundByName("potion_se");
    healTo(*target, false);
  }
  damageBlood();
}

void game_dungeons::PoisonClear() {
  sound_->setSoundByName("potion_se");
  // The sound is played even without a poison; only the clearing is skipped.
  if (!TempStore::poison) return;
  TempStore::poison.reset();
  clip_->child("poison")->setVisible(false);
}

void game_dungeons::Perfume(const ItemOwnedObject& item) {
  // The same text names the clip's frame and the drug. A frame the clip lacks is only logged and
  // the drug still works; without a kind no drug is taken.
  const std::string kind = item.itemType ? item.itemType->argument1.value_or("") : std::string();
  clip_->childAs<platform::TextField>("title")->setText(INCENSE);
  auto perfume = childClip("perfume");
  if (perfume->hasLabel(kind)) perfume->gotoAndStop(kind);
  else platform::logLine("exploration page: no incense frame " + kind);
  if (facade_ && !kind.empty()) facade_->doDrug(kind);
  // The drug can change the team's totals, so the maximum and the gauge are worked out again. HP
  // already held is kept.
  updateMyTeamData();
}

void game_dungeons::Books(const ItemOwnedObject&) {
  clip_->childAs<platform::TextField>("title")->setText(BOOK);
  sound_->setSoundByName("potion_se");
}

// The continuation is optional; before the boss it leads into the fight. At a place where whistles
// call nobody it runs at once, otherwise it waits in whistleThen_ across the requests and dialogs
// until endWhistle.
void game_dungeons::Whistle(const ItemOwnedObject& item, std::function<void()> then) {
  sound_->setSoundByName("whistle_se");
  if (!ExplorationRules::whistleCalls(place_.label)) {
    clip_->childAs<platform::TextField>("title")->setText(WHISTLE_AT_COLOSSEUM);
    if (then) then();
    return;
  }
  whistleThen_ = std::move(then);
  clip_->childAs<platform::TextField>("title")->setText(WHISTLE_CALLED);
  if (const ExplorationRules::Whistle* whistle = ExplorationRules::whistle(item.itemTypeSID)) {
    // Kept in a member because it is needed only when a player has been found, several callbacks
    // later, in setTheUserAsPartner.
    callingTerm_ = whistle->term;
    if (whistle->friendChosen) callFriend();
    else callRandomPlayer();
    return;
  }
  platform::logLine("exploration page: " + item.itemTypeSID + " calls nobody");
  endWhistle();
}

void game_dungeons::callRandomPlayer() {
  if (!facade_) {
    endWhistle();
    return;
  }
  facade_->getPartyObjectsOfRequestables(1).then(
      scope_.guard([this](const dataController::PartyList& players) {
        // Nobody to call: the run goes on without a partner.
        if (players.empty()) endWhistle();
        else setTheUserAsPartner(players.front());
      }),
      scope_.guard([this](const platform::Error&) {
        game_.loadingOut(scope_.guard([this] { callRandomPlayer(); }));
      }));
}

void game_dungeons::callFriend() {
  if (!facade_) {
    endWhistle();
    return;
  }
  facade_->getPartyObjectsOfFriends(true).then(
      scope_.guard([this](const dataController::PartyList& friends) {
        if (friends.empty()) {
          // A player without friends gets a random partner instead, with the term of the whistle
          // already used.
          callRandomPlayer();
          return;
        }
        // No step may start while the list is open; setTheUserAsPartner opens the tap area again
        // after the choice.
        if (gesture_) gesture_->enabledBtn();
        friends_ = std::make_unique<selectFreindList>(scope_, clip_, facade_, &game_);
        friends_->setFriends(
            friends, true,
            selectFreindList::Callback(scope_.guard([this](const PartyObject& chosen) { setTheUserAsPartner(chosen); })),
            ASK_FRIEND);
      }),
      scope_.guard([this](const platform::Error&) {
        game_.loadingOut(scope_.guard([this] { callFriend(); }));
      }));
}

void game_dungeons::setTheUserAsPartner(const PartyObject& player) {
  if (gesture_) gesture_->unenabledBtn();
  // The partner counts from here on, before his picture is loaded, so a picture that fails costs
  // only the picture and not the partner.
  TempStore::currentPartner = std::make_shared<Partner>(player.user.username, callingTerm_);
  const std::string text = ExplorationRules::partnerJoined(player.user.name_id, player.leader.nameOfCard,
                                                          player.leader.lv, player.totals.attack,
                                                          player.totals.defence);
  // Opens the notice with or without a picture, which is why each of the three ways below can end
  // in it. A picture 400 wide is placed at x 120. Closing the notice removes it and ends the
  // whistle.
  auto notice = [this, text](std::shared_ptr<platform::BitmapData> picture) {
    if (picture) {
      auto shown = std::make_shared<platform::Bitmap>(picture);
      shown->setPosition((640 - shown->width()) / 2, 150);
      clip_->childAs<platform::DisplayObjectContainer>("momc")->addChild(shown);
      partnerPicture_ = shown;
    }
    dialog(text, false, [this] {
      if (partnerPicture_) partnerPicture_->removeFromParent();
      partnerPicture_.reset();
      endWhistle();
    });
  };
  if (!player.leader.detailProxy) {
    notice(nullptr);
    return;
  }
  player.leader.detailProxy->getBmpDataPromise().then(
      scope_.guard([notice](const std::shared_ptr<platform::BitmapData>& picture) { notice(picture); }),
      scope_.guard([notice](const platform::Error& e) {
        platform::logLine(std::string("exploration page: the partner's picture did not load: ") + e.what());
        notice(nullptr);
      }));
}

void game_dungeons::endWhistle() {
  if (friends_) friends_->close();
  friends_.reset();
  // Moved out and cleared before the call, so the member is free if the continuation stores a new
  // one. The explicit null is needed because a moved-from std::function has no specified content.
  auto then = std::move(whistleThen_);
  whistleThen_ = nullptr;
  if (then) then();
}

void game_dungeons::Doll(const ItemOwnedObject&) {
  // The tap area closes before the draw and stays closed until the notice is answered, so no step
  // comes between the doll's notice and its effect.
  if (gesture_) gesture_->enabledBtn();
  game_.itemBoxClose();
  const DollOutcomes::Row& row = DollOutcomes::draw(dollRandom_.next(), place_.label == "dungeon");
  if (!row.sound.empty()) sound_->setSoundByName(row.sound, 1);
  if (row.itemBoxWithNotice) game_.itemBoxOpen();
  const DollOutcomes::Outcome outcome = row.outcome;
  dialog(std::string(row.notice), false, [this, outcome] {
    // The teleport is a step event of its own: the tap area comes back when
    // the teleporter has ended it, so that no step starts while it plays.
    if (gesture_ && outcome != DollOutcomes::Outcome::Teleport) gesture_->unenabledBtn();
    dollAction(outcome);
  });
}

void game_dungeons::dollAction(DollOutcomes::Outcome outcome) {
  using O = DollOutcomes::Outcome;
  // The currency calls are not awaited: a failure changes nothing and
  // shows nothing.
  auto quietly = [](platform::Promise<double> call) { call.otherwise([](const platform::Error&) { return 0.0; }); };
  switch (outcome) {
    case O::CrystalGain: quietly(engine_->dollGetCrystalAction()); break;
    case O::CrystalLoss: quietly(engine_->dollLostCrystalAction()); break;
    case O::MoneyGain: quietly(engine_->dollGetMoneyAction()); break;
    case O::MoneyLoss: quietly(engine_->dollLostMoneyAction()); break;
    case O::Teleport:
      if (!engine_) {
        restartGs();
        break;
      }
      // The teleporter of the floor traps, at level 1 and rank 3.
      engine_->trapLevel = kDollTrapLevel;
      engine_->accidentType = TrapRules::kTeleporter;
      engine_->accidentRank = kDollTrapRank;
      // The engine takes level, kind and rank from its fields, so all three are set before the
      // animation starts.
      engine_->addTrapAnimation("dungeon");
      break;
    case O::Tears: dollTears(); break;
    case O::Smile:
      sound_->setSoundByName("potion_se");
      healTo(StepCycle::kPartyBarWidth, false);
      damageBlood();
      game_.itemBoxOpen();
      break;
    case O::Scream: dollScream(); break;
  }
}

void game_dungeons::dollTears() {
  // An empty team is judged as a default fighter, as there is no first card to build one from.
  const BattleFighter leader = team_.empty() ? BattleFighter{} : BattleFighters::fromCard(team_.front());
  const ExplorationRules::Tears tears = ExplorationRules::tears(TempStore::poison.has_value(), leader, dollRandom_);
  if (tears.poison) {
    TempStore::poison = BattleFighters::heldOf(*tears.poison);
    clip_->child("poison")->setVisible(true);
  }
  // The notice is chosen after a new poison has been stored, so has_value is true for a poison
  // just caught as well as for an old one. There is nothing to do on closing it.
  dialog(DollOutcomes::tearsNotice(tears.kind, TempStore::poison.has_value()), false, nullptr);
  game_.itemBoxOpen();
}

void game_dungeons::dollScream() {
  clip_->childAs<platform::TextField>("title")->setText(DOLL_SCREAM);
  sound_->setSoundByName("trap_damage_se");
  // The rest waits for the end of the trap's animation. restartGs then judges the HP and may lead
  // to the revival or to defeat.
  life_->trap(childClip("mylife.gauge"), hpMax_, hpMax_, true, scope_.guard([this] {
    showHp();
    damageBlood();
    game_.itemBoxOpen();
    restartGs();
  }));
}

// The item box is shut while the question is open. Yes opens it again in StoneUsed, no leads to
// the defeat.
void game_dungeons::reviveOffer() {
  game_.itemBoxClose();
  dialog(REVIVE_QUESTION, true, [this] { StoneUsed(); }, [this] { lose(); });
}

void game_dungeons::StoneUsed() {
  game_.itemBoxOpen();
  (*TempStore::countersOfCurrentMission.numOfEachItemsUsed)[ItemType::CREDIT] += 1;
  // The rule looks at the gauge's drawn width, not at myHp.
  if (ExplorationRules::revives(barWidth())) revive();
}

void game_dungeons::revive() {
  platform::Promise<void> call = Me::my ? Me::my->consumeCredits(1)
                                        : platform::Promise<void>::rejected(platform::Error("nobody is signed in"));
  // The party is healed only once the credit has been taken. restartGs waits for the end of the
  // heal, so the HP is judged after the gauge has filled and not while it is still empty.
  call.then(scope_.guard([this] {
    sound_->setSoundByName("potion_se");
    healTo(StepCycle::kPartyBarWidth, true, [this] { restartGs(); });
    damageBlood();
  }),
            scope_.guard([this](const platform::Error&) {
              // The retry asks the question again.
              game_.loadingOut(scope_.guard([this] { reviveOffer(); }));
            }));
}

// --- Teardown --------------------------------------------------------------

void game_dungeons::closeContents() {
  // The page can close before settingBtn has run or in the middle of a movie or an offer, so each
  // part is checked before it is taken down. The engine goes before the panel and the sound it was
  // given.
  if (layers_) layers_->clear();
  if (engine_) engine_->deleteItems();
  engine_.reset();
  if (gesture_) gesture_->close();
  gesture_.reset();
  if (tapPrompt_) tapPrompt_->removeFromParent();
  if (tbc_) tbc_->closeTreasureBox();
  removeMovie();
  if (flashField_) flashField_->removeFromParent();
  if (commentPanel_) commentPanel_->removeFromParent();
  if (floorBar_) {
    // The mask is released from the bar before either leaves the stage, so the bar no longer
    // points to it.
    floorBar_->setMask(nullptr);
    floorBar_->removeFromParent();
  }
  if (floorBarMask_) floorBarMask_->removeFromParent();
  floorBarMask_.reset();
  closeWhistleOffer();
  if (friends_) friends_->close();
  friends_.reset();
  if (partnerPicture_) partnerPicture_->removeFromParent();
  partnerPicture_.reset();
  // Dropped without being run: closing the page during a whistle must not start the boss fight.
  whistleThen_ = nullptr;
  if (comment_) comment_->closeCommentWindow();
  if (life_) life_->close();
  tapPrompt_.reset();
  flashField_.reset();
  commentPanel_.reset();
  floorBar_.reset();
}

}  // namespace qwd
