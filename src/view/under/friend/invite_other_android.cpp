/*
 * Prefills an invitation mail and passes it on as an address when the send button is pressed. The
 * text fields themselves hold the state between the two steps: opening writes them and sending
 * reads them back.
 */
#include "view/under/friend/invite_other_android.h"

#include "models/dynamics/Me.h"
#include "platform/display/TextField.h"
#include "utils/soundUtil.h"
#include "view/under/friend/InviteLinks.h"
#include "view/up/PageWiring.h"

namespace qwd {

namespace {
constexpr std::string_view kOverOut[] = {"over", "out"};
constexpr ChildUse kPage[] = {{"mail", ChildKind::Text},
                              {"subject", ChildKind::Text},
                              {"description", ChildKind::Text},
                              {"sendBtn", ChildKind::Clip, kOverOut},
                              {"sendBtn.title", ChildKind::Text},
                              {"prevBtn", ChildKind::Clip, kOverOut},
                              {"prevBtn.btnText", ChildKind::Text}};
constexpr SymbolUse kUses[] = {{"inviteOtherAndroid", kPage}};

}  // namespace

std::span<const SymbolUse> invite_other_android::symbolUses() { return kUses; }

void invite_other_android::openContents() {
  PageWiring::label(*clip_, "prevBtn.btnText", "戻る");
  PageWiring::label(*clip_, "sendBtn.title", SEND_CAPTION);
  PageWiring::clear(*clip_, "mail");
  clip_->childAs<platform::TextField>("subject")->setText(InviteLinks::MAIL_SUBJECT);
  // Without a player the body is built from an empty number, so the page still opens.
  clip_->childAs<platform::TextField>("description")
      ->setText(InviteLinks::mailBody(Me::my ? Me::my->userNumberAsString() : std::string()));
  PageWiring::button(scope_, *clip_, "prevBtn", [this] { game_.autoPageChange(Pages::friend_invite, Transition::right); });
  PageWiring::button(scope_, *clip_, "sendBtn", [this] { send(); });
}

void invite_other_android::send() {
  soundUtil().setSound();
  // The fields are read at the press, not kept from opening, so what the player changed in the
  // subject or body goes into the mail. The recipient is passed on as it stands, even when nothing
  // was typed.
  const std::string address = InviteLinks::mailAddress(PageWiring::typed(*clip_, "mail"), PageWiring::typed(*clip_, "subject"),
                                                       PageWiring::typed(*clip_, "description"));
  InviteLinks::open(address);
}

}  // namespace qwd
