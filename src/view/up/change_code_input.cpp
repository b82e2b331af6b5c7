/*
 * Runs the device transfer as a chain in which a tap or a reply starts the next step. `transfer`
 * checks the inputs and looks the account up, `showAccount` and `showConfirm` put up the panels,
 * `move` sends the request, `keepMoved` stores the new id and `signIn` logs in with it. `entry_`
 * carries the checked inputs from `transfer` to `move`. Replies are guarded by the page's
 * `scope_`, while the panels' buttons belong to `panelScope_`, which ends when the panels close.
 */
#include "view/up/change_code_input.h"

#include <algorithm>

#include "models/dynamics/User.h"
#include "models/io/DeviceStorageFailure.h"
#include "models/io/StoredCredentials.h"
#include "platform/core/Log.h"
#include "platform/core/Error.h"
#include "platform/display/Library.h"
#include "utils/DialogOptions.h"
#include "utils/commentUtil.h"
#include "utils/countText.h"
#include "view/up/MeAccounts.h"
#include "view/up/PageWiring.h"
#include "models/dataController.h"

namespace qwd {

namespace {
constexpr std::string_view kButtonLabels[] = {"over", "out"};
// The paths in these tables are the ones the code below looks up; renaming a child means changing
// both places.
constexpr ChildUse kPageChildren[] = {{"id", ChildKind::Text},
                                      {"cid", ChildKind::Text},
                                      {"btn0", ChildKind::Clip, kButtonLabels},
                                      {"prevBtn", ChildKind::Clip, kButtonLabels},
                                      {"prevBtn.btnText", ChildKind::Text}};
constexpr ChildUse kOrderChildren[] = {{"id", ChildKind::Text}, {"cid", ChildKind::Text}, {"lv", ChildKind::Text},
                                       {"btn0"},                {"btn1"}};
constexpr ChildUse kConfirmChildren[] = {{"btn0"}, {"btn1"}};
constexpr SymbolUse kUses[] = {{"changeCodeInput", kPageChildren},
                               {"changeCodeInputOrder", kOrderChildren},
                               {"changeCodeInputOrderConfirm", kConfirmChildren}};
}  // namespace

std::span<const SymbolUse> change_code_input::symbolUses() { return kUses; }

bool change_code_input::plainAccountId(const std::string& id) {
  // `all_of` is true for an empty string, so emptiness needs its own test. "user-12" passes; "a b"
  // and an id of 65 characters do not.
  return !id.empty() && id.size() <= 64 && std::all_of(id.begin(), id.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
  });
}

change_code_input::change_code_input(Clip clip, dataController* facade, PageShell& game)
    : PageController(std::move(clip), facade, game) {
  PageWiring::label(*clip_, "prevBtn.btnText", BACK_TEXT);
}

// Defined here, where `commentUtil` is a complete type: the header only declares it, and the
// `unique_ptr` must be able to delete it.
change_code_input::~change_code_input() = default;

void change_code_input::openContents() {
  // Made for each opening and dropped by `closeContents`; `say` and `keepMoved` use it without a
  // test.
  comment_ = std::make_unique<commentUtil>(clip_, &game_);
  PageWiring::button(scope_, *clip_, "prevBtn", [this] { game_.autoPageChange(Pages::regist_page, Transition::right); });
  PageWiring::button(scope_, *clip_, "btn0", [this] { transfer(); });
}

void change_code_input::closeContents() {
  if (comment_) comment_->closeCommentWindow();
  comment_.reset();
  closePanels();
}

void change_code_input::say(const char* text) { comment_->commentWindow(text, false, std::make_shared<DialogOptions>()); }

void change_code_input::transfer() {
  entry_ = TransferEntry::parse(PageWiring::typed(*clip_, "id"), PageWiring::typed(*clip_, "cid"));
  if (!entry_) {
    say(MALFORMED);
    return;
  }
  // `parse` let through exactly nine digits, so `stod` cannot throw and the double holds the
  // number exactly. Leading zeros drop out: "000000012" becomes 12.
  User::loadOneByUserNumber(std::stod(entry_->userNumber))
      .then(scope_.guard([this](const std::shared_ptr<User>& user) {
              // No account has that number: the same answer as for a wrong number.
              if (!user) say(MALFORMED);
              else showAccount(user->nickName(), user->level());
            }),
            scope_.guard([this](const platform::Error&) { game_.loadingOut(); }));
}

