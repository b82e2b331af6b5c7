/*
 * Describes the other tab's home as a constant table of buttons and leaves wiring and drawing to
 * the etcMenuPage base.
 */
#include "view/under/my_etc.h"

namespace qwd {

namespace {
// A Page row names its target page; a Web row leaves that slot as {} so its link role lands in the
// field after it.
constexpr EtcMenuButton kButtons[] = {
    {"攻略情報", EtcMenuButton::Does::Page, Pages::info},
    {"公式チャット", EtcMenuButton::Does::Chat},
    {"設定", EtcMenuButton::Does::Page, Pages::setting},
    {"規定", EtcMenuButton::Does::Page, Pages::rules},
    {"お知らせ", EtcMenuButton::Does::Web, {}, EtcLinks::Role::NewsList},
    {"お問い合わせ", EtcMenuButton::Does::Web, {}, EtcLinks::Role::Contact},
};
const EtcMenu kMenu{"その他", kButtons, std::nullopt, 6};
constexpr auto kPage = etcMenuChildren<std::size(kButtons), 6, false>();
constexpr SymbolUse kUses[] = {{"myEtc", kPage}};
}  // namespace

my_etc::my_etc(Clip clip, dataController* facade, PageShell& game)
    : etcMenuPage(std::move(clip), facade, game, kMenu) {}

const EtcMenu& my_etc::menu() { return kMenu; }

std::span<const SymbolUse> my_etc::symbolUses() { return kUses; }

}  // namespace qwd
