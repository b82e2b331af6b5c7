/*
 * Describes the information menu as a table of two page buttons and four web buttons, which the
 * base class labels, wires and opens.
 */
#include "view/under/etc/info.h"

namespace qwd {

namespace {
constexpr EtcMenuButton kButtons[] = {
    {"登場人物", EtcMenuButton::Does::Page, Pages::story},
    {"敵一覧", EtcMenuButton::Does::Page, Pages::monster_list},
    {"基本ルール", EtcMenuButton::Does::Web, {}, EtcLinks::Role::BasicRules},
    {"遊び方", EtcMenuButton::Does::Web, {}, EtcLinks::Role::HowToPlay},
    {"物語", EtcMenuButton::Does::Web, {}, EtcLinks::Role::Story},
    {"duzi戦記", EtcMenuButton::Does::Web, {}, EtcLinks::Role::Chronicle},
};
const EtcMenu kMenu{"攻略情報", kButtons, Pages::my_etc, 2};
// The counts must agree with kMenu: six buttons, two badges and a back button give 1 + 12 + 4 + 2
// = 19 entries.
constexpr auto kPage = etcMenuChildren<std::size(kButtons), 2, true>();
constexpr SymbolUse kUses[] = {{"infoPage", kPage}};
}  // namespace

info::info(Clip clip, dataController* facade, PageShell& game)
    : etcMenuPage(std::move(clip), facade, game, kMenu) {}

const EtcMenu& info::menu() { return kMenu; }

std::span<const SymbolUse> info::symbolUses() { return kUses; }

}  // namespace qwd
