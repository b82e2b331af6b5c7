/*
 * Runs one trap event as a chain of callbacks, from the meeting to the hand-back to the engine.
 * `hitTrap` draws a trap and writes its type, level and rank into the engine's fields; the later
 * steps read them back from there, so those fields are the state that links the chain. An
 * unnoticed trap fires at once, the pendulum goes through a timing gauge, and other noticed traps
 * go through a dialog and a disarm roll. Firing plays a clip through `playClip`, whose end leads
 * to `trapStop`, where the outcome is chosen. Refusing leads to the blackout instead.
 */
#include "view/under/game/dungeonTrapEvent.h"

#include <algorithm>
#include <cmath>

#include "models/TempStore.h"
#include "models/dynamics/Me.h"
#include "models/statics/Config.h"
#include "platform/core/Log.h"
#include "platform/display/Event.h"
#include "platform/display/Library.h"
#include "platform/display/TextField.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenVars.h"
#include "utils/DialogOptions.h"
#include "utils/battle/BattleFighters.h"
#include "utils/battle/SeededBattleRandom.h"
#include "utils/commentUtil.h"
#include "utils/lifeAction.h"
#include "utils/soundUtil.h"
#include "view/setup/PageShell.h"
#include "view/under/game/dungeonEventController.h"
#include "view/under/game/game_dungeons.h"

