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
    {"prevBtn", ChildKind::Clip, kOverOut},
    {"prevBtn.btnText", ChildKind::Text}};
constexpr SymbolUse kUses[] = {{"infoPage", kPage}};
}  // namespace

info::info(Clip clip, dataController* facade, PageShell& game)
    : etcMenuPage(std::move(clip), facade, game, kMenu) {}

const EtcMenu& info::menu() { return kMenu; }

std::span<const SymbolUse> info::symbolUses() { return kUses; }

}  // namespace qwd
