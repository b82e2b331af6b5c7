/*
 * Turns debugMenuArray into a list of rows and a press on a row into one action call whose result
 * ends in a dialog. The constructor gives addList to paging_, which has it build the rows; each
 * button keeps its entry index and passes it to press. press relies on rows_ having the same index
 * as the menu entries. It calls the action, and report either shows the result at once or holds
 * running_ until the requests settle. scope_ guards the buttons and request handlers, while slide_
 * carries just the panel's movement.
 */
#include "view/up/debug_page.h"

#include <algorithm>

#include "connector/Logger.h"
#include "models/ModelManager.h"
#include "models/dataController.h"
#include "platform/display/Event.h"
#include "platform/display/HtmlText.h"
#include "platform/display/Library.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenVars.h"
#include "utils/commentUtil.h"
#include "utils/pagedList.h"
#include "utils/scrollBar.h"
#include "utils/soundUtil.h"
#include "view/under/game/EventProcessor.h"
#include "view/up/PageWiring.h"
#include "view/up/debugMenuArray.h"

namespace qwd {

namespace {

constexpr std::string_view kOverOut[] = {"over", "out"};
// A dotted name is a path: base is a child of addArea, and addList reads its y as the top of the
// list.
constexpr ChildUse kPanel[] = {{"slideBtn", ChildKind::Clip, kOverOut},
                               {"prevBtn", ChildKind::Clip, kOverOut},
                               {"addArea", ChildKind::Container},
                               {"addArea.base", ChildKind::Any},
                               {"scBar", ChildKind::Container},
                               {"nextP", ChildKind::Any},
                               {"prevP", ChildKind::Any}};
constexpr ChildUse kInputRow[] = {
    {"name_id", ChildKind::Text}, {"subject", ChildKind::Text}, {"btn0", ChildKind::Clip, kOverOut}};
constexpr ChildUse kButtonRow[] = {{"name_id", ChildKind::Text}, {"btn0", ChildKind::Clip, kOverOut}};
constexpr ChildUse kTitleRow[] = {{"name_id", ChildKind::Text}};
// Every symbol that rowSymbol can return is declared here, so a new row kind needs a change in
// both places.
constexpr SymbolUse kUses[] = {{"debugPage", kPanel},
                               {"debug_list_btn2", kInputRow},
                               {"debug_list_btn3", kButtonRow},
                               {"debug_list_btn4", kTitleRow},
                               {"debug_list_btn5", kButtonRow}};

// An unknown type falls through to the heading symbol, which declares no btn0. An entry drawn as a
// heading must therefore have a null func, because addList wires btn0 wherever func is set.
const char* rowSymbol(const std::string& type) {
  if (type == debugMenuEntry::INPUT) return "debug_list_btn2";
  if (type == debugMenuEntry::NORMAL) return "debug_list_btn3";
  if (type == debugMenuEntry::NORMAL_LIST) return "debug_list_btn5";
  return "debug_list_btn4";
}

}  // namespace

std::span<const SymbolUse> debug_page::symbolUses() { return kUses; }

// The facade argument is ignored; eventFinisher reads dataController::instance when it is called.
// clip_ is declared before dialog_, so it is already set when the dialog is built from it.
debug_page::debug_page(std::shared_ptr<platform::MovieClip> clip, dataController*, PageShell& game)
    : clip_(std::move(clip)),
      game_(game),
      dialog_(std::make_unique<commentUtil>(clip_, &game)),
      sound_(std::make_unique<soundUtil>()),
      actions_(*this) {
  // Starting left of SHOWN makes the first slideDebug call slide the panel in.
  clip_->setX(RETRACTED);
  PageWiring::button(scope_, *clip_, "slideBtn", [this] { slideDebug(); });
  PageWiring::button(scope_, *clip_, "prevBtn", [this] { slideDebug(); });

  const size_t count = debugMenuArray().size();
  paging_ = std::make_unique<pagedList>(
      scope_, clip_, maxItemLength, MARKERS_Y, [this](size_t start, size_t end) { addList(start, end); }, nullptr);
  // load comes after the assignment because addList uses paging_ at its end and would otherwise
  // meet a null pointer.
  paging_->load(count);
}

// The stage listener and both scopes end before the scroller is taken down, so no callback can
// touch it afterwards. scroll_ is still null if the clip never reached a stage.
debug_page::~debug_page() {
  stageWait_.reset();
  slide_.end();
  scope_.end();
  if (scroll_) scroll_->deleteBar();
}

// Stacks rows downwards from base's y and then stretches base to their total height. With base at
// y 0 and three rows 50 high, the rows lie at 0, 50 and 100 and base becomes 150 high.
void debug_page::addList(size_t start, size_t end) {
  const auto& entries = debugMenuArray();
  auto area = clip_->childAs<platform::DisplayObjectContainer>("addArea");
  auto base = area->child("base");
  auto& library = platform::Library::instance();
  double y = base->y();
  double rowHeight = 0;
  std::vector<std::shared_ptr<platform::DisplayObject>> sliding;
  for (size_t i = start; i < end && i < entries.size(); ++i) {
    const debugMenuEntry& entry = entries[i];
    auto row = library.createAs<platform::DisplayObjectContainer>(rowSymbol(entry.type));
    row->setName("row" + std::to_string(i));
    row->setPosition(pagedList::ROW_START_X, y);
    // The last row's height is what remains after the loop, and the scroller takes it as the
    // height of all rows.
    rowHeight = row->height();
    y += rowHeight;
    PageWiring::label(*row, "name_id", entry.name_id, true);
    if (entry.type == debugMenuEntry::INPUT) {
      auto field = row->childAs<platform::TextField>("subject");
      field->setType(platform::TextField::Type::Input);
      field->setText(entry.subject);
    }
    if (entry.func) {
      if (!entry.params.empty()) row->child("btn0")->setProp("params", entry.params.front());
      // The button captures the index, not the entry or row, and press checks it again against the
      // menu.
      PageWiring::button(scope_, *row, "btn0", [this, i] { press(i); });
    }
    area->addChild(row);
    rows_.push_back(row);
    sliding.push_back(row);
  }
  // An empty range would give height 0; the minimum of 1 prevents that.
  base->setHeight(std::max(1.0, y - base->y()));

  // The rows show only in the list's view.
  mask_ = std::make_shared<platform::Shape>();
  // The window runs from y 120 to 670 in the clip's coordinates, which leaves the markers at 690
  // below it. The mask is a child of clip_, not of the area, so it stays still while the rows
  // scroll.
  mask_->graphics().beginFill(0xFFFFFF);
  mask_->graphics().drawRect(0, VIEW_TOP, 640, VIEW_HEIGHT);
  clip_->addChild(mask_);
  area->setMask(mask_);

  // The scroller follows the stage's pointer: it is set up once the panel
  // stands on the stage.
  const size_t rows = rows_.size();
  // This may run long after addList has returned, so it captures copies of the row count and
  // height.
  auto setUp = [this, area, rows, rowHeight](platform::Stage& stage) {
    scroll_ = std::make_unique<scrollBar>(clip_->childAs<platform::DisplayObjectContainer>("scBar"), area, stage);
    scroll_->setupItem(VIEW_HEIGHT, rows, rowHeight, 1, EXTRA_HEIGHT, true);
  };
  if (auto* stage = clip_->stage()) {
    setUp(*stage);
  } else {
    stageWait_ = clip_->addEventListener(platform::Event::ADDED_TO_STAGE, [this, setUp](platform::Event&) {
      // The event can come again if the clip is taken off the stage and put back; the scroll_ test
      // keeps a second scroller from being made.
      if (scroll_ || !clip_->stage()) return;
      setUp(*clip_->stage());
    });
  }
  paging_->stagger(std::move(sliding));
}

void debug_page::slideDebug() {
  sound_->setSound();
  // The choice depends on the current x, even in mid-slide: a press at x -300 heads for 0
  // whichever way the panel was moving. From HIDDEN it also slides in.
  slideTo(clip_->x() < SHOWN ? SHOWN : RETRACTED);
}

void debug_page::slideTo(double x) {
  // Without this, an unfinished slide and the new one would both drive x.
  platform::removeTweens(*clip_);
  slide_.tween(*clip_, platform::TweenVars().to("x", x).time(SLIDE_SECONDS).transition("linear"));
}

void debug_page::hidePanel() { slideTo(HIDDEN); }

// finishers_ owns the processor, and the returned reference holds until the next accepted press
// clears the list. Growth of the vector moves the pointers, not the processors. The cast gives
// null when the shell does not implement ChapterDownloadUi.
EventProcessor& debug_page::eventFinisher() {
  return *finishers_.emplace_back(std::make_unique<EventProcessor>(
      scope_, clip_, dataController::instance, game_, *dialog_, clip_, "city", EventProcessor::Handlers{}, true,
      dynamic_cast<ChapterDownloadUi*>(&game_)));
}

// Ignores an index out of range, a heading, and any press while requests are running.
void debug_page::press(size_t index) {
  const auto& entries = debugMenuArray();
  if (index >= entries.size() || !entries[index].func || running_) return;
  const debugMenuEntry& entry = entries[index];
  std::string input;
  if (entry.type == debugMenuEntry::INPUT && index < rows_.size())
    input = rows_[index]->childAs<platform::TextField>("subject")->text();
  const std::string param = entry.params.empty() ? std::string() : entry.params.front();
  sound_->setSound();
  // The story-event players of the last action have finished.
  finishers_.clear();
  debugOutcome outcome;
  try {
    // An action that throws platform::Error is reported like a refused check. The message is
    // escaped because the dialog text carries HTML such as the line break before it.
    outcome = (actions_.*entry.func)(input, param);
  } catch (const platform::Error& e) {
    outcome = debugOutcome::refused(std::string(FAILED) + "<br>" + platform::HtmlText::escape(e.message()));
  }
  report(outcome);
}

void debug_page::report(const debugOutcome& outcome) {
  switch (outcome.kind) {
    case debugOutcome::Kind::Hidden:
      return;
    case debugOutcome::Kind::Refused:
      show(outcome.message);
      return;
    case debugOutcome::Kind::Done:
      show(SUCCEEDED);
      return;
    // Of the four kinds, this one alone goes on to wait for requests.
    case debugOutcome::Kind::Sent:
      break;
  }
  // Set before the handlers are attached, so that a handler, whenever it runs, has the last word
  // and leaves running_ false.
  running_ = true;
  outcome.requests.then(scope_.guard([this] {
                          running_ = false;
                          show(SUCCEEDED);
                        }),
                        scope_.guard([this](const platform::Error& e) {
                          running_ = false;
                          // The log gets the plain message, the dialog the escaped one.
                          Logger::log("debug_page", 1, "a developer action failed: " + e.message());
                          show(std::string(FAILED) + "<br>" + platform::HtmlText::escape(e.message()));
                        }))
      .done();
}

void debug_page::show(const std::string& text) { dialog_->commentWindow(text, false, std::make_shared<DialogOptions>()); }

}  // namespace qwd
