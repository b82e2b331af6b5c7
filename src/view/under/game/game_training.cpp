/*
 * Plays one training run, from the choice of its setting to the return to the training room. A
 * countdown leads into turns: a panel slides in with a gesture to trace, and a finished trace or
 * the end of the turn's clock sends it out again, towards an attack or a miss. Both results go
 * through `rules_`, which keeps score, chain and lives, and then either the next gesture is drawn
 * or the ending's steps run one after another. `phase_`, `decided_` and `traced_` keep late
 * timers, tweens and trace reports from settling a turn twice, so they must be set before the
 * calls that depend on them.
 */
#include "view/under/game/game_training.h"

#include <algorithm>

#include "models/TempStore.h"
#include "models/dataController.h"
#include "models/dynamics/Me.h"
#include "models/statics/Item.h"
#include "models/consts/Rarity.h"
#include "platform/core/Error.h"
#include "platform/core/EventLoop.h"
#include "platform/core/FrameRate.h"
#include "platform/core/Log.h"
#include "platform/core/RandomSource.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Library.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenVars.h"
#include "controllers/TaskProcessor.h"
#include "models/consts/LogicToJudge.h"
#include "utils/commentUtil.h"
#include "utils/convertBmp.h"
#include "utils/countText.h"
#include "utils/gameGesture.h"
#include "utils/getItemAnimation.h"
#include "utils/soundUtil.h"

