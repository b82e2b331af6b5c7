#include "view/under/etc/campaign_code_input.h"

#include "connector/Logger.h"
#include "models/ErrorNotifier.h"
#include "models/dynamics/Me.h"
#include "platform/display/TextField.h"
#include "utils/DialogOptions.h"
#include "utils/commentUtil.h"
#include "view/up/PageWiring.h"
#include "view/up/regist_page.h"

namespace qwd {

namespace {
const EtcMenu kMenu{"", {}, 1, 0};
constexpr std::string_view kOverOut[] = {"over", "out"};
constexpr ChildUse kPage[] = {{"cid", ChildKind::Text},
                              {"btn0", ChildKind::Clip, kOverOut},
                              {"prevBtn", ChildKind::Clip, kOverOut},
                              {"prevBtn.btnText", ChildKind::Text}};
constexpr SymbolUse kUses[] = {{"campaignCodeInput", kPage}};

constexpr std::string_view kFullWidthSpace = "\xE3\x80\x80";

bool blankAt(std::string_view s, size_t i, size_t* width) {
  if (s[i] == ' ' || s[i] == '\t' || s[i] == '\n' || s[i] == '\r') return *width = 1, true;
  if (s.substr(i, 3) == kFullWidthSpace) return *width = 3, true;
  return false;
}

// The number of characters of `s`, or none when it is no UTF-8 or holds a
// control character.
std::optional<size_t> plainLength(std::string_view s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) return std::nullopt;
    for (size_t k = 1; k < len; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return std::nullopt;
    if (c < 0x20 || c == 0x7F) return std::nullopt;
    i += len;
    ++n;
  }
  return n;
}
}  // namespace

std::span<const SymbolUse> campaign_code_input::symbolUses() { return kUses; }

std::optional<std::string> campaign_code_input::codeOf(std::string_view typed) {
  size_t w = 0;
  while (!typed.empty() && blankAt(typed, 0, &w)) typed.remove_prefix(w);
  for (bool trimmed = true; trimmed && !typed.empty();) {
    trimmed = false;
    if (blankAt(typed, typed.size() - 1, &w)) {
      typed.remove_suffix(1);
      trimmed = true;
    } else if (typed.size() >= 3 && typed.substr(typed.size() - 3) == kFullWidthSpace) {
      typed.remove_suffix(3);
      trimmed = true;
    }
  }
  if (typed.empty()) return std::nullopt;
  const auto length = plainLength(typed);
  if (!length || *length > static_cast<size_t>(MAX_CHARS)) return std::nullopt;
  return std::string(typed);
}

std::optional<std::string> campaign_code_input::noticeFor(const platform::Error& e) {
  const platform::Value& status = e.detail()["status"];
  if (!status.isText()) return std::nullopt;
  if (status.asText() == "INVALID") return std::string(regist_page::INVALID_CODE);
  if (status.asText() == "USED") return std::string(regist_page::USED_CODE);
  return std::nullopt;
}

campaign_code_input::campaign_code_input(Clip clip, dataController* facade, PageShell& game)
    : etcMenuPage(std::move(clip), facade, game, kMenu) {}

campaign_code_input::~campaign_code_input() = default;

void campaign_code_input::openContents() {
  etcMenuPage::openContents();
  comment_ = std::make_unique<commentUtil>(clip_, &game_);
  clip_->childAs<platform::TextField>("cid")->setMaxChars(MAX_CHARS);
  PageWiring::button(scope_, *clip_, "btn0", [this] { redeem(); });
}

void campaign_code_input::redeem() {
  const auto code = codeOf(PageWiring::typed(*clip_, "cid"));
  if (!code || !Me::my) return;
  platform::Promise<void> call;
  try {
    call = Me::my->useCoupon(*code);
  } catch (const platform::Error& e) {
    call = platform::Promise<void>::rejected(e);
  }
  call.then(scope_.guard([this] {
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
              game_.loadingOut();
            }))
      .done();
}

void campaign_code_input::closeContents() {
  if (comment_) comment_->closeCommentWindow();
  comment_.reset();
  etcMenuPage::closeContents();
}

}  // namespace qwd
