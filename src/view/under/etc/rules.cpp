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
constexpr std::string_view kOverOut[] = {"over", "out"};
constexpr ChildUse kPage[] = {
    {"title", ChildKind::Text},
    {"btn0", ChildKind::Clip, kOverOut},
    {"mt0", ChildKind::Text},
    {"btn1", ChildKind::Clip, kOverOut},
    {"mt1", ChildKind::Text},
    {"btn2", ChildKind::Clip, kOverOut},
    {"mt2", ChildKind::Text},
    {"btn3", ChildKind::Clip, kOverOut},
    {"mt3", ChildKind::Text},
    {"btn4", ChildKind::Clip, kOverOut},
    {"mt4", ChildKind::Text},
    {"prevBtn", ChildKind::Clip, kOverOut},
    {"prevBtn.btnText", ChildKind::Text}};
constexpr SymbolUse kUses[] = {{"rulesPage", kPage}};
}  // namespace

rules::rules(Clip clip, dataController* facade, PageShell& game)
    : etcMenuPage(std::move(clip), facade, game, kMenu) {}

const EtcMenu& rules::menu() { return kMenu; }

std::span<const SymbolUse> rules::symbolUses() { return kUses; }

}  // namespace qwd
