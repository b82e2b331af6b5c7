#include "view/under/my_etc.h"

namespace qwd {

namespace {
constexpr EtcMenuButton kButtons[] = {
    {"攻略情報", EtcMenuButton::Does::Page, Pages::info},
    {"公式チャット", EtcMenuButton::Does::Chat},
    {"設定", EtcMenuButton::Does::Page, Pages::setting},
    {"規定", EtcMenuButton::Does::Page, Pages::rules},
    {"お知らせ", EtcMenuButton::Does::Web, {}, EtcLinks::Role::NewsList},
    {"お問い合わせ", EtcMenuButton::Does::Web, {}, EtcLinks::Role::Contact},
};
const EtcMenu kMenu{"その他", kButtons, std::nullopt, 6};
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
    {"btn5", ChildKind::Clip, kOverOut},
    {"mt5", ChildKind::Text},
    {"btn0.c0", ChildKind::Any},
    {"btn0.c0.counter", ChildKind::Text},
    {"btn1.c0", ChildKind::Any},
    {"btn1.c0.counter", ChildKind::Text},
    {"btn2.c0", ChildKind::Any},
    {"btn2.c0.counter", ChildKind::Text},
    {"btn3.c0", ChildKind::Any},
    {"btn3.c0.counter", ChildKind::Text},
    {"btn4.c0", ChildKind::Any},
    {"btn4.c0.counter", ChildKind::Text},
    {"btn5.c0", ChildKind::Any},
    {"btn5.c0.counter", ChildKind::Text}};
constexpr SymbolUse kUses[] = {{"myEtc", kPage}};
}  // namespace

my_etc::my_etc(Clip clip, dataController* facade, PageShell& game)
    : etcMenuPage(std::move(clip), facade, game, kMenu) {}

const EtcMenu& my_etc::menu() { return kMenu; }

std::span<const SymbolUse> my_etc::symbolUses() { return kUses; }

}  // namespace qwd
