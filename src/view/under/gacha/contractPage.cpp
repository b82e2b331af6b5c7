/*
 * Runs a contract page from opening to the hand-over of the drawn cards. `openContents` leaves
 * both buttons blocked until `ready` is called, and `setButtons` then arms them from `n_`, the
 * number of draws the balance allows. A press goes through `ask`, which stores the count in
 * `pending_`, to `drawConfirmed`, which checks it against the balance again. From there `drawn`
 * leads to the movie page, while the failure paths set the buttons anew.
 */
#include "view/under/gacha/contractPage.h"

#include "connector/Logger.h"
#include "models/dataController.h"
#include "models/dynamics/Me.h"
#include "platform/core/Error.h"
#include "platform/display/Event.h"
#include "platform/display/Library.h"
#include "platform/display/TextField.h"
#include "platform/tween/TweenVars.h"
#include "utils/DialogOptions.h"
#include "utils/commentUtil.h"
#include "utils/countText.h"
#include "utils/mouseOverOut.h"
#include "utils/soundUtil.h"
#include "view/up/PageWiring.h"

namespace qwd {

using platform::Event;
using platform::MovieClip;
using platform::PointerEvent;

contractPage::contractPage(Clip clip, dataController* facade, PageShell& game, contractTerms::Kind kind)
    : PageController(std::move(clip), facade, game), terms_(contractTerms::of(kind)),
      sound_(std::make_unique<soundUtil>()) {}

contractPage::~contractPage() = default;

std::shared_ptr<platform::DisplayObjectContainer> contractPage::dialogLayer() { return clip_; }

commentUtil& contractPage::dialogs() {
  // Built on first use, not in the constructor: `dialogLayer` is virtual, and a derived page's
  // override is not reached while the base is being constructed.
  if (!comment_) comment_ = std::make_unique<commentUtil>(dialogLayer(), &game_);
  return *comment_;
}

void contractPage::setText(const std::string& path, const std::string& text, bool html) {
  PageWiring::label(*clip_, path, text, html);
}

void contractPage::openContents() {
  setLabels();
  setText("prevBtn.btnText", PREV);
  // Labels lie over the buttons and let presses through.
  for (const auto& child : clip_->children())
    if (std::dynamic_pointer_cast<platform::TextField>(child)) child->setMouseEnabled(false);
  PageWiring::button(scope_, *clip_, "prevBtn", scope_.guard([this] { game_.autoPageChange(Pages::my_gacha, Transition::right); }));
  bindButtons();
  disarm();
  // Nothing is offered until the page is ready.
  for (const char* name : {"btn0", "btn1"}) clip_->childAs<MovieClip>(name)->gotoAndStop("block");
  showBalance();
  // Must come before `prepare`, whose default calls `ready` at once, and `setButtons` reads `n_`
  // there.
  n_ = terms_.repeatCount(terms_.balance());
  prepare();
}

void contractPage::showBalance() { setText(balanceField(), countText(terms_.balance(), Rounding::Trunc)); }

void contractPage::ready() {
  ready_ = true;
  slidePanelIn();
  setButtons();
  onReady();
}

void contractPage::slidePanelIn() {
  if (!panel_) {
    panel_ = platform::Library::instance().createAs<MovieClip>("detailCommentMc");
    panel_->setName("detailCommentMc");
    panel_->gotoAndStop("left");
    panel_->setMouseEnabled(false);
    panel_->setMouseChildren(false);
    clip_->addChild(panel_);
  }
  // Set on each call, so the slide always runs from 960 up to 660.
  panel_->setY(PANEL_START_Y);
  scope_.tween(*panel_, platform::TweenVars().to("y", PANEL_Y).time(1).transition("easeOutQuint"));
}

void contractPage::setButtons() {
  setText("consumption0", terms_.consumptionSingle(n_));
  setText("consumption1", terms_.consumptionRepeated(n_));
  // A repeated draw needs at least two: with `n_` 0 both buttons are blocked, with 1 only the
  // single one is armed and the field shows 0, with 5 both are armed and it shows 5.
  setText("num", std::to_string(n_ >= 2 ? n_ : 0));
  if (panel_) panel_->childAs<platform::TextField>("comment")->setHtmlText(terms_.panelText(n_));
  arm(n_ >= 1, n_ >= 2);
}

void contractPage::bindButtons() {
  // `armed` is a reference to the member flag, so the handlers see each later change. Captured by
  // value it would stay at what it was when bound, and the buttons would not follow `arm` and
  // `disarm`.
  auto bind = [this](const char* name, const bool& armed, auto onPress) {
    auto btn = clip_->childAs<MovieClip>(name);
    scope_.on(*btn, PointerEvent::MOUSE_DOWN, [&armed, onPress](Event&) {
      if (armed) onPress();
    });
    // Hover frames only while armed: a blocked button keeps "block".
    scope_.on(*btn, PointerEvent::ROLL_OVER, [&armed](Event& e) {
      if (armed) mouseOverOut().MouseOver(e);
    });
    scope_.on(*btn, PointerEvent::ROLL_OUT, [&armed](Event& e) {
      if (armed) mouseOverOut().MouseOut(e);
    });
  };
  bind("btn0", singleArmed_, [this] { ask(1); });
  // `n_` is read at the press, so a count refreshed after opening is the one asked about.
  bind("btn1", repeatedArmed_, [this] { ask(n_); });
}

void contractPage::arm(bool single, bool repeated) {
  clip_->childAs<MovieClip>("btn0")->gotoAndStop(single ? "out" : "block");
  clip_->childAs<MovieClip>("btn1")->gotoAndStop(repeated ? "out" : "block");
  singleArmed_ = single;
  repeatedArmed_ = repeated;
}

// Only the flags fall and the frames stay as they are; going through `setButtons` brings flags and
// frames back into step.
void contractPage::disarm() { singleArmed_ = repeatedArmed_ = false; }

void contractPage::ask(int k) {
  if (drawing_) return;
  sound_->setSound();
  // Kept in a member because both the dialog's OK and the retry after a failed draw read it.
  pending_ = k;
  auto options = std::make_shared<DialogOptions>();
  options->action = scope_.guard([this](const std::vector<DialogArg>&) { drawConfirmed(); });
  dialogs().commentWindow(terms_.question(k), true, options);
}

void contractPage::drawConfirmed() {
  const int k = pending_;
  const int now = terms_.repeatCount(terms_.balance());
  // With 5 asked and only 3 affordable now, the page changes to 3 and refuses; it does not quietly
  // draw 3. An equal count passes.
  if (k > now) {
    // The balance fell since opening: the page shows the count of now.
    n_ = now;
    showBalance();
    setButtons();
    failed(terms_.kind == contractTerms::Kind::Special ? Me::NOT_ENOUGH_CREDITS : Me::NOT_ENOUGH_CRYSTALS);
    return;
  }
  const std::string lot = lotSID();
  // Tested before `disarm`, so this refusal leaves the buttons armed.
  if (lot.empty()) {
    failed(noLotMessage());
    return;
  }
  disarm();
  drawing_ = true;
  platform::Promise<std::vector<CardObject>> draw;
  try {
    draw = callDraw(k, lot);
  } catch (const platform::Error& e) {
    drawing_ = false;
    setButtons();
    failed(e.message());
    return;
  }
  draw.then(scope_.guard([this, k](const std::vector<CardObject>& cards) { drawn(cards, k); }),
            scope_.guard([this](const platform::Error& e) {
              Logger::log("contractPage", 1, "the draw failed: " + e.message());
              drawing_ = false;
              showBalance();
              setButtons();
              // The same draw again: the facade sends the cards it drew for
              // it, so that a draw the server took whose reply was lost is
              // answered as the first time and never paid twice.
              game_.loadingOut(scope_.guard([this] { drawConfirmed(); }));
            }))
      .done();
}

platform::Promise<std::vector<CardObject>> contractPage::callDraw(int k, const std::string& lot) {
  switch (terms_.kind) {
    case contractTerms::Kind::Special:
      return facade_->playPremiumGacha(k, lot);
    case contractTerms::Kind::Area:
      return facade_->playAreaGacha(k, lot);
    case contractTerms::Kind::Normal:
      // Leaves the switch for the return below, so every path yields a promise.
      break;
  }
  return facade_->playFreeGacha(k, lot);
}

void contractPage::drawn(const std::vector<CardObject>& cards, int k) {
  drawing_ = false;
  drawResultParams params;
  params.mode = std::string(terms_.mode);
  params.timesToPlay = k;
  // Offered for a single draw only, and judged by the balance as it stands after the draw.
  params.replay = k == 1 && terms_.covers(terms_.balance());
  params.gachaDataArray = cards;
  // Runs after the shared fields are set, so a contract can add to them or replace them, and
  // before `handOn` passes the whole on.
  fillParams(params);
  params.handOn();
  game_.outUpMenu();
  game_.outUnderMenuWidthSound();
  game_.autoPageChange(terms_.moviePage, Transition::left);
}

void contractPage::failed(const std::string& message) {
  auto options = std::make_shared<DialogOptions>();
  dialogs().commentWindow(message, false, options);
}

void contractPage::closeContents() {
  disarm();
  // Tests the member instead of calling `dialogs`, which would create a dialog helper just to
  // close it.
  if (comment_) comment_->closeCommentWindow();
  if (panel_) panel_->removeFromParent();
  // Dropped so that `slidePanelIn` builds and adds a new panel at the next opening.
  panel_.reset();
  ready_ = false;
  drawing_ = false;
}

}  // namespace qwd
