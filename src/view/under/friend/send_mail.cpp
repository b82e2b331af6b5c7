/*
 * Lets the player write one message, asks before sending, posts it and leaves the page.
 * `openContents` reads the recipient and the request flag from `TempStore` into members, and the
 * later steps work from those members. Control then runs from the send button through
 * `sendMailConfirm` and `send` to `transition`; a failed post stops at a notice and stays on the
 * page. `closeContents` clears the choice so that it does not reach the next opening.
 */
#include "view/under/friend/send_mail.h"

#include "models/TempStore.h"
#include "models/dynamics/Message.h"
#include "platform/core/Log.h"
#include "platform/display/HtmlText.h"
#include "platform/display/TextField.h"
#include "utils/DialogOptions.h"
#include "utils/commentUtil.h"
#include "view/up/PageWiring.h"

namespace qwd {

namespace {
constexpr std::string_view kHover[] = {"out", "over"};
constexpr ChildUse kPage[] = {{"title", ChildKind::Text},   {"prevBtn", ChildKind::Clip, kHover},
                              {"name_id", ChildKind::Text}, {"subject", ChildKind::Text},
                              {"body", ChildKind::Text},    {"btn0", ChildKind::Clip, kHover},
                              {"btnText", ChildKind::Text}};
constexpr SymbolUse kUses[] = {{"sendMail", kPage}};
}  // namespace

std::span<const SymbolUse> send_mail::symbolUses() { return kUses; }

// A chosen friend wins even when a mail is open as well. Only the shown name is replaced when
// empty; `username`, which addresses the message, is passed on as found.
std::optional<send_mail::Recipient> send_mail::recipientOf(const FriendTabMemory& memory) {
  Recipient r;
  if (memory.selectedFriend) {
    r.username = memory.selectedFriend->user.username;
    r.name = memory.selectedFriend->user.name_id;
  } else if (memory.mail) {
    r.username = memory.mail->user_id;
    r.name = memory.mail->name_id;
  } else {
    return std::nullopt;
  }
  if (r.name.empty()) r.name = NO_NAME;
  return r;
}

send_mail::Leave send_mail::leaveAfterSend(const std::optional<PageRequests::Route>& previous) {
  // The number 9 occurs in both categories, so category and number are compared together:
  // ("friend", 9) gives MailList, ("game", 9) gives Players, and ("friend", 8) or no route gives
  // Back.
  if (previous && previous->category == "friend" && previous->num == 9) return Leave::MailList;
  if (previous && previous->category == "game" && previous->num == 9) return Leave::Players;
  return Leave::Back;
}

send_mail::send_mail(Clip clip, dataController* facade, PageShell& game) : PageController(std::move(clip), facade, game) {
  // Uses `clip_` from the base class, because the parameter `clip` has already been moved from.
  comment_ = std::make_unique<commentUtil>(clip_, &game_);
  PageWiring::label(*clip_, "title", TITLE);
  PageWiring::label(*clip_, "btnText", SEND);
  clip_->childAs<platform::TextField>("subject")->setMaxChars(SUBJECT_MAX);
  clip_->childAs<platform::TextField>("body")->setMaxChars(BODY_MAX);
}

send_mail::~send_mail() = default;

void send_mail::openContents() {
  // Held until `prevPage` puts them back for the page before.
  args_ = TempStore::getParamsFromPrevPage();
  PageWiring::button(scope_, *clip_, "prevBtn", [this] { prevPage(); });
  recipient_ = recipientOf(TempStore::appDataFriend);
  isRequest_ = TempStore::appDataFriend.isRequest;
  PageWiring::label(*clip_, "name_id", recipient_ ? recipient_->name : NO_NAME);
  clip_->childAs<platform::TextField>("subject")->setText(isRequest_ ? REQUEST_SUBJECT : "");
  clip_->childAs<platform::TextField>("body")->setText("");
  clip_->child("btn0")->setVisible(true);
  // The button is bound only when there is a recipient, which is what lets `sendMailConfirm` and
  // `send` dereference `recipient_` without a test. Keep that condition if another way to send is
  // added.
  if (recipient_) PageWiring::button(scope_, *clip_, "btn0", [this] { sendMailConfirm(); });
}

void send_mail::sendMailConfirm() {
  auto options = std::make_shared<DialogOptions>();
  options->height = DIALOG_BELOW_CENTRE;
  options->action = scope_.guard([this](const std::vector<DialogArg>&) { send(); });
  // The nickname is escaped so that a character such as "<" in it shows as typed and is not read
  // as markup.
  comment_->commentWindow(platform::HtmlText::escape(recipient_->name) + ASK_SUFFIX, true, options);
}

void send_mail::send() {
  // The fields are read on the OK, not when the button is pressed.
  const std::string subject = clip_->childAs<platform::TextField>("subject")->text();
  const std::string body = clip_->childAs<platform::TextField>("body")->text();
  Message::post(subject, body, {recipient_->username}, isRequest_)
      .then(scope_.guard([this](const platform::Value&) { transition(); }))
      .otherwise(scope_.guard([this](const platform::Error& e) {
        // Subject and body are left as they are, so the player can press send again without
        // retyping.
        platform::logLine("send_mail: the message was not sent: " + platform::printableText(e.message()));
        auto options = std::make_shared<DialogOptions>();
        comment_->commentWindow(SEND_FAILED, false, options);
      }));
}

void send_mail::transition() {
  switch (leaveAfterSend(game_.getPrevPage())) {
    case Leave::MailList:
      game_.autoPageChange(Pages::mails, Transition::left);
      break;
    case Leave::Players:
      game_.autoPageChange(Pages::game_players, Transition::right);
      break;
    case Leave::Back:
      game_.goBackPrev();
      break;
  }
}

void send_mail::prevPage() {
  // Stored before the page change, so that the page before finds them when it opens.
  TempStore::setParamsForNextPage(args_);
  game_.goBackPrev();
}

void send_mail::closeContents() {
  if (comment_) comment_->closeCommentWindow();
  // Left set, this player would win over the sender of the next mail the user answers.
  TempStore::appDataFriend.selectedFriend.reset();
  TempStore::appDataFriend.isRequest = false;
}

}  // namespace qwd