namespace qwd {

namespace {

constexpr const char* kDungeon = "dungeon";
constexpr const char* kBox = "box";

// The names that `tryClearSelectTrap` and `gaugeFrame` look up on the gauge clip; a rename has to
// be made in both places.
constexpr ChildUse kGauge[] = {{"success", ChildKind::Any}, {"point", ChildKind::Any}};
constexpr SymbolUse kUses[] = {
    {"trapOut1"},  {"trapOut2"},     {"trapOut3"},      {"trapOut4"},         {"trapOut5"},   {"trapOut6"},
    {"trapOut7"},  {"trapOut8"},     {"trapOut9"},      {"trapOut10"},        {"trapOut11"},  {"trapClear"},
    {"trapChallenge", kGauge},       {"trapChallengeBtn"}, {"successMc"},     {"trapDamageMc"}, {"faildMc"},
    {"blackOutMc"},
};

// A clip of the library, named after its symbol.
std::shared_ptr<platform::MovieClip> make(std::string_view symbol) {
  auto clip = platform::Library::instance().createAs<platform::MovieClip>(symbol);
  clip->setName(std::string(symbol));
  return clip;
}

// Total HP of the main team, or 1 when there is no player or the total is not positive, so callers
// always have a whole above zero to measure damage against.
double fullHp() {
  const double hp = Me::my ? Me::my->totalHpOfOwnedCardsInMainTeam() : 0;
  return hp > 0 ? hp : 1;
}

}  // namespace

std::span<const SymbolUse> dungeonTrapEvent::symbolUses() { return kUses; }

// Members are built in their declared order, not in the order written here: `life_` reads `base_`,
// and the header's `clipWatch_` and `gaugeScope_` are made from `scope_`, so `base_` and `scope_`
// must stay declared ahead of them.
dungeonTrapEvent::dungeonTrapEvent(platform::CallbackScope& scope, dungeonEventController& engine)
    : engine_(engine),
      game_(engine.game()),
      base_(engine.base()),
      dungeon_(engine.dungeon()),
      sound_(engine.sound()),
      random_(std::make_unique<SeededBattleRandom>()),
      life_(std::make_unique<lifeAction>(base_, 400, 200)),
      scope_(scope) {}

dungeonTrapEvent::~dungeonTrapEvent() { deleteItems(); }

std::shared_ptr<platform::DisplayObjectContainer> dungeonTrapEvent::momc() const { return engine_.momc(); }

TrapRules::Party dungeonTrapEvent::party() const { return TrapRules::partyOf(engine_.team()); }

void dungeonTrapEvent::notice(const std::string& text, std::function<void()> then) {
  auto options = std::make_shared<DialogOptions>();
  options->change = false;
  options->cover = platform::Value(true);
  engine_.showDialog(text, options, std::move(then));
}

void dungeonTrapEvent::playClip(const std::shared_ptr<platform::MovieClip>& clip, double x, double y, bool fromStart,
                                std::function<void()> ended) {
  clip->setPosition(x, y);
  momc()->addChild(clip);
  // Beginning the watch anew drops the listener of a clip still playing, so that clip's `ended`
  // never runs. A step that must happen should not hang on a clip that another `playClip` may
  // overtake.
  clipWatch_.begin();
  clipWatch_.on(clipEnd_, AnimationEvent::ANIMATION_COMPLETE, [this, ended](platform::Event&) {
    // The watch ends before the next step, which may start a new one.
    auto then = ended;
    // Ending the watch can destroy this very listener together with the `ended` it captured, which
    // is why `then` was copied first; only the local copy is used afterwards.
    clipWatch_.end();
    then();
  });
  clipEnd_.setMc(clip);
  if (fromStart && clip->hasLabel("start")) clip->gotoAndPlay("start");
  else clip->gotoAndPlay(1);
}

// Takes the member pointer by reference and leaves it null, because null is how `deleteAnim`,
// `trapTry` and `trapClipShown` know that nothing is on show. An already empty pointer is left
// alone, so cleanup may be repeated.
void dungeonTrapEvent::removeClip(std::shared_ptr<platform::MovieClip>& clip) {
  if (!clip) return;
  platform::removeTweens(*clip);
  clip->removeFromParent();
  clip.reset();
}

// ---- meeting a trap ---------------------------------------------------------

void dungeonTrapEvent::hitTrap() {
  // Clears what the previous event left. A leftover `accidentLevel` above 0 would make `trapStop`
  // treat this floor trap as a holder's.
  engine_.initAccident();
  // `mission_num` counts floors from 0, and a negative value is taken as the first floor.
  const auto floor = static_cast<size_t>(std::max(0, TempStore::mission_num));
  if (floor >= engine_.questObject().mission.size()) {
    platform::logLine("dungeon traps: the run's floor is not one of the place's");
    engine_.resetEvents();
    return;
  }
  const auto& traps = engine_.questObject().mission[floor].traps;
  // With 3 floors, index 2 is the last: 2 + 1 >= 3. The draw needs this because a chute has no
  // floor below to lead to there.
  const bool last = floor + 1 >= engine_.questObject().mission.size();
  const auto met = TrapRules::drawTrap(traps, last, *random_);
  // Written as a negated `>=` so that a NaN level is turned away too. A level of at least 1 also
  // stays above 0 once floored below (2.7 becomes 2), and `trapStop` needs that to fire the trap.
  if (!met || !TrapRules::playable(traps[*met].typeNumber, traps[*met].rank) || !(traps[*met].level >= 1)) {
    // Nothing to meet here (no trap, only chutes on the last floor, or a
    // trap the table does not know, or of no level): the step ends as if
    // nothing happened.
    if (met) platform::logLine("dungeon traps: a trap of an unknown type or rank is skipped");
    engine_.resetEvents();
    return;
  }
  const auto& trap = traps[*met];
  engine_.accidentType = static_cast<uint32_t>(trap.typeNumber);
  engine_.trapLevel = static_cast<uint32_t>(std::floor(trap.level));
  engine_.accidentRank = static_cast<int32_t>(std::floor(trap.rank));
  if (!TrapRules::finds(party(), Config::trapFindFirst(), Config::trapFindDelta(), *random_)) {
    addTrapAnimation(kDungeon);
    return;
  }
  if (engine_.accidentType == TrapRules::kPendulum) selectTrap();
  else trapLift(false);
}

void dungeonTrapEvent::trapLift(bool retry) {
  const TrapRules::Trap* trap = TrapRules::trap(static_cast<int>(engine_.accidentType));
  if (!trap) {
    engine_.resetEvents();
    return;
  }
  // A new disarm is drawn for the first try and again for a retry, and kept in `disarm_` so that
  // the roll in `tryCheckLiftTrap` uses the same odds the dialog was built from.
  disarm_ = TrapRules::disarm(party(), engine_.accidentRank, *random_);
  trapLiftParecent = disarm_.trueRate;
  fakeaccidentRank = disarm_.guessedRank;
  // The shown rate counts only when a rank was guessed; with a guessed rank of 0 the field stays
  // 0.
  fakeTrapLiftParecent = disarm_.guessedRank ? disarm_.shownRate : 0;
  engine_.dialog(
      TrapRules::disarmText(*trap, engine_.trapLevel, disarm_, retry), true, [this] { engine_.tryAction(DISARMING); },
      [this] { escapeTry(); }, commentUtil::BIG);
}

void dungeonTrapEvent::tryCheckLiftTrap() {
  if (TrapRules::disarmSucceeds(disarm_, *random_)) {
    dungeon_.prevOpen();
    // Type 0 stands for a disarmed trap: `addTrapAnimation` then plays "trapClear" in place of the
    // trap's own clip. `trapLevel` is left as it was, since `trapStop` asks the rules for an
    // outcome only when a level is above 0.
    engine_.accidentType = 0;
    addTrapAnimation(kDungeon);
    return;
  }
  checkLuckRetryLift();
}

// Decides what follows a failed disarm, with the same two settings that `hitTrap` uses for
// noticing a trap. With a chance of 30, a roll of 29 offers another try and a roll of 30 fires the
// trap. Retries are not counted: another failure comes back here and rolls again.
void dungeonTrapEvent::checkLuckRetryLift() {
  const double chance = TrapRules::retryChance(party(), Config::trapFindFirst(), Config::trapFindDelta());
  if (random_->percent() < chance) {
    dungeon_.prevOpen();
    trapLift(true);
    engine_.comment(DISARM_FAILED);
    game_.itemBoxOpen();
    return;
  }
  addTrapAnimation(kDungeon);
}

// ---- the pendulum axe -------------------------------------------------------

void dungeonTrapEvent::selectTrap() {
  removeClip(pendulum_);
  pendulum_ = make("trapOut11");
  pendulum_->setPosition(momc()->width() / 2, 200);
  momc()->addChild(pendulum_);
  if (pendulum_->hasLabel("start")) pendulum_->gotoAndPlay("start");
  sound_.DirectPlaySoundByName("trap_swing_se", 1);
  // The field holds the pendulum's pass rate here, not a disarm rate. It sizes the yellow zone and
  // later judges the tap, so it must not change while the gauge shows.
  trapLiftParecent = TrapRules::pendulumRate(party(), engine_.accidentRank);
  engine_.dialog(PENDULUM_QUESTION, true, [this] { tryClearSelectTrap(); }, [this] { escapeTry(); }, commentUtil::BIG);
}

void dungeonTrapEvent::tryClearSelectTrap() {
  gauge_ = make("trapChallenge");
  gauge_->setPosition(470, 350);
  auto zone = gauge_->child("success");
  zone->setWidth(TrapRules::zoneWidth(trapLiftParecent));
  // Derived from the width just set, so the order matters: a zone 80 wide goes to x -80.
  zone->setX(-zone->width());
  momc()->addChild(gauge_);
  // One scope holds both the frame listener and the button, so `trapTry` can stop them together.
  gaugeScope_.begin();
  gaugeScope_.on(*gauge_, platform::Event::ENTER_FRAME, [this](platform::Event&) { gaugeFrame(); });
  gaugeButton_ = make("trapChallengeBtn");
  gaugeButton_->setPosition(250, 420);
  momc()->addChild(gaugeButton_);
  gaugeScope_.on(*gaugeButton_, platform::PointerEvent::MOUSE_DOWN, [this](platform::Event&) { trapTry(); });
  engine_.comment(GAUGE_HELP);
}

void dungeonTrapEvent::gaugeFrame() {
  if (!gauge_) return;
  // The phase moves by a fixed amount per frame, not by elapsed time, so the bar's pace follows
  // the frame rate. A later gauge goes on from the phase where the last one stopped.
  speed += TrapRules::kPhasePerFrame;
  // Kept beside the clip so that `trapTry` judges the computed width and not one read back from
  // the display.
  barWidth_ = TrapRules::barWidth(speed);
  gauge_->child("point")->setWidth(barWidth_);
}

void dungeonTrapEvent::trapTry() {
  if (!gauge_) return;
  // Judged first, from the width of the latest frame, before the gauge is taken apart.
  const bool passed = TrapRules::pendulumPasses(trapLiftParecent, barWidth_);
  gaugeScope_.end();
  gauge_->removeFromParent();
  gauge_.reset();
  gaugeButton_->removeFromParent();
  gaugeButton_.reset();
  if (!pendulum_) {
    afterPendulum(passed);
    return;
  }
  // The axe fades while it rises to y 100 and grows by half, so 200 wide becomes 300. The result
  // waits for the end of this tween, and the guard keeps it from running once the scope has ended.
  scope_.tween(*pendulum_, platform::TweenVars()
                               .to("alpha", 0)
                               .to("y", 100)
                               .to("width", pendulum_->width() * 1.5)
                               .to("height", pendulum_->height() * 1.5)
                               .time(1)
                               .transition("easeInQuint")
                               .onComplete(scope_.guard([this, passed] {
                                 removeClip(pendulum_);
                                 sound_.stopSound();
                                 afterPendulum(passed);
                               })));
}

void dungeonTrapEvent::afterPendulum(bool passed) {
  if (passed) {
    movie_ = make("successMc");
    sound_.setSoundByName("trust_get");
    playClip(movie_, 0, 200, true, [this] {
      removeClip(movie_);
      engine_.comment(PASSED);
      // Opens a message without a follow-up action; the event ends on the next line without
      // waiting for its tap.
      spRefill(true);
      engine_.resetEvents();
    });
    return;
  }
  movie_ = make("trapDamageMc");
  playClip(movie_, 0, 0, false, [this] {
    // `movie_` is shared by both clips, so the first must leave the layer before the pointer is
    // overwritten, or nothing could remove it later.
    removeClip(movie_);
    movie_ = make("faildMc");
    sound_.setSoundByName("faild_se");
    playClip(movie_, 0, 200, true, [this] {
      removeClip(movie_);
      engine_.comment(NOT_PASSED);
      trapDamage(kDungeon);
    });
  });
}

// ---- refusing ---------------------------------------------------------------

void dungeonTrapEvent::escapeTry() {
  engine_.removeEventPicture();
  blackOut();
  sound_.stopSound();
  // Set only by the pendulum trap; for the disarm and soldier dialogs this does nothing.
  removeClip(pendulum_);
}

void dungeonTrapEvent::blackOut() {
  engine_.comment(ESCAPED);
  removeClip(movie_);
  movie_ = make("blackOutMc");
  playClip(movie_, 0, 0, true, [this] {
    removeClip(movie_);
    dungeon_.allSpDown();
    // `quitWalker` and not `resetEvents`, because refusing a soldier ends here too and the leader
    // picture has to go as well.
    engine_.quitWalker();
  });
}

// ---- firing -----------------------------------------------------------------

void dungeonTrapEvent::addTrapAnimation(const std::string& kind) {
  const int type = static_cast<int>(engine_.accidentType);
  const TrapRules::Trap* trap = TrapRules::trap(type);
  std::string clip;
  TrapRules::Spot spot{true, 0, 0};
  if (type == 0 && kind == kDungeon) {
    clip = "trapClear";
  } else if (trap) {
    clip = trap->clip;
    spot = trap->spot;
  }
  // Poison takes hold as the clip starts, while damage waits for `trapStop` after the clip.
  if (const auto poison = TrapRules::poisonOf(type)) dungeon_.setPoison(*poison);
  if (type == TrapRules::kAlarm) dungeon_.prevBlock();
  if (trap && type != 0 && !trap->fireSound.empty()) sound_.setSoundByName(trap->fireSound);
  // Without a clip there is no end to wait for, so the outcome follows at once.
  if (clip.empty()) {
    trapStop(kind);
    return;
  }
  // The box stays closed while the clip plays, so an outcome added to `trapStop` has to bring it
  // back, as the present ones do directly, through `trapDamage` or through the engine's encounter.
  game_.itemBoxClose();
  removeClip(trapClip_);
  trapClip_ = make(clip);
  double x = spot.x, y = spot.y;
  // A centred clip 400 wide in a layer 640 wide goes to x (640 - 400) / 2 = 120.
  if (spot.centred) {
    x = (momc()->width() - trapClip_->width()) / 2;
    y = (momc()->height() - trapClip_->height()) / 2;
  }
  playClip(trapClip_, x, y, false, [this, kind] { trapStop(kind); });
}

void dungeonTrapEvent::trapStop(const std::string& kind) {
  const int type = static_cast<int>(engine_.accidentType);
  // A holder's level decides first: when it is above 0 the trap fires by the holder's rules,
  // whatever `trapLevel` says. With neither level set, a default `Firing` is used.
  const bool holder = engine_.accidentLevel > 0;
  const TrapRules::Firing firing =
      holder || engine_.trapLevel > 0 ? TrapRules::fire(type, holder) : TrapRules::Firing{};
  switch (firing.effect) {
    case TrapRules::Effect::Teleporter:
      engine_.comment(firing.text);
      Teleporter();
      break;
    case TrapRules::Effect::Punishment:
      notice(firing.text, [this] { engine_.meetEnWithPartySIDOfEnemy(); });
      break;
    case TrapRules::Effect::HolderDamage:
      engine_.comment(firing.text);
      trapDamage(kBox);
      break;
    case TrapRules::Effect::Chute:
      // The floor changes before the title is written, so the title shows the floor fallen to.
      TempStore::mission_num += 1;
      engine_.comment(firing.text);
      base_->childAs<platform::TextField>("title")->setText(TrapRules::dungeonTitle(TempStore::mission_num));
      trapDamage(kDungeon);
      break;
    case TrapRules::Effect::FloorDamage:
      engine_.comment(firing.text);
      trapDamage(kDungeon);
      break;
    case TrapRules::Effect::Cleared:
      game_.itemBoxOpen();
      spRefill(false);
      if (party().hasHunter) engine_.showStepUpCount("hunter", "hunter", 1);
      notice(firing.text, [this] { engine_.resetEvents(); });
      break;
    case TrapRules::Effect::Nothing:
      platform::logLine("dungeon traps: a fired trap of type " + std::to_string(type) + " (" + kind +
                        ") does nothing");
      game_.itemBoxOpen();
      engine_.resetEvents();
      break;
  }
  // The teleporter looks after its own clip: `Teleporter` removes it on success and leaves it up
  // when the party is stuck, for `deleteAnim` to clear after a revive.
  if (type != TrapRules::kTeleporter) removeClip(trapClip_);
}

// `kind` picks both the level the damage is figured from and what follows it: "box" uses the
// holder's level and goes on to the robbery check, anything else uses the floor trap's level and
// ends the event.
void dungeonTrapEvent::trapDamage(const std::string& kind) {
  const int type = static_cast<int>(engine_.accidentType);
  const double whole = fullHp();
  double damage = 0;
  bool exact = false;
  std::function<void()> after;
  if (kind == kBox) {
    damage = TrapRules::damage(type, engine_.accidentLevel);
    after = [this] { engine_.boxBadEventCheck(); };
  } else {
    exact = type == TrapRules::kTeleporter;
    // Being stuck in the wall costs the team's whole HP, so a team of 5000 takes 5000 whatever the
    // trap's level.
    damage = exact ? whole : TrapRules::damage(type, engine_.trapLevel);
    after = [this] { engine_.resetEvents(); };
  }
  life_->trap(base_->child("mylife.gauge"), damage, whole, exact, scope_.guard(after));
  dungeon_.hpChanged();
  if (auto flash = base_->childAs<platform::MovieClip>("damageMc"); flash->hasLabel("start"))
    flash->gotoAndPlay("start");
  if (const TrapRules::Trap* trap = TrapRules::trap(type); trap && !trap->damageSound.empty())
    sound_.setSoundByName(trap->damageSound);
  game_.itemBoxOpen();
}

void dungeonTrapEvent::spRefill(bool withMessage) {
  dungeon_.allSpHealing();
  sound_.setSoundByName("potion_se");
  // A disarmed trap passes false because `trapStop` shows its own notice straight afterwards.
  if (withMessage) engine_.dialog(SP_RAISED, false, nullptr);
}

void dungeonTrapEvent::Teleporter() {
  const double chance = TrapRules::teleportChance(party(), engine_.accidentRank);
  if (random_->percent() < chance) {
    removeClip(trapClip_);
    const size_t floor = TrapRules::teleportFloor(engine_.questObject().mission.size(), *random_);
    // Compared before `mission_num` is overwritten, since the drawn floor may be the current one;
    // swapping the two lines would report "same floor" each time.
    engine_.comment(static_cast<double>(floor) == TempStore::mission_num ? TELEPORT_SAME : TELEPORT_MOVED);
    TempStore::mission_num = static_cast<int>(floor);
    base_->childAs<platform::TextField>("title")->setText(TrapRules::dungeonTitle(TempStore::mission_num));
    // The firing took the item box away with its clip; the teleport is over.
    game_.itemBoxOpen();
    engine_.resetEvents();
    return;
  }
  engine_.comment(STUCK);
  // `trapDamage` picks the amount by this type, so it is set here for callers that reach this
  // method without going through `hitTrap`.
  engine_.accidentType = TrapRules::kTeleporter;
  trapDamage(kDungeon);
}

void dungeonTrapEvent::poisonDamage(double kind) {
  const double whole = fullHp();
  // The current HP goes into the tick along with the full HP, because the loss has to stop at 1 HP
  // left.
  const double tick = TrapRules::poisonTick(whole, static_cast<int>(kind), TempStore::myHp, random_->next());
  // No follow-up is passed: poison is not an event of its own and does not call `resetEvents`.
  life_->trap(base_->child("mylife.gauge"), tick, whole, true);
  dungeon_.hpChanged();
  if (auto flash = base_->childAs<platform::MovieClip>("damageMc"); flash->hasLabel("start"))
    flash->gotoAndPlay("start");
}

void dungeonTrapEvent::deleteAnim() {
  if (!trapClip_) return;
  engine_.comment(UNSTUCK);
  removeClip(trapClip_);
}

void dungeonTrapEvent::deleteItems() {
  // The scope ends first, so no tween, frame or clip end can call back into the steps while their
  // clips are being removed. The destructor comes through here again, which is harmless to clips
  // already gone.
  scope_.end();
  clipEnd_.clear();
  if (life_) life_->close();
  removeClip(trapClip_);
  removeClip(pendulum_);
  removeClip(gauge_);
  removeClip(gaugeButton_);
  removeClip(movie_);
}

}  // namespace qwd
