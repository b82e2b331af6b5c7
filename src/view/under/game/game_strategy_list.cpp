/*
 * Shows the page of tasks with two switchable lists, the current one and the done one, and a box
 * for claiming unpaid rewards. Opening the page runs a chain of promises: finished tasks are
 * settled first, then the list, the difficulty and the unpaid rewards are fetched, and only then
 * are the buttons wired and the rows built. tasks_, newFlags_ and rows_ share one index, so
 * switching lists tears down the old rows before tasks_ is replaced. The pictures and icons made
 * for the rows are kept in lists of their own, because teardown has to release them one by one. A
 * claim empties unpaid_, which also makes the claim button inert.
 */
#include "view/under/game/game_strategy_list.h"

#include <algorithm>

#include "connector/Logger.h"
#include "controllers/TaskProcessor.h"
#include "models/consts/LogicToJudge.h"
#include "models/dataController.h"
#include "platform/display/Event.h"
#include "platform/display/Library.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/TextField.h"
#include "utils/DialogOptions.h"
#include "utils/commentUtil.h"
#include "utils/countText.h"
#include "utils/scrollBar.h"
#include "utils/soundUtil.h"
#include "utils/taskWindow.h"

namespace qwd {

using platform::Event;
using platform::PointerEvent;
using platform::Library;
using platform::MovieClip;
using platform::TextField;

namespace {
// Frame names of the toggle: "back" while the current list shows, "start" while the done list
// shows. toggle() reads the frame to decide which list comes next.
constexpr std::string_view kToggleLabels[] = {"start", "back"};
constexpr std::string_view kClaimLabels[] = {"on", "out"};
// Frames of a row's "back" and "detailBtn". buildRows() picks the frame with the string from
// taskWindow::kindOf, so these names and its results belong together.
constexpr std::string_view kKinds[] = {"event", "campaign", "stepup", "normal"};
constexpr ChildUse kPage[] = {{"room", ChildKind::Container},
                              {"title", ChildKind::Text},
                              {"lv", ChildKind::Text},
                              {"prevBtn", ChildKind::Container},
                              {"prevBtn.title", ChildKind::Text},
                              {"updownBtn", ChildKind::Container},
                              {"updownBtn.title", ChildKind::Text},
                              {"updownBtn.btn", ChildKind::Clip, kToggleLabels},
                              {"allItemsBtn", ChildKind::Clip, kClaimLabels},
                              {"allItemsBtn.c.counter", ChildKind::Text},
                              {"addArea", ChildKind::Container},
                              {"addArea.base", ChildKind::Any},
                              {"scBar", ChildKind::Container}};
constexpr ChildUse kRow[] = {{"back", ChildKind::Clip, kKinds}, {"detailBtn", ChildKind::Clip, kKinds},
                             {"icon", ChildKind::Container}};
constexpr ChildUse kStrip[] = {{"title", ChildKind::Text}, {"num", ChildKind::Text}};
constexpr ChildUse kHelp[] = {{"comment", ChildKind::Text}};
constexpr ChildUse kBox[] = {{"title", ChildKind::Text},         {"btn", ChildKind::Any},
                             {"btnTitle", ChildKind::Text},      {"clBtn", ChildKind::Any},
                             {"addArea", ChildKind::Container},  {"addArea.base", ChildKind::Any},
                             {"scBar", ChildKind::Container}};
constexpr ChildUse kBoxRow[] = {{"level", ChildKind::Text}, {"icon", ChildKind::Container}, {"subject", ChildKind::Text}};
constexpr SymbolUse kUses[] = {{"gameStrategyListPage", kPage}, {"strategyImg"},          {"taskListMc", kRow},
                               {"taskLisTtitleMc", kStrip},     {"newFlag"},              {"taskClearPanel"},
                               {"detailCommentMc", kHelp},      {"taskItemsBox", kBox},   {"task_list_btn", kBoxRow},
                               {"blockLayer"}};

// The field no longer takes the mouse, so a label lying over a button does not catch the press
// meant for it. The result of childAs is used unchecked: the path must name an existing text
// field.
void setText(platform::DisplayObjectContainer& clip, std::string_view path, const std::string& text) {
  auto field = clip.childAs<TextField>(path);
  field->setText(text);
  field->setMouseEnabled(false);
}
}  // namespace

// The span points at a constant table of static lifetime, so it stays valid without any page
// object.
std::span<const SymbolUse> game_strategy_list::symbolUses() { return kUses; }

// The finished count comes before the total: level 5 with 3 cleared of 10 gives "- lv.5 作戦リスト 完 3
// / 全 10 -".
std::string game_strategy_list::levelHeader(double level, size_t cleared, size_t standard) {
  return "- lv." + countText(level, Rounding::None) + " 作戦リスト 完 " + std::to_string(cleared) + " / 全 " +
         std::to_string(standard) + " -";
}

std::string game_strategy_list::doneHeader(size_t rows) { return "- 作戦完了リスト 全 " + std::to_string(rows) + " -"; }

// Only ordinary tasks of the current list are numbered: level 3 and variation 2 give "3-2.".
// Special tasks and the whole done list get an empty string, which leaves the number field blank.
std::string game_strategy_list::rowNumber(const TaskObject& task, double level, bool currentList) {
  if (!currentList || task.isSp) return "";
  return countText(level, Rounding::None) + "-" + countText(task.variation, Rounding::None) + ".";
}

game_strategy_list::game_strategy_list(Clip clip, dataController* facade, PageShell& game)
    : PageController(std::move(clip), facade, game), sound_(std::make_unique<soundUtil>()) {
  comment_ = std::make_unique<commentUtil>(game_.menuLayer(), &game_);
  // Without a facade there is no processor, and openContents() then stops after the background
  // picture.
  if (facade_) processor_ = std::make_unique<TaskProcessor>(*facade_, game_);
  setText(*clip_, "prevBtn.title", PREV);
}

game_strategy_list::~game_strategy_list() = default;

void game_strategy_list::openContents() {
  background_ = Library::instance().createAs<platform::Bitmap>("strategyImg");
  background_->setSmoothing(true);
  clip_->childAs<platform::DisplayObjectContainer>("room")->addChild(background_);
  if (!processor_) return;
  loadLists();
}

// Each step starts only when the one before has succeeded, so tasks settled by the first call are
// already settled when the lists are read. A failure in any of the requests ends in the one
// handler at the bottom, whose retry starts again from the first step. opened() lies behind the
// last request, so a failed attempt has wired no buttons yet and a retry does not wire them twice.
void game_strategy_list::loadLists() {
  processor_->finalizeTasksAndShow(LogicToJudge::enableToJudgeStatically, true)
      .then(scope_.guard([this] { return facade_->getTaskObjectsToList(); }))
      .then(scope_.guard([this](const std::vector<TaskObject>& list) {
        tasks_ = list;
        lv_num_ = facade_->getDifficultyOfTask();
        return facade_->getUnpaidTaskObjects();
      }))
      .then(scope_.guard([this](const std::vector<TaskObject>& unpaid) {
        unpaid_ = unpaid;
        opened();
      }),
            scope_.guard([this](const platform::Error& e) {
              // A reward picture that does not load: the lists are asked again.
              Logger::log("game_strategy_list", 1, "the lists failed: " + e.message());
              game_.loadingOut(scope_.guard([this] { loadLists(); }));
            }))
      .done();
}

// Runs once the lists are in. The click handler for rewards is attached only if something is
// unpaid at this moment.
void game_strategy_list::opened() {
  auto claimBtn = clip_->childAs<MovieClip>("allItemsBtn");
  if (unpaid_.empty()) {
    claimBtn->gotoAndStop("out");
  } else {
    claimBtn->gotoAndStop("on");
    setText(*claimBtn, "c.counter", std::to_string(unpaid_.size()));
    // Once every reward is claimed the button is out and takes no press.
    scope_.on(*claimBtn, PointerEvent::CLICK, [this](Event&) {
      if (!unpaid_.empty()) openRewardBox();
    });
  }
  game_.setUpSoundByName("strategy", 1);
  scope_.on(*clip_->child("prevBtn"), PointerEvent::CLICK, [this](Event&) { askBack(); });
  auto toggleClip = clip_->childAs<MovieClip>("updownBtn.btn");
  // The frame must agree with current_, set to true below: left on "start", the first press would
  // load the current list again instead of the done one.
  if (toggleClip->currentLabel() == "start") toggleClip->gotoAndStop("back");
  setText(*clip_, "updownBtn.title", DONE_LIST);
  scope_.on(*clip_->child("updownBtn"), PointerEvent::CLICK, [this](Event&) {
    if (!switching_) toggle();
  });
  setText(*clip_, "title", TITLE);
  current_ = true;
  // Both counts are taken here from the current list. toggle() replaces tasks_ without touching
  // them, so they stay what they were at opening, also after a visit to the done list.
  clearedCount_ = static_cast<size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return t.markedAsCleared; }));
  standardCount_ = static_cast<size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return !t.isSp; }));
  showHeader();
  buildRows();
  help_ = Library::instance().create("detailCommentMc");
  help_->setY(730);
  clip_->addChild(help_);
  setText(*std::dynamic_pointer_cast<platform::DisplayObjectContainer>(help_), "comment", HELP);
  ready_ = true;
}

