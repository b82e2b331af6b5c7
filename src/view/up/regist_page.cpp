/*
 * Takes a typed nickname through a length test on the device, then registration on the player
 * object, then a recount of unread mail, and finally moves to the next page. The dialog helper
 * lives for one visit and serves both the name check and the terms button. Answers that arrive
 * later are bound to the visit's scope, so they act on the page only while it is open.
 */
#include "view/up/regist_page.h"

#include "models/dataController.h"
#include "models/ErrorNotifier.h"
#include "models/dynamics/Me.h"
#include "platform/core/Error.h"
#include "utils/DialogOptions.h"
#include "utils/commentUtil.h"
#include "utils/webViewer.h"
#include "view/up/PageWiring.h"

namespace qwd {

namespace {
constexpr std::string_view kButtonLabels[] = {"over", "out"};
constexpr ChildUse kChildren[] = {{"id", ChildKind::Text},      {"btn0", ChildKind::Clip, kButtonLabels},
                                  {"btn1", ChildKind::Clip, kButtonLabels}, {"btn2", ChildKind::Clip, kButtonLabels},
                                  {"title", ChildKind::Text},   {"ex0", ChildKind::Text},
                                  {"btnText0", ChildKind::Text}, {"btnText1", ChildKind::Text},
                                  {"ex1", ChildKind::Text},     {"mt0", ChildKind::Text}};
constexpr SymbolUse kUses[] = {{"registPage", kChildren}};

// The number of UTF-16 units of a UTF-8 text.
size_t utf16Length(const std::string& s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // Continuation bytes (10xxxxxx) are skipped, so each character counts once, at its lead byte:
    // 1 unit, or 2 from 0xF0 up, where UTF-16 needs a surrogate pair. The six bytes of "あい" give 2
    // and are refused by longEnough; a four-byte emoji followed by "a" gives 2 + 1 = 3 and passes.
    if ((c & 0xC0) == 0x80) continue;
    n += (c >= 0xF0) ? 2 : 1;
  }
  return n;
}
}  // namespace

std::span<const SymbolUse> regist_page::symbolUses() { return kUses; }

bool regist_page::longEnough(const std::string& name) { return utf16Length(name) > 2; }

regist_page::regist_page(Clip clip, dataController* facade, PageShell& game)
    : PageController(std::move(clip), facade, game) {
  PageWiring::label(*clip_, "title", TITLE);
  PageWiring::label(*clip_, "ex0", EX0, true);
  PageWiring::label(*clip_, "btnText0", BTN_TEXT0, true);
  PageWiring::label(*clip_, "btnText1", BTN_TEXT1);
  PageWiring::label(*clip_, "ex1", EX1, true);
  PageWiring::label(*clip_, "mt0", MT0);
}

// Defined here because the header only forward-declares commentUtil and webViewer, and unique_ptr
// needs the complete types to delete them.
regist_page::~regist_page() = default;

void regist_page::openContents() {
  // Must exist before the buttons are wired: registerName and showTerms use comment_ without
  // testing it.
  comment_ = std::make_unique<commentUtil>(clip_, &game_);
  PageWiring::button(scope_, *clip_, "btn0", [this] { registerName(); });
  PageWiring::button(scope_, *clip_, "btn1", [this] { showTerms(); });
  PageWiring::button(scope_, *clip_, "btn2", [this] { game_.autoPageChange(Pages::change_code_input, Transition::left); });
}

void regist_page::closeContents() {
  if (comment_) comment_->closeCommentWindow();
  comment_.reset();
  if (terms_) terms_->closeWebView();
  terms_.reset();
}

void regist_page::registerName() {
  const std::string name = PageWiring::typed(*clip_, "id");
  if (!longEnough(name)) {
    auto options = std::make_shared<DialogOptions>();
    options->change = false;
    options->cover = true;
    options->height = -100;
    comment_->commentWindow(TOO_SHORT, false, options);
    return;
  }
  // With no current player nothing is sent, and the player gets the same dialog as for an
  // unrecognised failure.
  if (!Me::my) {
    game_.loadingOut();
    return;
  }
  Me::my->setNickName(name, "").then(scope_.guard([this] { countMailAndGoOn(); }),
            scope_.guard([this](const platform::Error& e) {
              // A failure that carries no status text reads as "" and so ends in the loadingOut
              // branch.
              const std::string status = e.detail()["status"].textOr("");
              if (status == "INVALID") ErrorNotifier::showDialogAndCallBackByTap(INVALID_CODE, false, nullptr);
              else if (status == "USED") ErrorNotifier::showDialogAndCallBackByTap(USED_CODE, false, nullptr);
              else game_.loadingOut();
            }));
}

void regist_page::countMailAndGoOn() {
  // The name is already registered at this point, so a missing facade or a failed count must not
  // hold the player back: every path opens the same page.
  if (!facade_) {
    game_.autoPageChange(Pages::lighting_page);
    return;
  }
  facade_->getNumOfNewMessages().then(
      scope_.guard([this](int) { game_.autoPageChange(Pages::lighting_page); }),
      scope_.guard([this](const platform::Error&) { game_.autoPageChange(Pages::lighting_page); }));
}

void regist_page::showTerms() {
  if (urlToTermsOfUse.empty()) {
    auto options = std::make_shared<DialogOptions>();
    options->change = false;
    options->cover = true;
    options->height = -100;
    comment_->commentWindow(TERMS_NOT_SET, false, options);
    return;
  }
  // Created on the first press and reused for later presses until closeContents drops it.
  if (!terms_) terms_ = std::make_unique<webViewer>(clip_, game_);
  terms_->webView(urlToTermsOfUse);
}

}  // namespace qwd
