/*
 * Takes a typed campaign code, sends it to the server and routes the reply to a success dialog, a
 * refusal notice or a reload. openContents adds the field limit and the redeem button to what the
 * base page wires; redeem runs the exchange, with codeOf preparing the input and noticeFor sorting
 * the errors. Both reply handlers are guarded by scope_, and the dialog helper comment_ lives from
 * opening to closing.
 */
#include "view/under/etc/campaign_code_input.h"

#include "connector/Logger.h"
#include "models/ErrorNotifier.h"
#include "models/dynamics/Me.h"
#include "platform/display/TextField.h"
#include "utils/DialogOptions.h"
#include "utils/commentUtil.h"
#include "utils/failureReload.h"
#include "view/under/etc/EtcCodes.h"
#include "view/up/PageWiring.h"
#include "view/up/regist_page.h"

namespace qwd {

namespace {
// The base page keeps a reference to this menu, so it needs static storage. It lists no buttons,
// so the base wires just the back button and leaves btn0 to this page.
const EtcMenu kMenu{"", {}, Pages::setting, 0};
constexpr std::string_view kOverOut[] = {"over", "out"};
constexpr ChildUse kPage[] = {{"cid", ChildKind::Text},
                              {"btn0", ChildKind::Clip, kOverOut},
                              {"prevBtn", ChildKind::Clip, kOverOut},
                              {"prevBtn.btnText", ChildKind::Text}};
constexpr SymbolUse kUses[] = {{"campaignCodeInput", kPage}};

}  // namespace

std::span<const SymbolUse> campaign_code_input::symbolUses() { return kUses; }

std::optional<std::string> campaign_code_input::codeOf(std::string_view typed) { return EtcCodes::campaignCode(typed); }

std::optional<std::string> campaign_code_input::noticeFor(const platform::Error& e) {
  // "USED" in the error's detail gives a notice and redeem stops there; a status outside these two
  // gives nullopt, which sends redeem on to the reload.
  const std::string status = EtcCodes::statusOf(e.detail());
  if (status == "INVALID") return std::string(regist_page::INVALID_CODE);
  if (status == "USED") return std::string(regist_page::USED_CODE);
  return std::nullopt;
}

campaign_code_input::campaign_code_input(Clip clip, dataController* facade, PageShell& game)
    : etcMenuPage(std::move(clip), facade, game, kMenu) {}

// Defined here because the header only declares commentUtil, and unique_ptr needs the full type to
// delete it.
campaign_code_input::~campaign_code_input() = default;

void campaign_code_input::openContents() {
  etcMenuPage::openContents();
  comment_ = std::make_unique<commentUtil>(clip_, &game_);
  clip_->childAs<platform::TextField>("cid")->setMaxChars(static_cast<int>(EtcCodes::MAX_CAMPAIGN_CODE));
  PageWiring::button(scope_, *clip_, "btn0", [this] { redeem(); });
}

void campaign_code_input::redeem() {
  const auto code = codeOf(PageWiring::typed(*clip_, "cid"));
  // Without a code or a player model the press ends quietly, with no request and no dialog.
  if (!code || !Me::my) return;
  Me::my->useCoupon(*code).then(scope_.guard([this] {
        auto options = std::make_shared<DialogOptions>();
        // The tap closes the dialog with the tap sound, then goes back.
        options->action = scope_.guard([this](const std::vector<DialogArg>&) { game_.goBackPrev(); });
        comment_->commentWindow(REDEEMED, false, options);
      }),
            scope_.guard([this](const platform::Error& e) {
              if (auto notice = noticeFor(e)) {
                ErrorNotifier::showDialogAndCallBackByTap(*notice, false, nullptr);
                return;
              }
              Logger::log("campaign_code_input", 1, "the code was not redeemed");
              // The server may have redeemed it with only the reply lost.
              showFailureAndReload(game_);
            }))
      .done();
}

void campaign_code_input::closeContents() {
  if (comment_) comment_->closeCommentWindow();
  comment_.reset();
  etcMenuPage::closeContents();
}

}  // namespace qwd