// The done list counts its own rows; the current list shows the difficulty and the counts taken in
// opened().
void game_strategy_list::showHeader() {
  setText(*clip_, "lv", current_ ? levelHeader(lv_num_, clearedCount_, standardCount_) : doneHeader(tasks_.size()));
}

// Builds one row per entry of tasks_. Expects rows_, newFlags_ and rowPictures_ to be empty, which
// removeRows() sees to when the list is switched.
void game_strategy_list::buildRows() {
  Routine::deleteIcons(rowIcons_);
  auto area = clip_->childAs<platform::DisplayObjectContainer>("addArea");
  // Back to the top, so that a new list does not start at the scroll offset of the previous one.
  area->setY(0);
  // The rows show only between the buttons and the help area.
  if (!listMask_) {
    // The mask is a child of the page and not of the area, so it stays in place while the rows
    // move beneath it. It is made once and survives a switch of lists; closeContents() takes it
    // away.
    listMask_ = std::make_shared<platform::Shape>();
    listMask_->graphics().beginFill(0xFFFFFF);
    listMask_->graphics().drawRect(0, ROW_TOP, 640, LIST_VIEW);
    clip_->addChild(listMask_);
    area->setMask(listMask_);
  }
  auto& lib = Library::instance();
  for (size_t i = 0; i < tasks_.size(); ++i) {
    const TaskObject& t = tasks_[i];
    auto row = lib.createAs<platform::DisplayObjectContainer>("taskListMc");
    row->setPosition(ROW_X, ROW_TOP + ROW_HEIGHT * static_cast<double>(i));
    area->addChild(row);
    auto strip = lib.createAs<platform::DisplayObjectContainer>("taskLisTtitleMc");
    strip->childAs<TextField>("title")->setText(t.title);
    strip->childAs<TextField>("num")->setText(rowNumber(t, lv_num_, current_));
    // The texts must be set before this point, since the strip is turned into a picture and later
    // changes to its fields would not show. The converter is kept in rowPictures_ so that
    // removeRows() can release the bitmap.
    auto& stripPicture = rowPictures_.emplace_back(std::make_unique<convertBmp>());
    auto drawn = stripPicture->convertToBmp(strip);
    drawn->setName("strip");
    drawn->setPosition(42, 7.6);
    drawn->setMouseEnabled(false);
    row->addChild(drawn);
    auto icon = row->childAs<platform::DisplayObjectContainer>("icon");
    icon->setMouseEnabled(false);
    icon->setMouseChildren(false);
    if (Routine::hasIncentive(t)) rowIcons_.push_back(Routine::setIncentiveItemIcon(t, *icon));
    const std::string kind = taskWindow::kindOf(t);
    auto back = row->childAs<MovieClip>("back");
    back->setMouseEnabled(false);
    back->gotoAndStop(kind);
    auto detail = row->childAs<MovieClip>("detailBtn");
    detail->gotoAndStop(kind);
    // The handler keeps the index and not a reference to the task, because tasks_ is overwritten
    // when the list is switched.
    scope_.on(*detail, PointerEvent::CLICK, [this, i](Event&) { openSheet(i); });
    std::shared_ptr<platform::DisplayObject> flag;
    if (t.new_flag) {
      flag = lib.create("newFlag");
      flag->setName("newFlag");
      flag->setMouseEnabled(false);
      flag->setPosition(43, 15);
      row->addChild(flag);
    }
    // Pushed even when null: openSheet() looks the flag up by task index, and skipping rows
    // without a flag would shift all later ones.
    newFlags_.push_back(flag);
    if (t.markedAsCleared) {
      auto& panelPicture = rowPictures_.emplace_back(std::make_unique<convertBmp>());
      auto panel = panelPicture->convertToBmp(lib.create("taskClearPanel"));
      panel->setName("cleared");
      panel->setRotation(-20);
      panel->setPosition(10, 10);
      panel->setMouseEnabled(false);
      row->addChild(panel);
    }
    rows_.push_back(row);
  }
  if (rows_.size() > ROWS_WITHOUT_SCROLL) {
    // The base's height follows the row count only up to maxItemLength, while the scroll bar is
    // given the full count. Without a stage no scroll bar is made.
    area->child("base")->setHeight(static_cast<double>(std::min(rows_.size(), maxItemLength)) * ROW_HEIGHT);
    if (auto* stage = clip_->stage()) {
      scroll_ = std::make_unique<scrollBar>(clip_->childAs<platform::DisplayObjectContainer>("scBar"), area, *stage);
      scroll_->setupItem(500, rows_.size(), ROW_HEIGHT, 1, 5, false);
    }
  }
}

