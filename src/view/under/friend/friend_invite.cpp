/*
 * Wires the two buttons of a plain menu page: btn0 goes left to Pages::invite_line and prevBtn
 * goes right to Pages::my_friend, both within the page's own scope_.
 */
#include "view/under/friend/friend_invite.h"

#include "view/up/PageWiring.h"

namespace qwd {

namespace {
constexpr std::string_view kOverOut[] = {"over", "out"};
constexpr ChildUse kPage[] = {{"btn0", ChildKind::Clip, kOverOut},
                              {"prevBtn", ChildKind::Clip, kOverOut},
                              {"prevBtn.btnText", ChildKind::Text}};
constexpr SymbolUse kUses[] = {{"friendInvite", kPage}};
}  // namespace

std::span<const SymbolUse> friend_invite::symbolUses() { return kUses; }

void friend_invite::openContents() {
  PageWiring::label(*clip_, "prevBtn.btnText", "戻る");
  PageWiring::button(scope_, *clip_, "prevBtn", [this] { game_.autoPageChange(Pages::my_friend, Transition::right); });
  PageWiring::button(scope_, *clip_, "btn0", [this] { game_.autoPageChange(Pages::invite_line, Transition::left); });
}

}  // namespace qwd
