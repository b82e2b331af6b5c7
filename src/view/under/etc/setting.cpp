/*
 * Describes a menu of four buttons, three leading to other pages and one to the web viewer; the
 * constructor hands the table to etcMenuPage.
 */
#include "view/under/etc/setting.h"

namespace qwd {

namespace {
// A Page row names its target third; a Web row leaves that empty and gives a link role.
constexpr EtcMenuButton kButtons[] = {
    {"サウンド", EtcMenuButton::Does::Page, Pages::sound},
    {"各種設定", EtcMenuButton::Does::Page, Pages::alert},
    {"機種変更ガイド", EtcMenuButton::Does::Web, {}, EtcLinks::Role::DeviceChangeGuide},
    {"機種変コード発行", EtcMenuButton::Does::Page, Pages::change_code_output},
};
const EtcMenu kMenu{"設定", kButtons, Pages::my_etc, 0};
constexpr auto kPage = etcMenuChildren<std::size(kButtons), 0, true>();
constexpr SymbolUse kUses[] = {{"settingPage", kPage}};
}  // namespace

setting::setting(Clip clip, dataController* facade, PageShell& game)
    : etcMenuPage(std::move(clip), facade, game, kMenu) {}

const EtcMenu& setting::menu() { return kMenu; }

std::span<const SymbolUse> setting::symbolUses() { return kUses; }

}  // namespace qwd