// Takes down everything buildRows() made except the mask. The task window goes first, as it was
// opened for an entry of tasks_ that toggle() replaces right afterwards, and the scroll bar goes
// before the rows it moves.
void game_strategy_list::removeRows() {
  window_.reset();
  if (scroll_) scroll_->deleteBar();
  scroll_.reset();
  for (auto& flag : newFlags_)
    if (flag) flag->removeFromParent();
  newFlags_.clear();
  for (auto& p : rowPictures_) {
    // The picture's container can be absent, hence the check; the bitmap is deleted only after the
    // container has left its row.
    if (auto box = p->container()) box->removeFromParent();
    p->deleteBmp();
  }
  rowPictures_.clear();
  Routine::deleteIcons(rowIcons_);
  for (auto& row : rows_) row->removeFromParent();
  rows_.clear();
}

void game_strategy_list::openSheet(size_t i) {
  if (i >= tasks_.size()) return;
  sound_->setSound();
  // The flag is only made transparent. It stays in newFlags_ and on its row until removeRows(), so
  // the indices hold.
  if (tasks_[i].new_flag && newFlags_[i]) newFlags_[i]->setAlpha(0);
  window_ = std::make_unique<taskWindow>(scope_, game_, *facade_, this);
  window_->openTask(game_.menuLayer(), tasks_[i]);
}

