/*
 * Wires the two buttons of the invitation page: one goes back to the menu, the other builds a LINE
 * message from the player's number and hands its address to the link opener.
 */
#include "view/under/friend/invite_line.h"

#include "models/dynamics/Me.h"

#include "view/under/friend/InviteLinks.h"
#include "view/up/PageWiring.h"

namespace qwd {

namespace {
constexpr std::string_view kOverOut[] = {"over", "out"};
constexpr ChildUse kPage[] = {{"lineBtn", ChildKind::Any},
                              {"prevBtn", ChildKind::Clip, kOverOut},
                              {"prevBtn.btnText", ChildKind::Text}};
constexpr SymbolUse kUses[] = {{"inviteLine", kPage}};

}  // namespace

std::span<const SymbolUse> invite_line::symbolUses() { return kUses; }

void invite_line::openContents() {
  PageWiring::label(*clip_, "prevBtn.btnText", "戻る");
  PageWiring::button(scope_, *clip_, "prevBtn", [this] { game_.autoPageChange(Pages::friend_invite, Transition::right); });
  // Read once on opening and captured by value, so each press uses this copy; with no player it is
  // empty and the message is built from the empty text.
  const std::string id = Me::my ? Me::my->userNumberAsString() : std::string();
  // The LINE button gives no roll-over feedback: only its press is bound.
  scope_.on(*clip_->child("lineBtn"), platform::PointerEvent::MOUSE_DOWN, [id](platform::Event&) {
    InviteLinks::open(InviteLinks::lineAddress(InviteLinks::lineMessage(id)));
  });
}

}  // namespace qwd
