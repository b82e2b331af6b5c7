/*
 * Runs each task sheet as a chain of asynchronous steps: build the sheet, report a new task as
 * read, play the cleared stamp, then either stop or go on to the reward and the level check. Each
 * step starts the next from its own completion, and every path that succeeds ends in `bindClose`,
 * which hands control to the player. `closeTask` then slides on to the next task of the list or
 * finishes with the callback. The steps share `task_`, `cards_` and `sheet_`, which stay fixed
 * while one sheet is open.
 */
#include "utils/taskWindow.h"

#include <cmath>

#include "connector/Logger.h"
#include "controllers/TaskProcessor.h"
#include "models/consts/LogicToJudge.h"
#include "models/dataController.h"
#include "models/dynamics/Me.h"
#include "models/statics/Card.h"
#include "platform/core/Error.h"
#include "platform/display/Event.h"
#include "platform/display/Library.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenVars.h"
#include "utils/GameShell.h"
#include "utils/cardImgController.h"
#include "utils/cardImgSource.h"
#include "utils/commentUtil.h"
#include "utils/countText.h"
#include "utils/getItemAnimation.h"
#include "utils/soundUtil.h"

namespace qwd {

using platform::TweenVars;

namespace {
// These labels must match the results of `kindOf`, which are used as frame names on the header,
// footer and back.
constexpr std::string_view kKinds[] = {"event", "campaign", "stepup", "normal"};
constexpr ChildUse kSheet[] = {{"ts", ChildKind::Clip},
                               {"ts.type", ChildKind::Text},
                               {"ts.comment", ChildKind::Text},
                               {"ts.header", ChildKind::Clip, kKinds},
                               {"ts.footer", ChildKind::Clip, kKinds},
                               {"ts.back", ChildKind::Clip, kKinds},
                               {"ts.title", ChildKind::Text},
                               {"ts.task", ChildKind::Text},
                               {"ts.icon", ChildKind::Clip},
                               {"ts.icon.items", ChildKind::Clip},
                               {"ts.clBtn", ChildKind::Any}};
constexpr ChildUse kPlate[] = {{"prev.num", ChildKind::Text}, {"next.num", ChildKind::Text}};
constexpr SymbolUse kUses[] = {{"strategyTaskMc", kSheet}, {"newFlag"},        {"taskClearMc"},
                               {"taskLevelUpMc", kPlate},  {"levelUpBmp"},     {"soliderCardBase"},
                               {"itemBack"}};

// The number of characters of a UTF-8 text.
size_t charCount(const std::string& s) {
  // Counts the bytes that do not continue a character: "aあ" has four bytes and gives 2.
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}
}  // namespace

std::span<const SymbolUse> taskWindow::symbolUses() { return kUses; }

taskWindow::taskWindow(platform::CallbackScope& owner, GameShell& game, dataController& dc,
                       PageController* parentScreen)
    : game_(game),
      dc_(dc),
      parentScreen_(parentScreen),
      sound_(std::make_unique<soundUtil>()),
      drop_(std::make_unique<getItemAnimation>()),
      scope_(owner) {}

taskWindow::~taskWindow() {
  // Ended before the members are taken apart, so no tween, request or frame event reaches a
  // half-removed sheet. The list's callback is not run here.
  scope_.end();
  drop_.reset();
  if (comment_) comment_->closeCommentWindow();
  clearRemove();
  taskLevelRemove();
  removeSheet();
}

double taskWindow::commentHeight(size_t length) {
  // Two spare lines are added before rounding up: 40 characters give 2.5 + 2 = 4.5, so 5 lines and
  // a height of 170. An empty description still gets 68.
  return std::ceil(std::abs(static_cast<double>(length) / CHARS_PER_LINE) + 2) * LINE_HEIGHT;
}

std::string taskWindow::kindOf(const TaskObject& t) {
  // The first match wins, so a scheduled step-up task shows as "campaign".
  if (t.hasEventsAsPrerequisite) return "event";
  if (t.isScheduled) return "campaign";
  if (t.isStepUp) return "stepup";
  return "normal";
}

std::string taskWindow::incentiveText(const TaskObject& t) {
  return t.incentive.name.value_or("") + "×" + countText(t.incentive.quantity, Rounding::None) + t.incentive.unit;
}

void taskWindow::setOpenTasks(std::shared_ptr<platform::DisplayObjectContainer> layer, std::vector<TaskObject> tasks,
                              CardLists cards, std::function<void()> callback) {
  layer_ = std::move(layer);
  tasks_ = std::move(tasks);
  cardLists_ = std::move(cards);
  // Gives every task a card list, empty where the caller passed fewer, so indexing both vectors
  // with `index_` stays in range.
  cardLists_.resize(tasks_.size());
  callback_ = std::move(callback);
  hasList_ = true;
  index_ = 0;
  if (tasks_.empty()) {
    if (auto cb = std::move(callback_)) cb();
    return;
  }
  // Points into `tasks_`, which must therefore not be resized while a sheet is open.
  task_ = &tasks_[0];
  cards_ = cardLists_[0];
  openCurrent();
}

void taskWindow::openTask(std::shared_ptr<platform::DisplayObjectContainer> layer, TaskObject& task,
                          std::vector<CardObject> cards) {
  layer_ = std::move(layer);
  // Only the address is kept, so the caller's task must outlive the sheet's steps.
  task_ = &task;
  cards_ = std::move(cards);
  openCurrent();
}

std::shared_ptr<platform::MovieClip> taskWindow::ts() const { return sheet_->childAs<platform::MovieClip>("ts"); }

void taskWindow::openCurrent() {
  Routine::deleteIcons(icons_);
  // Begun before any step, because all continuations of this sheet are guarded by this scope.
  sheetScope_.begin();
  closeBound_ = false;
  sheet_ = platform::Library::instance().createAs<platform::MovieClip>("strategyTaskMc");
  sheet_->setName("strategyTaskMc");
  layer_->addChild(sheet_);
  const TaskObject& t = *task_;
  auto s = ts();
  s->childAs<platform::TextField>("type")->setText(TYPE_PREFIX + t.typeName);
  // The title, description and stamp are all placed from this height. With a sheet 800 high and a
  // height of 170 they sit at y 165, 265 and 65, so the gaps between them stay the same for any
  // length of description.
  const double ch = commentHeight(charCount(t.description));
  auto comment = s->childAs<platform::TextField>("comment");
  comment->setWidth(COMMENT_WIDTH);
  comment->setHeight(ch);
  comment->setX((s->width() - COMMENT_WIDTH) / 2);
  comment->setY((s->height() - ch) / 2 - 50);
  comment->setHtmlText(t.description);
  const std::string kind = kindOf(t);
  for (const char* part : {"header", "footer", "back"}) {
    auto clip = s->childAs<platform::MovieClip>(part);
    clip->setMouseEnabled(false);
    clip->setMouseChildren(false);
    clip->gotoAndStop(kind);
  }
  auto title = s->childAs<platform::TextField>("title");
  title->setText("「" + t.title + "」");
  title->setY((s->height() - ch) / 2 - 150);
  auto task = s->childAs<platform::TextField>("task");
  if (Routine::hasIncentive(t)) {
    task->setHtmlText(std::string(REQUIREMENT) + "<br>" + t.requirement + INCENTIVE + incentiveText(t));
    icons_.push_back(Routine::setIncentiveItemIcon(t, *s->childAs<platform::DisplayObjectContainer>("icon")));
  } else {
    task->setHtmlText(REQUIREMENT + t.requirement);
  }
  // The flag is cleared before the request is sent. A retry repeats only `markRead`, so the mark
  // is not added a second time, and the remaining steps wait until the request succeeds.
  if (task_->new_flag) {
    newFlag_ = platform::Library::instance().create("newFlag");
    newFlag_->setName("newFlag");
    newFlag_->setMouseEnabled(false);
    newFlag_->setPosition(57, 16);
    s->addChild(newFlag_);
    task_->new_flag = false;
    markRead();
    return;
  }
  afterMark();
}

void taskWindow::markRead() {
  // Without a player a rejected promise takes the place of the request, so this case follows the
  // same retry path as a failed one.
  const platform::Promise<void> sent = Me::my ? Me::my->markTasksRead({task_->staticID})
                                              : platform::Promise<void>::rejected(platform::Error("no player signed in"));
  auto& scope = sheetScope_;
  sent.then(scope.guard([this] { afterMark(); }),
            scope.guard([this](const platform::Error& e) {
              Logger::log("taskWindow", 1, "markTasksRead failed: " + e.message());
              game_.loadingOut(sheetScope_.guard([this] { markRead(); }));
            }))
      .done();
}

void taskWindow::afterMark() {
  // An uncleared task has no further steps and can be closed at once.
  if (!task_->markedAsCleared) {
    bindClose();
    return;
  }
  playStamp();
}

void taskWindow::playStamp() {
  auto s = ts();
  auto mc = platform::Library::instance().createAs<platform::MovieClip>("taskClearMc");
  auto baked = stampAnime_.convert(*mc);
  stamp_ = baked.bmp;
  stamp_->setMouseEnabled(false);
  stamp_->setPosition(0, (s->height() - commentHeight(charCount(task_->description))) / 2 - 250);
  s->addChild(stamp_);
  // Runs once, at the animation's end: it stops the frame events first, then chooses the branch. A
  // window opened by a page skips the reward and the level check.
  auto finished = [this] {
    frames_.end();
    sound_->setSoundByName("kabedon");
    if (parentScreen_) bindClose();
    else reward();
  };
  stampAnime_.nextFrame(false);
  // A stamp that ends on its first step finishes here without a frame listener.
  if (stampAnime_.endFlag) return finished();
  frames_.begin();
  frames_.on(*stamp_, platform::Event::ENTER_FRAME, [this, finished](platform::Event&) {
    stampAnime_.nextFrame(false);
    if (stampAnime_.endFlag) finished();
  });
}

void taskWindow::reward() {
  const TaskObject& t = *task_;
  if (!Routine::hasIncentive(t)) return levelCheck();
  auto& scope = sheetScope_;
  // Common end of both kinds of reward: it shows what was obtained, and the dialog's action leads
  // on to the level check. The list passed in is not used.
  auto afterDrop = scope.guard([this](const platform::Value::List&) {
    auto options = std::make_shared<DialogOptions>();
    options->change = false;
    options->height = 100;
    options->tcover = true;
    options->size = commentUtil::NORMAL;
    options->action = sheetScope_.guard([this](const std::vector<DialogArg>&) { levelCheck(); });
    if (!comment_) comment_ = std::make_unique<commentUtil>(layer_, &game_);
    comment_->commentWindow(incentiveText(*task_) + GOT, false, options);
  });
  if (*t.incentive.itemTypeSID == "card") {
    // With no cards to show, the drop and the dialog are both skipped.
    if (cards_.empty()) return levelCheck();
    auto composer = std::make_unique<cardImgController>("battle");
    std::vector<std::shared_ptr<platform::DisplayObject>> clips;
    std::vector<platform::Promise<void>> drawn;
    for (const auto& card : cards_) {
      auto clip = platform::Library::instance().createAs<platform::MovieClip>("soliderCardBase");
      clips.push_back(clip);
      // A card whose base is not found still falls, as a bare card frame. A picture that fails is
      // logged and counts as done, so one failure does not hold up the drop of the others.
      if (auto base = Card::findOneBySID(card.cardSID))
        drawn.push_back(composer->addCardImg(clip, cardImgSource::fromCard(*base)).otherwise([](const platform::Error& e) {
          Logger::log("taskWindow", 1, "card picture failed: " + e.message());
        }));
    }
    // Kept until `removeSheet`, since the pictures are drawn asynchronously and are deleted
    // through their composer.
    composers_.push_back(std::move(composer));
    platform::all(drawn)
        .then(scope.guard([this, clips, afterDrop]() mutable {
          // The reward falls onto the sheet, as part of it.
          drop_->setupCards(sheet_, clips, static_cast<double>(clips.size()), afterDrop);
        }))
        .done();
    return;
  }
  const double quantity = t.incentive.quantity;
  dc_.getItemMc(*t.incentive.itemTypeSID, "detail")
      .then(scope.guard([this, quantity, afterDrop](const std::shared_ptr<platform::MovieClip>& detail) {
        auto clip = std::make_shared<platform::Sprite>();
        clip->addChild(platform::Library::instance().create("itemBack"));
        detail->setPosition(5, 5);
        clip->addChild(detail);
        drop_->setup(sheet_, clip, quantity, afterDrop);
      }),
            scope.guard([afterDrop](const platform::Error& e) mutable {
              // The reward is granted already; only its picture is missing.
              Logger::log("taskWindow", 1, "reward picture failed: " + e.message());
              // Called with an empty list so that the dialog and the level check still follow.
              afterDrop(platform::Value::List{});
            }))
      .done();
}

void taskWindow::levelCheck() {
  // Both levels are stored because the request and the plate use them later. Stored 2 and current
  // 3 raises the level and shows "lv.2" and "lv.3"; an equal or lower current level just makes the
  // sheet closable.
  oldLevel_ = dc_.getDifficultyOfTask();
  newLevel_ = dc_.getCurrentDifficultyOfTask();
  if (oldLevel_ < newLevel_) return raiseLevel();
  bindClose();
}

void taskWindow::raiseLevel() {
  const platform::Promise<void> sent = Me::my ? Me::my->setDifficultyOfTask(newLevel_)
                                              : platform::Promise<void>::rejected(platform::Error("no player signed in"));
  auto& scope = sheetScope_;
  // The level is sent first, the silent run starts only when that succeeded, and the plate waits
  // for the run. A failure of either step reaches the one handler below, so a retry sends the
  // level again as well.
  sent.then(scope.guard([this] {
        // Held as a member so that the processor outlives this call while its run is in progress.
        levelRun_ = std::make_unique<TaskProcessor>(dc_, game_);
        return levelRun_->finalizeTasksAndShow(LogicToJudge::enableToJudgeStatically, true);
      }))
      .then(scope.guard([this] { playLevelUp(); }),
            scope.guard([this](const platform::Error& e) {
              Logger::log("taskWindow", 1, "setDifficultyOfTask failed: " + e.message());
              game_.loadingOut(sheetScope_.guard([this] { raiseLevel(); }));
            }))
      .done();
}

void taskWindow::playLevelUp() {
  auto s = ts();
  auto mc = platform::Library::instance().createAs<platform::MovieClip>("taskLevelUpMc");
  mc->childAs<platform::TextField>("prev.num")->setText("lv." + countText(oldLevel_, Rounding::None));
  mc->childAs<platform::TextField>("next.num")->setText("lv." + countText(newLevel_, Rounding::None));
  plateBack_ = platform::Library::instance().create("levelUpBmp");
  plateBack_->setAlpha(0);
  plateBack_->setMouseEnabled(false);
  // Added before the plate so that it lies beneath it.
  s->addChild(plateBack_);
  auto baked = plateAnime_.convert(*mc);
  plate_ = baked.bmp;
  plate_->setMouseEnabled(false);
  s->addChild(plate_);
  sound_->setSoundByName("congratulations");
  // Only the plate's tween has a completion; it removes both objects, and `taskLevelRemove` then
  // makes the close button live.
  auto fadeOut = [this] {
    frames_.end();
    auto& scope = sheetScope_;
    scope.tween(*plateBack_, TweenVars().to("alpha", 0).time(1).delay(1).transition("linear"));
    scope.tween(*plate_, TweenVars().to("alpha", 0).time(1).delay(1).transition("linear").onComplete(
                             scope.guard([this] { taskLevelRemove(); })));
  };
  auto step = [this, fadeOut] {
    // The backing gains 0.2 opacity per frame, starting with the direct call below, so it is full
    // after about five steps.
    plateBack_->setAlpha(std::min(1.0, plateBack_->alpha() + 0.2));
    plateAnime_.nextFrame(true);
    if (plateAnime_.endFlag) fadeOut();
  };
  step();
  // The plate ended on its first step and the fade is already running, so a listener would only
  // start it again.
  if (plateAnime_.endFlag) return;
  frames_.begin();
  frames_.on(*plate_, platform::Event::ENTER_FRAME, [step](platform::Event&) { step(); });
}

void taskWindow::bindClose() {
  // Several steps can end here, so the flag keeps the button from getting a second listener, which
  // would close two sheets with one tap.
  if (closeBound_ || !sheet_) return;
  closeBound_ = true;
  close_.begin();
  close_.on(*ts()->child("clBtn"), platform::PointerEvent::CLICK, [this](platform::Event&) { closeTask(); });
}

void taskWindow::closeTask() {
  if (!sheet_) return;
  sound_->setSound();
  close_.end();
  closeBound_ = false;
  clearRemove();
  taskLevelRemove();
  // `taskLevelRemove` makes the button live again when it removes a plate, so the binding is
  // undone once more before the slide.
  closeBound_ = false;
  close_.end();
  if (hasList_ && index_ + 1 < tasks_.size()) {
    // Advanced before the slide, so `index()` already names the next task while the old sheet is
    // still moving out.
    ++index_;
    auto s = ts();
    sheetScope_.tween(*s, TweenVars().to("x", SLIDE_X).time(1).transition("linear").onComplete(
                              sheetScope_.guard([this] {
                                // The old sheet goes first, because `openCurrent` overwrites
                                // `sheet_` and would leave the old one on the layer.
                                removeSheet();
                                task_ = &tasks_[index_];
                                cards_ = cardLists_[index_];
                                openCurrent();
                              })));
    return;
  }
  removeSheet();
  sheetScope_.end();
  // Moved out before the call so that it runs once and may itself open a new list with its own
  // callback.
  if (auto cb = std::move(callback_)) cb();
}

void taskWindow::clearRemove() {
  // Leaves early without a stamp, so the frame scope shared with the plate is not ended
  // needlessly.
  if (!stamp_) return;
  frames_.end();
  stamp_->removeFromParent();
  stamp_.reset();
  stampAnime_.end();
}

void taskWindow::taskLevelRemove() {
  // Without a plate nothing happens, not even the binding of the close button at the end.
  if (!plate_ && !plateBack_) return;
  frames_.end();
  if (plate_) plate_->removeFromParent();
  if (plateBack_) plateBack_->removeFromParent();
  plate_.reset();
  plateBack_.reset();
  plateAnime_.end();
  bindClose();
}

void taskWindow::removeSheet() {
  if (newFlag_) newFlag_->removeFromParent();
  newFlag_.reset();
  Routine::deleteIcons(icons_);
  // Pictures are deleted before their composers are dropped. Every part is checked or may be
  // empty, so this also works when no sheet is open.
  for (auto& c : composers_) c->deleteAllCardImg();
  composers_.clear();
  if (sheet_) sheet_->removeFromParent();
  sheet_.reset();
}

}  // namespace qwd