// The old rows stay on screen until the new list has arrived. A failed request leaves tasks_,
// current_ and the rows as they were.
void game_strategy_list::toggle() {
  sound_->setSound();
  auto btn = clip_->childAs<MovieClip>("updownBtn.btn");
  const bool toCurrent = btn->currentLabel() == "start";
  btn->gotoAndStop(toCurrent ? "back" : "start");
  setText(*clip_, "updownBtn.title", toCurrent ? DONE_LIST : NORMAL_LIST);
  // Set before the request goes out, so a second press cannot start a competing one. It is cleared
  // in always(), after success and failure alike; otherwise one failed request would leave the
  // toggle dead.
  switching_ = true;
  auto list = toCurrent ? facade_->getTaskObjectsToList() : facade_->getTaskObjectsUnderCurrentDifficulty();
  list.then(scope_.guard([this, toCurrent](const std::vector<TaskObject>& objects) {
        // The order matters: the old rows go first, then tasks_ and current_ change, and only then
        // are header and rows made, since both read those two fields.
        removeRows();
        tasks_ = objects;
        current_ = toCurrent;
        showHeader();
        buildRows();
      }),
            scope_.guard([this](const platform::Error& e) {
              Logger::log("game_strategy_list", 1, "the list failed: " + e.message());
              game_.loadingOut();
            }))
      .always(scope_.guard([this] { switching_ = false; }))
      .done();
}

