/*
 * Supplies the table of a menu whose five buttons each open a web page by link role; etcMenuPage
 * receives the table through the constructor and runs the page.
 */
#include "view/under/etc/rules.h"

namespace qwd {

namespace {
constexpr EtcMenuButton kButtons[] = {
    {"特定商取引法", EtcMenuButton::Does::Web, {}, EtcLinks::Role::CommercialTransactions},
    {"資金決済法", EtcMenuButton::Does::Web, {}, EtcLinks::Role::PaymentServices},
    {"利用規約", EtcMenuButton::Does::Web, {}, EtcLinks::Role::TermsOfUse},
    {"プライバシーポリシー", EtcMenuButton::Does::Web, {}, EtcLinks::Role::PrivacyPolicy},
    {"クレジット", EtcMenuButton::Does::Web, {}, EtcLinks::Role::Credits},
};
const EtcMenu kMenu{"規定", kButtons, Pages::my_etc, 0};
// The child list is sized from kButtons, so a row added there is declared for the symbol too.
constexpr auto kPage = etcMenuChildren<std::size(kButtons), 0, true>();
constexpr SymbolUse kUses[] = {{"rulesPage", kPage}};
}  // namespace

rules::rules(Clip clip, dataController* facade, PageShell& game)
    : etcMenuPage(std::move(clip), facade, game, kMenu) {}

const EtcMenu& rules::menu() { return kMenu; }

std::span<const SymbolUse> rules::symbolUses() { return kUses; }

}  // namespace qwd
