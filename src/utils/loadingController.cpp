/*
 * Puts a waiting indicator on a caller's layer, with a blocker under it where one is asked for,
 * and takes both away again. The public openers go through show(), which records the clip, the
 * blocker and the layer; the two spinners then start a per-frame turn, while the two gauges record
 * their kind in gaugeType. The static update functions reach the current controller through
 * `instance` and use that kind to choose which child to resize. The retry dialog is separate from
 * the indicator and is not removed with it.
 */
#include "utils/loadingController.h"

#include <cmath>

#include "platform/core/Error.h"
#include "platform/display/Event.h"
#include "platform/display/Library.h"
#include "platform/display/TextField.h"
#include "utils/commentUtil.h"
#include "utils/countText.h"

namespace qwd {

using platform::DisplayObject;
using platform::DisplayObjectContainer;
using platform::MovieClip;
using platform::TextField;

// A plain pointer that owns nothing; the constructor sets it and the destructor clears it.
loadingController* loadingController::instance = nullptr;
std::string loadingController::gaugeType;

namespace {
constexpr double kCentreX = 320;
constexpr double kCentreY = 480;
constexpr double kLayoutWidth = 640;
constexpr double kLayoutHeight = 960;
}  // namespace

loadingController::loadingController() { instance = this; }

loadingController::~loadingController() {
  deleteLoadingStage();
  // A controller constructed later may have taken over `instance`, and it must stay reachable when
  // an older one goes.
  if (instance == this) instance = nullptr;
}

void loadingController::show(const std::shared_ptr<DisplayObjectContainer>& holder, const char* blockerSymbol,
                             double blockerWidth, double blockerHeight, const char* symbol, double x, double y) {
  if (!holder) throw platform::Error("loadingController: no layer to show the indicator on");
  auto& library = platform::Library::instance();
  auto clip = library.createAs<MovieClip>(symbol);
  if (blockerSymbol) {
    auto blocker = library.create(blockerSymbol);
    blocker->setWidth(blockerWidth);
    blocker->setHeight(blockerHeight);
    // Added before the indicator, so the blocker lies beneath it.
    holder->addChild(blocker);
    btnD = blocker;
  }
  clip->setPosition(x, y);
  holder->addChild(clip);
  lmc = clip;
  // Held weakly, so the controller does not prolong the layer's life; users of `target` must lock
  // it and cope with null.
  target = holder;
}

void loadingController::startTurning() {
  auto holder = target.lock();
  if (!holder) return;
  // The frame callback sits on the holder and reaches the indicator weakly,
  // so it cannot keep a removed indicator alive.
  std::weak_ptr<MovieClip> weak = lmc;
  // Keeping the subscription in `turning_` lets deleteLoadingStage() end the turning even though
  // the listener sits on the holder.
  turning_ = holder->addEventListener(platform::Event::ENTER_FRAME, [weak](platform::Event&) {
    auto clip = weak.lock();
    if (!clip) return;
    if (auto param = clip->findChild("param")) param->setRotation(param->rotation() + TURN_DEGREES);
  });
}

void loadingController::loadingControllerMc(const std::shared_ptr<DisplayObjectContainer>& layer) {
  show(layer, "blockLayer2", kLayoutWidth, kLayoutHeight, "loadingMc", kCentreX, kCentreY);
  lmc->childAs<TextField>("title")->setText(TITLE);
  lmc->childAs<TextField>("ex")->setText(EX);
  startTurning();
}

void loadingController::sordLoader(const std::shared_ptr<DisplayObjectContainer>& clip) {
  // Checked here as well as in show(), because the clip's size is read while the arguments for
  // show() are being built.
  if (!clip) throw platform::Error("loadingController: no clip for the start-up gauge");
  show(clip, "blockLayer2", clip->width(), clip->height(), "sordLoadMc", kCentreX, kCentreY);
  // Set only after show() has succeeded; if it throws, the previous kind stays.
  gaugeType = TYPE_SWORD;
}

void loadingController::barLoader(const std::shared_ptr<DisplayObjectContainer>& layer) {
  show(layer, "blockLayer", kLayoutWidth, kLayoutHeight, "updateMc", kCentreX, kCentreY);
  gaugeType = TYPE_BAR;
}

void loadingController::loadingControllerMini(const std::shared_ptr<DisplayObjectContainer>& clip, double x,
                                              double y) {
  // No blocker is made, so the two zero sizes go unused. gaugeType is left alone too.
  show(clip, nullptr, 0, 0, MINI_SYMBOL, x, y);
  startTurning();
}

// Resetting both pointers makes a second call harmless, which matters as the destructor calls this
// too. `target` and gaugeType stay set, so updateStatus() can still reach the layer after the
// indicator is gone, while update() stops at the null `lmc`.
void loadingController::deleteLoadingStage() {
  turning_.reset();
  if (lmc) lmc->removeFromParent();
  if (btnD) btnD->removeFromParent();
  lmc.reset();
  btnD.reset();
}

void loadingController::connectOut(const std::shared_ptr<DisplayObjectContainer>& layer, GameShell* game,
                                   std::function<void()> retry) {
  comment_util = std::make_shared<commentUtil>(layer, game);
  auto options = std::make_shared<DialogOptions>();
  options->change = false;
  options->cover = true;
  options->height = -100;
  // An empty function must not be wrapped, since calling it would throw std::bad_function_call;
  // without a retry the dialog gets no action.
  if (retry) {
    options->action = [retry = std::move(retry)](const std::vector<DialogArg>&) { retry(); };
    comment_util->commentWindow(RETRY_TEXT, false, options);
  } else {
    comment_util->commentWindow(ERROR_TEXT, false, options);
  }
}

// With 62.5 percent the sword gauge becomes 203.125 high, or the bar gauge 250 wide with the text
// "62/100". Progress reported before a gauge is opened or after it is removed is dropped.
void loadingController::update(double percent) {
  if (gaugeType.empty() || !instance || !instance->lmc) return;
  auto& shown = *instance->lmc;
  if (gaugeType == TYPE_SWORD) {
    if (auto bar = shown.findChild("bar")) bar->setHeight(percent / 100 * SWORD_HEIGHT);
  } else if (gaugeType == TYPE_BAR) {
    if (auto bar = shown.findChild("updateBar.bar")) bar->setWidth(percent / 100 * BAR_WIDTH);
    if (auto text = std::dynamic_pointer_cast<TextField>(shown.findChild("percent")))
      text->setText(countText(percent, Rounding::Floor) + "/100");
  }
}

void loadingController::updateStatus(const std::string& text) {
  if (!instance) return;
  auto holder = instance->target.lock();
  if (!holder) return;
  // The cast gives null both for a missing child and for one that is not a text field, so one test
  // covers both.
  if (auto status = std::dynamic_pointer_cast<TextField>(holder->findChild("status"))) status->setText(text);
}

}  // namespace qwd