void game_strategy_list::openRewardBox() {
  // box_ doubles as the open flag, so a repeated press does not stack a second box.
  if (box_) return;
  sound_->setSound();
  auto& lib = Library::instance();
  auto layer = game_.menuLayer();
  block_ = lib.create("blockLayer");
  block_->setName("blockLayer");
  // Added before the box, so it lies beneath the box but above what the menu layer already holds.
  layer->addChild(block_);
  box_ = lib.createAs<platform::DisplayObjectContainer>("taskItemsBox");
  box_->setName("taskItemsBox");
  // Centres the box on a 640 by 960 area: a box 600 wide lands at x = 20.
  box_->setPosition((640 - box_->width()) / 2, (960 - box_->height()) / 2);
  layer->addChild(box_);
  setText(*box_, "title", BOX_TITLE);
  setText(*box_, "btnTitle", BOX_BUTTON);
  box_->child("btn")->setVisible(true);
  box_->child("btnTitle")->setVisible(true);
  scope_.on(*box_->child("clBtn"), PointerEvent::CLICK, [this](Event&) {
    sound_->setSound();
    closeRewardBox();
  });
  scope_.on(*box_->child("btn"), PointerEvent::CLICK, [this](Event&) { askClaim(); });
  Routine::deleteIcons(boxIcons_);
  auto area = box_->childAs<platform::DisplayObjectContainer>("addArea");
  double rowHeight = 0;
  for (size_t k = 0; k < unpaid_.size(); ++k) {
    const TaskObject& t = unpaid_[k];
    auto row = lib.createAs<platform::DisplayObjectContainer>("task_list_btn");
    rowHeight = row->height();
    // Rows stack by their own measured height below an offset of 85: with a height of 80 the third
    // row (k = 2) sits at 245.
    row->setPosition(5, rowHeight * static_cast<double>(k) + 85);
    row->setMouseEnabled(false);
    row->setMouseChildren(false);
    // A difficulty of 0 counts as no level and leaves the field blank.
    row->childAs<TextField>("level")->setText(t.difficulty != 0 ? "lv." + countText(t.difficulty, Rounding::None) : "");
    row->childAs<TextField>("subject")->setText(t.title);
    if (Routine::hasIncentive(t))
      boxIcons_.push_back(Routine::setIncentiveItemIcon(t, *row->childAs<platform::DisplayObjectContainer>("icon")));
    area->addChild(row);
  }
  if (!unpaid_.empty()) {
    area->child("base")->setHeight(static_cast<double>(std::min(unpaid_.size(), maxItemLength)) * rowHeight);
    if (auto* stage = clip_->stage()) {
      boxScroll_ = std::make_unique<scrollBar>(box_->childAs<platform::DisplayObjectContainer>("scBar"), area, *stage);
      boxScroll_->setupItem(600, unpaid_.size(), rowHeight, 1, 5, true);
    }
  }
}

// Every part is checked before use, so this also runs harmlessly when the box was never opened, as
// happens from closeContents().
void game_strategy_list::closeRewardBox() {
  if (boxScroll_) boxScroll_->deleteBar();
  boxScroll_.reset();
  Routine::deleteIcons(boxIcons_);
  if (box_) box_->removeFromParent();
  if (block_) block_->removeFromParent();
  box_.reset();
  block_.reset();
}

void game_strategy_list::askClaim() {
  sound_->setSound();
  auto options = std::make_shared<DialogOptions>();
  options->action = scope_.guard([this](const std::vector<DialogArg>&) { claim(); });
  comment_->commentWindow(CLAIM_QUESTION, true, options);
}

// The box and unpaid_ change only on success. After a failure both stay as they are, and the retry
// calls claim() directly without asking the question again.
void game_strategy_list::claim() {
  processor_->markTasksAsPaidThenAcquireItemsOrCards()
      .then(scope_.guard([this](const TaskProcessor::Claimed&) {
        sound_->setSound();
        closeRewardBox();
        // Emptying the list is what disables the claim button: its handler stays attached but
        // tests unpaid_ at each press.
        unpaid_.clear();
        clip_->childAs<MovieClip>("allItemsBtn")->gotoAndStop("out");
      }),
            scope_.guard([this](const platform::Error& e) {
              Logger::log("game_strategy_list", 1, "the claim failed: " + e.message());
              game_.loadingOut(scope_.guard([this] { claim(); }));
            }))
      .done();
}

void game_strategy_list::askBack() {
  sound_->setSound();
  auto options = std::make_shared<DialogOptions>();
  options->action = scope_.guard([this](const std::vector<DialogArg>&) {
    // The shell is taken into a local reference first, so the second call does not have to read a
    // member of this page after the page change.
    auto& game = game_;
    game.autoPageChange(Pages::game_basecamp);
    game.inUnderMenuWithSoundReset();
  });
  comment_->commentWindow(BACK_QUESTION, true, options);
}

// Also runs when loading has not finished: window, help, mask and background are each checked, as
// they may not exist yet.
void game_strategy_list::closeContents() {
  Routine::deleteIcons(rowIcons_);
  if (window_) {
    // Both calls need the window object, so they come before the reset.
    window_->clearRemove();
    window_->taskLevelRemove();
  }
  window_.reset();
  removeRows();
  closeRewardBox();
  if (help_) help_->removeFromParent();
  help_.reset();
  if (listMask_) {
    // The area lets go of the mask before the shape leaves the page, so it does not keep a mask
    // that is no longer displayed.
    clip_->childAs<platform::DisplayObjectContainer>("addArea")->setMask(nullptr);
    listMask_->removeFromParent();
  }
  listMask_.reset();
  if (background_) background_->removeFromParent();
  background_.reset();
  if (comment_) comment_->closeCommentWindow();
  ready_ = false;
}

}  // namespace qwd
