/*
 * Gives the shared menu controller a menu without title, buttons or badges, so the back button to
 * the my_etc page is the one control it wires.
 */
#include "view/under/etc/credit.h"

namespace qwd {

namespace {
const EtcMenu kMenu{"", {}, Pages::my_etc, 0};
constexpr ChildUse kPage[] = {
    {"prevBtn", ChildKind::Clip, EtcMenuFrames::OVER_OUT},
    {"prevBtn.btnText", ChildKind::Text}};
constexpr SymbolUse kUses[] = {{"creditPage", kPage}};
}  // namespace

credit::credit(Clip clip, dataController* facade, PageShell& game)
    : etcMenuPage(std::move(clip), facade, game, kMenu) {}

const EtcMenu& credit::menu() { return kMenu; }

std::span<const SymbolUse> credit::symbolUses() { return kUses; }

}  // namespace qwd