std::shared_ptr<platform::MovieClip> change_code_input::addPanel(const char* symbol) {
  auto panel = platform::Library::instance().createAs<platform::MovieClip>(symbol);
  panel->setName(symbol);
  // Half the size is taken off each way: a panel 500 wide and 300 high goes to x = 320 - 250 = 70
  // and y = 480 - 150 = 330.
  panel->setX(320 - panel->width() / 2);
  panel->setY(480 - panel->height() / 2);
  clip_->addChild(panel);
  // `closePanels` ends this scope, so the next order panel begins it again; the confirmation finds
  // it running and shares it.
  if (panelScope_.ended()) panelScope_.begin();
  return panel;
}

void change_code_input::showAccount(const std::string& nickName, double level) {
  closePanels();
  order_ = addPanel("changeCodeInputOrder");
  PageWiring::label(*order_, "id", entry_->userNumber);
  PageWiring::label(*order_, "cid", nickName);
  PageWiring::label(*order_, "lv", countText(level, Rounding::Trunc));
  PageWiring::button(panelScope_, *order_, "btn0", [this] { showConfirm(); });
  PageWiring::button(panelScope_, *order_, "btn1", [this] { closePanels(); });
}

void change_code_input::showConfirm() {
  // A second tap on the go-on button adds no second confirmation.
  if (confirm_) return;
  confirm_ = addPanel("changeCodeInputOrderConfirm");
  PageWiring::button(panelScope_, *confirm_, "btn0", [this] { move(); });
  PageWiring::button(panelScope_, *confirm_, "btn1", [this] { closePanels(); });
}

void change_code_input::move() {
  if (!entry_) return;
  User::moveUserData(entry_->userNumber, entry_->codeDigits)
      .then(scope_.guard([this](const platform::Value& reply) {
              // Closed before the reply is read, so the page is left with no panel and empty
              // inputs whatever the id turns out to be.
              closePanels();
              const std::string moved = reply["username"].textOr("");
              if (moved.empty()) return;
              // Tested before `keepMoved`, which hands the id on for storing as it is.
              if (!plainAccountId(moved)) {
                say(REFUSED);
                return;
              }
              keepMoved(moved);
            }),
            scope_.guard([this](const platform::Error&) { say(REFUSED); }));
}

void change_code_input::keepMoved(const std::string& moved) {
  try {
    StoredCredentials::keepMovedAccount(moved);
  } catch (const platform::Error& failure) {
    // The account stored before is still there and signs in; the move is
    // done on the server, so the tap writes its id again rather than asking
    // for the move once more.
    platform::logLine("change_code_input : the moved account cannot be kept: " +
                      platform::printableText(failure.message()));
    auto options = std::make_shared<DialogOptions>();
    // `moved` is captured by value, because the reply it came from is gone by the time the notice
    // is tapped.
    options->action = scope_.guard([this, moved](const std::vector<DialogArg>&) { keepMoved(moved); });
    // A failure that has no notice of its own shows the credentials notice.
    comment_->commentWindow(DeviceStorageFailure::noticeOf(failure).value_or(DeviceStorageFailure::CREDENTIALS_NOTICE),
                            false, options);
    return;
  }
  signIn();
}

void change_code_input::signIn() {
  // The first callback is not bound to `scope_`, so it captures the facade and not `this`: the
  // page may be gone when the login answers.
  MeAccounts().login()
      .then([facade = facade_](const platform::Value& record) {
        // A throw here rejects the promise, so these cases and a failed login end in the same
        // `loadingOut` call, which is given `signIn` to run again.
        if (!facade) throw platform::Error("the sign-in has no facade");
        if (!record.isRecord()) throw platform::Error("the user record is no record");
        return facade->onLogin(record.asRecord());
      })
      .then(scope_.guard([this](bool) { game_.autoPageChange(Pages::logo_page); }),
            scope_.guard([this](const platform::Error&) { game_.loadingOut(scope_.guard([this] { signIn(); })); }));
}

void change_code_input::closePanels() {
  // With no panel up this returns before the inputs are emptied, so closing the page alone leaves
  // the typed text.
  if (!order_ && !confirm_) return;
  PageWiring::clear(*clip_, "id");
  PageWiring::clear(*clip_, "cid");
  for (auto* panel : {&confirm_, &order_}) {
    if (*panel) (*panel)->removeFromParent();
    panel->reset();
  }
  panelScope_.end();
  entry_.reset();
}

}  // namespace qwd