namespace qwd {

namespace {
using Rules = TrainingRules;
using Step = TrainingRules::EndStep;

constexpr std::string_view kBackFrames[] = {"block", "out", "over"};
constexpr std::string_view kBallFrames[] = {"init", "out"};
// These paths are the same strings the methods below pass to `child`, `childAs` and `layer`, so a
// renamed child has to change in both places.
constexpr ChildUse kPage[] = {{"prevBtn", ChildKind::Clip, kBackFrames},
                              {"prevBtn.title", ChildKind::Text},
                              {"title", ChildKind::Text},
                              {"stagename", ChildKind::Text},
                              {"count", ChildKind::Text},
                              {"lifegauge", ChildKind::Container},
                              {"lifegauge.b0", ChildKind::Clip, kBallFrames},
                              {"lifegauge.b1", ChildKind::Clip, kBallFrames},
                              {"lifegauge.b2", ChildKind::Clip, kBallFrames},
                              {"monsterMc"},
                              {"momc", ChildKind::Container},
                              {"back", ChildKind::Container},
                              {"thumLayer", ChildKind::Container},
                              {"countMc.numLayer", ChildKind::Container}};
constexpr std::string_view kStart[] = {"start"};
constexpr ChildUse kNum[] = {{"num", ChildKind::Text}};
constexpr ChildUse kPanel[] = {{"attBtn"}, {"thunderMc", ChildKind::Clip, kStart}};
constexpr ChildUse kChain[] = {{"numMc.num", ChildKind::Text}};
constexpr ChildUse kPoints[] = {{"score.num", ChildKind::Text}};
constexpr ChildUse kBonus[] = {{"smc.num", ChildKind::Text}, {"smc.score", ChildKind::Text}};
constexpr ChildUse kResult[] = {{"score", ChildKind::Text}, {"combo", ChildKind::Text}, {"record", ChildKind::Text}};
// Pairs each symbol with the child paths used inside it. `tkimg0` to `tkimg4` are created by a
// name built at run time in `replaceDummy`, so a search for the full name finds them only here.
constexpr SymbolUse kUses[] = {{"gameTrainingPage", kPage},
                               {"battleTrainingBack"},
                               {"tkimg0"},
                               {"tkimg1"},
                               {"tkimg2"},
                               {"tkimg3"},
                               {"tkimg4"},
                               {"trainingRankingCounter", kNum},
                               {"spAttackLayer", kPanel},
                               {"successNumMc", kChain},
                               {"rankingScore", kNum},
                               {"rankingScoreMc", kPoints},
                               {"chainBonusBar", kBonus},
                               {"rankingScorePanel", kResult},
                               {"cgimg"},
                               {"faildimg"},
                               {"flowerParticle"}};

// Indexed by the figure number in `countDown`; the last entry is the one that starts the game.
constexpr const char* kFigures[] = {"3", "2", "1", "GO!"};
// Horizontal offsets from the dummy's resting x. They change sign each time and shrink, so the
// shake dies down around the place where it began.
constexpr double kShake[] = {100, -90, 70, -60, 40, -25, 10};

double random01() {
  return static_cast<double>(platform::RandomSource::seed()) / static_cast<double>(platform::RandomSource::kSeedLimit);
}
int64_t now() { return platform::EventLoop::current().nowMs(); }
// How long a clip plays once through.
int64_t playMs(const platform::MovieClip& clip) { return platform::frameDueMs(clip.totalFrames()); }

// Turns a rarity into a zero-based rank by its place in `Rarity::all`, skipping the first entry:
// the second entry gives 0, the third gives 1. The skipped entry and an unknown rarity give 0 too.
int rankOf(const std::string& rarity) {
  const auto& all = Rarity::all;
  for (size_t i = 1; i < all.size(); ++i)
    if (all[i] == rarity) return static_cast<int>(i) - 1;
  return 0;
}
}  // namespace

// The span points at a constant with static storage, so the caller may keep it for as long as it
// likes.
std::span<const SymbolUse> game_training::symbolUses() { return kUses; }

// Without a facade there is no task processor, which is why `returnToRoom` tests `tasks_` before
// judging. The back button starts blocked and stays so until `go`.
game_training::game_training(Clip clip, dataController* facade, PageShell& game)
    : PageController(std::move(clip), facade, game),
      comment_(std::make_unique<commentUtil>(clip_, &game_)),
      tasks_(facade_ ? std::make_unique<TaskProcessor>(*facade_, game_) : nullptr),
      drop_(std::make_unique<getItemAnimation>()) {
  clip_->childAs<platform::TextField>("prevBtn.title")->setText(BACK_LABEL);
  clip_->child("prevBtn.title")->setMouseEnabled(false);
  setBack(false);
}

// Defaulted here, where the classes owned through `unique_ptr` are complete and can be deleted.
game_training::~game_training() = default;

std::shared_ptr<platform::DisplayObjectContainer> game_training::layer(std::string_view path) const {
  return clip_->childAs<platform::DisplayObjectContainer>(path);
}

// Finds the setting whose id the previous page left in `TempStore`. Missing parameters fall back
// to an empty id and the "battle" category. The competition is considered only when no trial has
// the id.
void game_training::openContents() {
  const platform::Value param = TempStore::getParamsFromPrevPage().get("setting");
  const std::string id = param["staticID"].textOr("");
  const std::string category = param["category"].textOr("battle");
  const auto settings = facade_->getTrainingSettings(category);
  for (const auto& trial : settings.trials)
    if (trial.staticID == id) setting_ = trial;
  if (!setting_ && settings.competition && settings.competition->staticID == id) setting_ = settings.competition;
  // A trial with no gestures could never start a turn, so it is treated like an unknown id: the
  // setting is dropped and the page goes back to the room once `loadingOut` calls back.
  if (!setting_ || (setting_->typeOfTraining == "trial" && setting_->gestures.empty())) {
    platform::logLine("game_training: no training to play: " + platform::printableText(id));
    setting_.reset();
    game_.loadingOut(scope_.guard([this] { game_.autoPageChange(Pages::game_training_room, Transition::right); }));
    return;
  }
  prepare();
}

// Sets up the rules and the stage, then leaves the opening to a timer. The rules must exist before
// the score label, the dummy and the first gesture, since all three read them.
void game_training::prepare() {
  const bool competition = setting_->typeOfTraining == "competition";
  game_.setUpSoundByName("training", 1);
  // The task count arrives as a double and is raised to at least 0 first, because converting a
  // negative double to `size_t` is undefined. The number of gestures gives the size of the pool
  // that a trial draws from.
  rules_ = std::make_unique<Rules>(competition ? Rules::Kind::Competition : Rules::Kind::Trial,
                                   static_cast<size_t>(std::max(0.0, setting_->numOfTasks)), setting_->gestures.size());
  clip_->child("lifegauge")->setVisible(competition);
  if (competition) drawScoreLabel();
  clip_->childAs<platform::TextField>("count")->setText("1");
  for (const char* ball : {"lifegauge.b0", "lifegauge.b1", "lifegauge.b2"})
    clip_->childAs<platform::MovieClip>(ball)->gotoAndStop("init");
  clip_->childAs<platform::TextField>("title")->setHtmlText("");
  clip_->childAs<platform::TextField>("stagename")->setText(STAGE_NAME);
  showHowTo(competition);
  game_.outUpMenu();
  game_.outUnderMenuWidthSound();
  game_.itemBoxClose();
  // Only a competition draws through this function, as a trial takes its gestures from the
  // setting. A failure is therefore fatal for a competition and ignored for a trial, which leaves
  // `drawer_` empty.
  try {
    drawer_ = facade_->makeFunctionToGetGestureObjectsForCompetition(setting_->category);
  } catch (const platform::Error& e) {
    if (competition) throw;
  }
  setBack(false);
  clip_->child("monsterMc")->setAlpha(0);
  const auto& library = platform::Library::instance();
  background_ = library.createAs<platform::Bitmap>("battleTrainingBack");
  background_->setPosition(0, 0);
  layer("back")->addChild(background_);
  replaceDummy();
  // The first gesture is drawn before the countdown so that its name can stand in the title during
  // the opening; `startTurn` then uses this same gesture.
  drawGesture();
  clip_->childAs<platform::TextField>("title")->setHtmlText(gesture_ ? gesture_->name : "");
  game().setTimeout(Rules::kStartDelayMs, [this] { afterOpening(); });
}

// Wires the back button and fades the monster in; the countdown's interval begins only when that
// fade is complete.
void game_training::afterOpening() {
  auto back = clip_->child("prevBtn");
  game().on(*back, platform::PointerEvent::MOUSE_DOWN, [this](platform::Event&) { pressBack(); });
  // The roll handlers test `backEnabled_` so that a pointer passing over a blocked button does not
  // replace its "block" frame.
  game().on(*back, platform::PointerEvent::ROLL_OVER, [this](platform::Event&) {
    if (backEnabled_) clip_->childAs<platform::MovieClip>("prevBtn")->gotoAndStop("over");
  });
  game().on(*back, platform::PointerEvent::ROLL_OUT, [this](platform::Event&) {
    if (backEnabled_) clip_->childAs<platform::MovieClip>("prevBtn")->gotoAndStop("out");
  });
  clip_->childAs<platform::TextField>("title")->setHtmlText(PLAYER_TURN);
  showChain(0);
  phase_ = Phase::CountDown;
  game().tween(*clip_->child("monsterMc"), platform::TweenVars().to("alpha", 1).time(0.3).transition("linear").onComplete(
                                                game().guard([this] {
                                                  // The counter is shared because the interval's
                                                  // callback outlives this function. The interval is
                                                  // not cancelled at "GO!"; the phase test makes its
                                                  // later ticks do nothing once a turn has begun.
                                                  auto ticks = std::make_shared<int>(0);
                                                  game().setInterval(Rules::kCountdownTickMs, [this, ticks] {
                                                    if (phase_ == Phase::CountDown) countDown(++*ticks);
                                                  });
                                                })));
}

// Shows a figure on every `kTicksPerFigure`-th tick. With n ticks per figure, tick n gives figure
// 0, "3", and tick 4n gives figure 3, "GO!", which starts the game instead of playing the count
// sound. Later ticks give figures above 3 and are dropped.
void game_training::countDown(int tick) {
  if (tick % Rules::kTicksPerFigure != 0) return;
  const int figure = tick / Rules::kTicksPerFigure - 1;
  if (figure < 0 || figure > 3) return;
  showFigure(kFigures[figure]);
  if (figure < 3) {
    soundUtil().DirectPlaySoundByName("ranking_count_se");
    return;
  }
  go();
}

// Fades the figure in as a bitmap, then shrinks it away. The callbacks hold both picture and
// converter, so the bitmap lasts until the second tween ends and is released there; `added_`
// covers a page that closes midway.
void game_training::showFigure(const std::string& text) {
  auto figure = platform::Library::instance().createAs<platform::DisplayObjectContainer>("trainingRankingCounter");
  figure->childAs<platform::TextField>("num")->setText(text);
  auto converter = std::make_shared<convertBmp>();
  auto picture = converter->convertToBmp(figure);
  picture->setPosition(45, 330);
  picture->setAlpha(0);
  clip_->addChild(picture);
  added_.push_back(picture);
  auto* p = picture.get();
  game().tween(*p, platform::TweenVars().to("alpha", 1).time(0.5).onComplete(game().guard([this, picture, converter] {
    game().tween(*picture, platform::TweenVars()
                               .to("width", 100)
                               .to("height", 100)
                               .to("x", 270)
                               .to("y", 380)
                               .to("alpha", 0)
                               .time(0.5)
                               .onComplete(game().guard([picture, converter] {
                                 picture->removeFromParent();
                                 converter->deleteBmp();
                               })));
  })));
}

// Removes an earlier text first, so calling it again never leaves two on the clip.
void game_training::showHowTo(bool competition) {
  hideHowTo();
  auto text = std::make_shared<platform::TextField>();
  text->setPosition(20, 600);
  text->setWidth(600);
  text->setHeight(80);
  text->setBackground(true);
  text->setBackgroundColor(0x1A2433);
  text->setSelectable(false);
  text->setMouseEnabled(false);
  text->setMultiline(true);
  text->setWordWrap(true);
  platform::TextFormat format;
  format.size = 22;
  format.color = 0xFFFFFF;
  format.align = "center";
  text->setDefaultTextFormat(format);
  text->setText(competition ? HOW_TO_COMPETITION : HOW_TO_TRIAL);
  clip_->addChild(text);
  howTo_ = std::move(text);
}

void game_training::hideHowTo() {
  if (howTo_) howTo_->removeFromParent();
  howTo_.reset();
}

// The rules' clock starts here, not in `prepare`, so the opening and the countdown do not count as
// playing time.
void game_training::go() {
  hideHowTo();
  rules_->go(now());
  setBack(true);
  backWindow_ = true;
  startTurn();
}

// Picks the gesture for the coming turn along with its rank. A trial takes an index out of the
// pool, and an empty pool leaves the previous gesture in place, so `continueGame` checks for that
// case before calling. A competition without a drawer gets no gesture.
void game_training::drawGesture() {
  if (rules_->kind() == Rules::Kind::Trial) {
    if (rules_->poolEmpty()) return;
    gesture_ = setting_->gestures[rules_->takeFromPool(random01())];
  } else {
    gesture_ = drawer_ ? drawer_(false) : nullptr;
  }
  rank_ = gesture_ ? rankOf(gesture_->rarity) : 0;
}

// Begins a turn with a new panel, a new grid and both flags cleared. Without a gesture it returns
// at once and no turn clock runs.
void game_training::startTurn() {
  if (!gesture_) return;
  phase_ = Phase::Turn;
  traced_ = false;
  decided_ = false;
  const auto& library = platform::Library::instance();
  if (panel_) panel_->removeFromParent();
  panel_ = library.createAs<platform::MovieClip>("spAttackLayer");
  panel_->setName("spAttackLayer");
  panel_->setPosition(kStageWidth + kPanelOut, kPanelY);
  clip_->addChild(panel_);
  game().tween(*panel_, platform::TweenVars().to("x", kPanelInX).time(0.5).transition("linear"));

  grid_ = std::make_unique<gameGesture>(panel_, [this] { onTraced(); });
  // The mode is settled once per turn and kept, because `scoreTraced` must score the gesture in
  // the same mode in which it was shown.
  mode_ = Rules::isTransparent(gesture_->canBeTransparent, Rules::roll(random01()), setting_->ratioOfTransparent)
              ? Rules::Mode::Transparent
              : Rules::Mode::Normal;
  try {
    if (mode_ == Rules::Mode::Transparent) {
      soundUtil().DirectPlaySoundByName("ranking_thunder_se");
      grid_->addSpBtn(gesture_->gesture,
                      platform::Value(platform::Record{{"mode", "transparent"}, {"score", Rules::transparentLabel(rank_)}}));
    } else {
      grid_->addSpBtn(gesture_->gesture);
    }
  } catch (const platform::Error& e) {
    // The turn still goes on after this error: nothing can be traced, so the clock below runs out
    // and the ordinary path for a miss takes over.
    platform::logLine("game_training: a gesture without a path counts as missed: " + platform::printableText(e.message()));
  }
  // The turn's clock has its own scope so that a trace or a timeout can stop it without touching
  // the game's other timers. It runs out after `kTurnTicks` ticks of `kTurnTickMs` each.
  turnScope_.begin();
  auto ticks = std::make_shared<int>(0);
  turnScope_.setInterval(Rules::kTurnTickMs, game().guard([this, ticks] {
    if (++*ticks >= Rules::kTurnTicks) onTimeOut();
  }));
}

// Takes the grid's report of a finished trace. A second report for the same turn is ignored.
void game_training::onTraced() {
  if (decided_ && traced_) return;
  // `decided_` is already true here only when the clock ran out while a matched stroke was fading.
  // The panel is then on its way out or gone, so the attack starts directly; otherwise
  // `panelLeaves` starts it when its tween ends.
  const bool wasLeaving = decided_;
  decided_ = true;
  traced_ = true;
  turnScope_.end();
  if (grid_) {
    grid_->deleteSpBtn();
  }
  if (!wasLeaving) panelLeaves();
  else attack();
}

void game_training::onTimeOut() {
  turnScope_.end();
  if (decided_) return;
  // A stroke that matched before the last tick is still fading: its report
  // decides the turn.
  if (grid_ && grid_->attFlag()) {
    // The buttons are left alone and `traced_` stays false, because `onTraced` is still to come
    // and will set it, remove the buttons and start the attack.
    decided_ = true;
    panelLeaves();
    return;
  }
  decided_ = true;
  traced_ = false;
  if (grid_) grid_->deleteSpBtn();
  panelLeaves();
}

// Closes the time in which the player may go back, then slides the panel out and lets the end of
// the tween choose what follows.
void game_training::panelLeaves() {
  phase_ = Phase::Leaving;
  backWindow_ = false;
  setBack(false);
  if (!panel_) return;
  game().tween(*panel_, platform::TweenVars()
                            .to("x", kStageWidth + kPanelOut)
                            .time(0.5)
                            .transition("easeInOutQuint")
                            .onComplete(game().guard([this] {
                              // Three cases meet here: a trace leads to the attack, no trace and
                              // no pending stroke is a miss, and a stroke still pending does
                              // nothing because its report will call `attack` itself.
                              if (traced_) attack();
                              else if (!grid_ || !grid_->attFlag()) scoreMissed();
                            })));
}

// Can be reached twice in one turn, from a late trace report and from the end of the panel's
// tween. The first call sets the phase and the second returns; scoring comes 800 ms after the
// first, later than the 0.5 second tween can end.
void game_training::attack() {
  if (phase_ == Phase::Scoring) return;
  phase_ = Phase::Scoring;
  if (grid_) grid_->close();
  soundUtil().DirectPlaySoundByName(gesture_->se);
  try {
    if (gesture_->wp) {
      auto clip = std::dynamic_pointer_cast<platform::MovieClip>(platform::Library::instance().instantiate(gesture_->wp()));
      if (clip) {
        layer("momc")->addChild(clip);
        motion_ = clip;
        if (clip->hasLabel("start")) clip->gotoAndPlay("start");
        else clip->gotoAndPlay(1);
        // Held weakly and compared with `motion_`, so this timer removes only its own clip and
        // does nothing if the motion has since been removed or replaced.
        auto watched = std::weak_ptr<platform::MovieClip>(clip);
        game().setTimeout(playMs(*clip), [this, watched] {
          if (auto c = watched.lock(); c && c == motion_) {
            c->removeFromParent();
            motion_.reset();
          }
        });
      }
    }
  } catch (const platform::Error& e) {
    platform::logLine("game_training: no motion for the attack: " + platform::printableText(e.message()));
  }
  // The hit lands 300 ms into the attack and the score follows 500 ms later, whether or not a
  // motion clip could be shown.
  game().setTimeout(300, [this] {
    soundUtil().DirectPlaySoundByName(gesture_->dse);
    if (dummy_ && (gesture_->typeOfAction == "attack" || gesture_->typeOfAction == "magicAttack")) {
      const double x = dummy_->x();
      // The callbacks keep their own pointer because `scoreTraced` may put another dummy in
      // `dummy_` while this one is still shaking.
      auto d = dummy_;
      game().tween(*d, platform::TweenVars()
                           .to("greenMultiplier", 0.5)
                           .to("blueMultiplier", 0.5)
                           .time(0.5)
                           .transition("linear")
                           .onComplete(game().guard([this, d, x] {
                             // For a dummy resting at x 200 the path runs 300, 110, 270, 140, 240,
                             // 175, 210 and ends back at 200, while the reddish tint fades.
                             std::vector<double> path;
                             for (double offset : kShake) path.push_back(x + offset);
                             game().tween(*d, platform::TweenVars().resetColour().time(0.5).transition("linear"));
                             game().tween(*d, platform::TweenVars().to("x", x).bezier("x", path).time(1).transition("linear"));
                           })));
    }
    game().setTimeout(500, [this] { scoreTraced(); });
  });
}

// Brings the rules' clock up to date, scores the hit and shows it. Points and bonus are shown only
// in a competition.
void game_training::scoreTraced() {
  rules_->tick(now());
  const auto t = rules_->scoreTraced(rank_, mode_);
  // Shows the number of the gesture now due, not of those done: with one success recorded it reads
  // 2, in line with the "1" set in `prepare`.
  clip_->childAs<platform::TextField>("count")->setText(
      countText(rules_->numOfSuccessInMakingGesture() + 1, Rounding::None));
  if (t.dummyChanged) replaceDummy();
  showChain(t.chain);
  if (rules_->kind() == Rules::Kind::Competition) {
    if (t.bonus > 0) showBonus(t.chain, t.bonus);
    showPoints(t.points);
  }
  continueGame();
}

// One miss ends a trial. In a competition it costs a life and resets the chain display, and the
// game goes on until the rules report it over.
void game_training::scoreMissed() {
  phase_ = Phase::Scoring;
  if (grid_) grid_->close();
  const auto missed = rules_->scoreMissed(now());
  showChain(0);
  if (rules_->kind() == Rules::Kind::Trial) {
    auto picture = platform::Library::instance().create("faildimg");
    layer("momc")->addChild(picture);
    added_.push_back(picture);
    end(Rules::Ending::TrialFailed);
    return;
  }
  // The lives left are also the index of the ball to put out: a miss that leaves 2 turns off `b2`,
  // and one that leaves 0 turns off `b0`.
  const std::string ball = "lifegauge.b" + std::to_string(missed.livesLeft);
  if (auto b = clip_->childAs<platform::MovieClip>(ball)) b->gotoAndStop("out");
  soundUtil().DirectPlaySoundByName("ranking_out_se");
  if (missed.over) {
    end(Rules::Ending::CompetitionOver);
    return;
  }
  // Called for its effect only; the gesture for the next turn comes from the call in
  // `drawGesture`.
  if (drawer_) drawer_(true);
  continueGame();
}

// Ends a trial whose pool is used up, or prepares the next turn. With three gestures, `prepare`
// takes the first and two successes take the others, so the third success finds the pool empty and
// passes the trial.
void game_training::continueGame() {
  if (motion_) motion_->removeFromParent();
  motion_.reset();
  if (rules_->kind() == Rules::Kind::Trial && rules_->poolEmpty()) {
    auto picture = platform::Library::instance().create("cgimg");
    layer("momc")->addChild(picture);
    added_.push_back(picture);
    soundUtil().DirectPlaySoundByName("congratulations");
    auto flowers = platform::Library::instance().create("flowerParticle");
    layer("momc")->addChild(flowers);
    added_.push_back(flowers);
    end(Rules::Ending::TrialPassed);
    return;
  }
  drawGesture();
  // Once a turn has been scored, hit or missed, the next gesture's name
  // replaces the opening's turn title.
  clip_->childAs<platform::TextField>("title")->setHtmlText(gesture_ ? gesture_->name : "");
  phase_ = Phase::Pause;
  backWindow_ = true;
  // The button stays blocked while the quit question is open, even though the pause would
  // otherwise allow it.
  setBack(!asking_);
  game().setTimeout(Rules::kPauseMs, [this] { startTurn(); });
}

// Replaces the counter instead of changing its text, so its animation plays from the start for
// each new value.
void game_training::showChain(unsigned chain) {
  if (chainCounter_) chainCounter_->removeFromParent();
  auto counter = platform::Library::instance().createAs<platform::MovieClip>("successNumMc");
  counter->childAs<platform::TextField>("numMc.num")->setText(countText(chain, Rounding::None));
  counter->setPosition(38, -85);
  layer("countMc.numLayer")->addChild(counter);
  counter->gotoAndPlay(1);
  chainCounter_ = counter;
}

// The bar removes itself after one play; `added_` lists it as well for a page that closes before
// then.
void game_training::showBonus(unsigned chain, double bonus) {
  soundUtil().DirectPlaySoundByName("ranking_bouns_se");
  auto bar = platform::Library::instance().createAs<platform::MovieClip>("chainBonusBar");
  bar->childAs<platform::TextField>("smc.num")->setText(countText(chain, Rounding::None));
  bar->childAs<platform::TextField>("smc.score")->setText("+ " + countText(bonus, Rounding::None));
  bar->setPosition(0, 200);
  layer("momc")->addChild(bar);
  added_.push_back(bar);
  bar->gotoAndPlay(1);
  game().setTimeout(playMs(*bar), [bar] { bar->removeFromParent(); });
}

void game_training::showPoints(double points) {
  soundUtil().DirectPlaySoundByName("ranking_score_se");
  auto shown = platform::Library::instance().createAs<platform::MovieClip>("rankingScoreMc");
  shown->childAs<platform::TextField>("score.num")->setText(countText(points, Rounding::None));
  shown->setPosition(0, 80);
  layer("momc")->addChild(shown);
  added_.push_back(shown);
  shown->gotoAndPlay(1);
  // The points join the score only when their clip has finished, so the total on the label changes
  // after the player has seen what was won.
  game().setTimeout(playMs(*shown), [this, shown, points] {
    shown->removeFromParent();
    rules_->addScore(points);
    drawScoreLabel();
  });
}

// Redraws the total as a bitmap and, unless it is 0, plays a sound and a short pulse. The zero
// case is the label drawn in `prepare`.
void game_training::drawScoreLabel() {
  const std::string text = SCORE_PREFIX + countText(rules_ ? rules_->score() : 0, Rounding::None);
  auto label = platform::Library::instance().createAs<platform::DisplayObjectContainer>("rankingScore");
  label->childAs<platform::TextField>("num")->setText(text);
  if (scoreLabel_) scoreLabel_->removeFromParent();
  if (scoreBmp_) scoreBmp_->deleteBmp();
  scoreBmp_ = std::make_unique<convertBmp>();
  auto picture = scoreBmp_->convertToBmp(label);
  auto holder = std::make_shared<platform::Sprite>();
  // The picture is centred on the holder's origin so that scaling grows it evenly. With a width of
  // 200 and the holder at 320 it covers 220 to 420, and 170 to 470 at scale 1.5.
  picture->setPosition(-picture->width() / 2, -picture->height() / 2);
  holder->addChild(picture);
  holder->setPosition(320, 150);
  layer("momc")->addChild(holder);
  scoreLabel_ = holder;
  if (text == std::string(SCORE_PREFIX) + "0") return;
  soundUtil().DirectPlaySoundByName("score_get_se");
  auto* h = holder.get();
  game().tween(*h, platform::TweenVars().to("scale", 1.5).time(0.15).transition("linear").onComplete(game().guard([this, holder] {
    game().tween(*holder, platform::TweenVars().to("scale", 1).time(0.15).transition("linear"));
  })));
}

// Shows the picture for the rules' current step, centred by its own width. It goes in at index 0
// so that motions, labels and result pictures in the same layer stay in front of it.
void game_training::replaceDummy() {
  const int step = rules_ ? rules_->dummyStep() : 0;
  if (dummy_) {
    dummy_->removeFromParent();
    dummy_->setBitmapData(nullptr);
  }
  dummy_ = platform::Library::instance().createAs<platform::Bitmap>("tkimg" + std::to_string(step));
  dummy_->setSmoothing(true);
  dummy_->setPosition((kStageWidth - dummy_->width()) / 2, 200);
  layer("momc")->addChildAt(dummy_, 0);
}

// Keeps flag, frame and mouse state together; changing one of them elsewhere would let the button
// look open while it is blocked.
void game_training::setBack(bool enabled) {
  backEnabled_ = enabled;
  auto back = clip_->childAs<platform::MovieClip>("prevBtn");
  back->gotoAndStop(enabled ? "out" : "block");
  back->setMouseEnabled(enabled);
}

// Asks whether to quit while the game keeps running: turn clock, tweens and scoring are not paused
// by the question.
void game_training::pressBack() {
  if (!backEnabled_ || asking_) return;
  asking_ = true;
  setBack(false);
  auto options = std::make_shared<DialogOptions>();
  options->change = false;
  options->size = commentUtil::BIG;
  options->action = scope_.guard([this](const std::vector<DialogArg>&) {
    phase_ = Phase::Quit;
    // Both scopes end before the page changes, so no pending turn or score can run on during the
    // return.
    gameScope_.end();
    turnScope_.end();
    returnToRoom(Transition::normal, false);
  });
  options->no_action = scope_.guard([this](const std::vector<DialogArg>&) {
    asking_ = false;
    // The turn may have moved on while the question was open, so the button goes back to what
    // `backWindow_` allows now, not to its state when pressed.
    setBack(backWindow_);
  });
  comment_->commentWindow(QUIT_QUESTION, true, options);
}

// Freezes the rules, closes an open quit question and works out the steps for this ending before
// running the first.
void game_training::end(Rules::Ending ending) {
  phase_ = Phase::Ending;
  ending_ = ending;
  rules_->tick(now());
  rules_->stop();
  backWindow_ = false;
  setBack(false);
  if (asking_) comment_->closeCommentWindow();
  asking_ = false;
  game_.stopSound();
  // Read before any step runs, because the `MarkPlayed` step would change the answer.
  const bool played = Me::my && Me::my->hasEventPlayed(setting_->staticID);
  steps_ = Rules::endingSteps(ending, played, setting_->itemToGet != nullptr);
  const auto f = rules_->figures();
  // Compared before the `Record` step hands in these same figures; asked afterwards, the run could
  // be measured against itself.
  beat_ = facade_->isMyBestRecord(setting_->category, f.count, f.combo, f.score, f.comboTime, f.totalTime);
  runStep(0);
}

// Runs one step and moves on through `stepDone`. Steps with a server call continue when their
// promise resolves, while the others continue at once or from their own callback. The dialog step
// does not continue the chain; its button leaves the page.
void game_training::runStep(size_t index) {
  if (index >= steps_.size()) return;
  platform::Promise<void> call;
  switch (steps_[index]) {
    case Step::MarkPlayed:
      // With no player, or with the event already marked, there is nothing to send and the step
      // counts as done.
      if (!Me::my || Me::my->hasEventPlayed(setting_->staticID)) return stepDone(index);
      call = Me::my->markEventsPlayed({setting_->staticID});
      break;
    case Step::AcquireReward:
      // Without a player the step becomes a rejected promise, so it takes the same route as a
      // failed call.
      call = Me::my ? Me::my->acquireItems(
                          platform::Record{{setting_->itemToGet->itemTypeSID.str(), setting_->itemToGet->quantity}})
                    : platform::Promise<void>::rejected(platform::Error("game_training: no player signed in"));
      break;
    case Step::Record: {
      const auto f = rules_->figures();
      call = facade_->setMyRecord(setting_->category, f.count, f.combo, f.score, f.comboTime, f.totalTime);
      break;
    }
    case Step::DropReward:
      return dropReward(scope_.guard([this, index] { stepDone(index); }));
    case Step::ResultPanel:
      showResultPanel();
      return stepDone(index);
    case Step::Dialog:
      return showEndDialog();
    case Step::JudgeTasks:
      // Nothing is judged at this point; `returnToRoom` starts the judging when the end dialog
      // asks for it.
      return stepDone(index);
  }
  call.then(scope_.guard([this, index] { stepDone(index); }),
            scope_.guard([this, index](const platform::Error&) { retry(index); }));
}

void game_training::stepDone(size_t index) { runStep(index + 1); }

// Repeats only the failed step, after `loadingOut` calls back, so steps already completed are not
// run again.
void game_training::retry(size_t index) {
  game_.loadingOut(scope_.guard([this, index] { runStep(index); }));
}

// Shows score and longest chain on a panel that slides down while fading in. The record mark and
// the flowers depend on `beat_`, taken in `end`. The text is set before the conversion, since the
// bitmap is a picture of the panel at that moment.
void game_training::showResultPanel() {
  auto panel = platform::Library::instance().createAs<platform::DisplayObjectContainer>("rankingScorePanel");
  panel->childAs<platform::TextField>("score")->setText(countText(rules_->score(), Rounding::None));
  panel->childAs<platform::TextField>("combo")->setText(countText(rules_->maxComboNum(), Rounding::None));
  auto record = panel->childAs<platform::TextField>("record");
  if (beat_) {
    record->setVisible(true);
    soundUtil().DirectPlaySoundByName("congratulations");
    auto flowers = platform::Library::instance().create("flowerParticle");
    layer("momc")->addChild(flowers);
    added_.push_back(flowers);
  } else {
    record->setVisible(false);
    record->setText("");
  }
  panelBmp_ = std::make_unique<convertBmp>();
  auto picture = panelBmp_->convertToBmp(panel);
  picture->setPosition(320 - picture->width() / 2, 0);
  picture->setAlpha(0);
  clip_->addChild(picture);
  added_.push_back(picture);
  scope_.tween(*picture, platform::TweenVars().to("y", 220).to("alpha", 1).time(1).transition("linear"));
}

// Plays the reward's animation, then a dialog, and calls `then` when the dialog is confirmed. If
// the picture cannot be had, both are skipped and `then` is called directly, so the ending still
// reaches its next step.
void game_training::dropReward(std::function<void()> then) {
  const auto& item = *setting_->itemToGet;
  facade_->getItemMc(item.itemTypeSID.str(), "detail")
      .then(scope_.guard([this, then, name = item.name.str()](const std::shared_ptr<platform::MovieClip>& picture) {
        drop_->setup(layer("thumLayer"), getItemAnimation::onPlate(picture, name), setting_->itemToGet->quantity,
                     scope_.guard([this, then, name](const platform::Value::List&) {
                       auto options = std::make_shared<DialogOptions>();
                       options->change = false;
                       options->action = scope_.guard([then](const std::vector<DialogArg>&) { then(); });
                       comment_->commentWindow(name + GOT_ITEM, false, options);
                     }));
      }))
      .otherwise(scope_.guard([then](const platform::Error& e) {
        platform::logLine("game_training: the reward's picture cannot be shown: " + platform::printableText(e.message()));
        then();
      }));
}

// The failed texts are the defaults, replaced for a passed trial or a finished competition. Only
// the finished competition asks for its tasks to be judged on the way out.
void game_training::showEndDialog() {
  auto options = std::make_shared<DialogOptions>();
  options->change = false;
  const char* title = FAILED;
  const char* text = FAILED_DIALOG;
  options->height = 250;
  bool judge = false;
  if (ending_ == Rules::Ending::TrialPassed) {
    title = PASSED;
    text = PASSED_DIALOG;
  } else if (ending_ == Rules::Ending::CompetitionOver) {
    title = OVER;
    text = OVER_DIALOG;
    options->height = 100;
    judge = true;
  }
  clip_->childAs<platform::TextField>("title")->setHtmlText(title);
  options->action = scope_.guard([this, judge](const std::vector<DialogArg>&) { returnToRoom(Transition::right, judge); });
  comment_->commentWindow(text, false, options);
}

// Starts the page change, clears the turn's own objects and brings the menus back. When tasks are
// judged, the menus wait until that is finished.
void game_training::returnToRoom(Transition transition, bool judgeTasks) {
  game_.autoPageChange(Pages::game_training_room, transition);
  if (grid_) grid_->close();
  grid_.reset();
  if (motion_) motion_->removeFromParent();
  motion_.reset();
  if (panel_) panel_->removeFromParent();
  panel_.reset();
  // The pipeline outlives this page: its end reaches only the shell.
  PageShell& shell = game_;
  // Captures the shell and not `this`, because it may run after the page is gone.
  auto menusBack = [&shell] {
    shell.inUpMenu();
    shell.inUnderMenuWithSoundReset();
    shell.itemBoxOpen();
  };
  if (judgeTasks && tasks_) {
    tasks_->finalizeTasksAndShow(TaskProcessor::Logics{LogicToJudge::workoutForCombo, LogicToJudge::workoutForScore})
        .then([menusBack] { menusBack(); });
    return;
  }
  menusBack();
}

// Ends both scopes first, so that no timer or tween reaches the objects removed below. Each
// pointer is tested, which lets it run after an early exit from `openContents` or after
// `returnToRoom` has already cleared part of them.
void game_training::closeContents() {
  gameScope_.end();
  turnScope_.end();
  if (grid_) grid_->close();
  grid_.reset();
  if (panel_) panel_->removeFromParent();
  panel_.reset();
  if (motion_) motion_->removeFromParent();
  motion_.reset();
  // Covers the figures, pictures and clips whose own timers or tweens had not yet removed them, as
  // well as those that stay up until the page closes.
  for (auto& shown : added_) shown->removeFromParent();
  added_.clear();
  if (chainCounter_) chainCounter_->removeFromParent();
  chainCounter_.reset();
  hideHowTo();
  if (scoreLabel_) scoreLabel_->removeFromParent();
  scoreLabel_.reset();
  if (scoreBmp_) scoreBmp_->deleteBmp();
  if (panelBmp_) panelBmp_->deleteBmp();
  if (background_) background_->removeFromParent();
  background_.reset();
  if (dummy_) {
    dummy_->removeFromParent();
    dummy_->setBitmapData(nullptr);
  }
  dummy_.reset();
  if (comment_) comment_->closeCommentWindow();
}

}  // namespace qwd
