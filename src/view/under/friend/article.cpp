/*
 * Shows the one mail held in TempStore::appDataFriend.mail and runs the player's choices on it.
 * dataLoading opens that shared row: an unread mail goes through Me::takeMessage first, then
 * setupMessage fills the texts and wires the buttons by the mail's flags. The button handlers read
 * the shared row again when they run, so it must stay set while they can be pressed; prevPage
 * clears it on the way back. Server calls are promises whose continuations pass through
 * scope_.guard, and a failure is logged before the player is told.
 */
#include "view/under/friend/article.h"

#include "models/TempStore.h"
#include "models/dataController.h"
#include "models/dynamics/Me.h"
#include "models/statics/Card.h"
#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"
#include "platform/display/TextField.h"
#include "utils/DialogOptions.h"
#include "utils/commentUtil.h"
#include "utils/failureReload.h"
#include "utils/friends/mailAge.h"
#include "utils/friends/mailClaim.h"
#include "utils/soundUtil.h"
#include "view/up/PageWiring.h"

namespace qwd {

namespace {
constexpr std::string_view kHover[] = {"out", "over"};
// The delete button needs a third frame label because protectCheck sends it to "block" for a kept
// mail.
constexpr std::string_view kDelete[] = {"out", "over", "block"};
constexpr ChildUse kPage[] = {{"title", ChildKind::Text},    {"prevBtn", ChildKind::Clip, kHover},
                              {"name_id", ChildKind::Text},  {"subject", ChildKind::Text},
                              {"body", ChildKind::Text},     {"text0", ChildKind::Text},
                              {"day", ChildKind::Text},      {"text1", ChildKind::Text},
                              {"btn0", ChildKind::Clip, kHover}, {"btnText0", ChildKind::Text},
                              {"btn1", ChildKind::Clip, kHover}, {"btn2", ChildKind::Clip, kHover},
                              {"btnText2", ChildKind::Text}, {"btn3", ChildKind::Clip, kDelete},
                              {"btnText3", ChildKind::Text}};
constexpr SymbolUse kUses[] = {{"articlePage", kPage}};
}  // namespace

std::span<const SymbolUse> article::symbolUses() { return kUses; }

article::article(Clip clip, dataController* facade, PageShell& game) : PageController(std::move(clip), facade, game) {
  comment_ = std::make_unique<commentUtil>(clip_, &game_);
  PageWiring::label(*clip_, "title", TITLE);
}

article::~article() = default;

void article::openContents() {
  // Wired without regard to the mail, so the page has its way back even when dataLoading finds
  // nothing to show.
  PageWiring::button(scope_, *clip_, "prevBtn", [this] { prevPage(); });
  for (const char* field : {"name_id", "subject", "body", "text0", "day", "text1", "btnText0", "btnText2", "btnText3"})
    PageWiring::label(*clip_, field, "");
  for (const char* b : {"btn0", "btn1", "btn2", "btn3"}) clip_->child(b)->setVisible(false);
}

void article::dataLoading() {
  if (!TempStore::appDataFriend.mail) return;
  openMail();
}

void article::openMail() {
  MessageRow& mail = *TempStore::appDataFriend.mail;
  // A mail already read skips the claim, so its attachments are not asked for a second time.
  if (!mail.new_flg) {
    setupMessage();
    return;
  }
  // An attachment whose card is unknown is logged and skipped instead of stopping the claim: with
  // three SIDs and one of them unknown, two cards go to takeMessage.
  std::vector<std::shared_ptr<CardOwned>> cards;
  for (const auto& sid : mailClaim::cardSIDs(mail)) {
    auto card = Card::findOneBySID(sid);
    if (!card) {
      platform::logLine("article: the mail names a card the master data lacks: " + platform::printableText(sid));
      continue;
    }
    cards.push_back(card->ownize());
  }
  // new_flg is lowered only once the call has succeeded. A failure leaves the mail unread, so the
  // retry goes through the claim again, and it starts at dataLoading to repeat the check that a
  // mail is there.
  Me::my->takeMessage(mail.id, mailClaim::items(mail), cards)
      .then(scope_.guard([this] {
        if (TempStore::appDataFriend.mail) TempStore::appDataFriend.mail->new_flg = false;
        setupMessage();
      }))
      .otherwise(scope_.guard([this](const platform::Error& e) {
        platform::logLine("article: the mail cannot be opened: " + platform::printableText(e.message()));
        game_.loadingOut(scope_.guard([this] { dataLoading(); }));
      }));
}

// Needs a mail in the shared row. Two separate choices shape the page: admin decides on the
// sender's line and btn1, while friend_ and autho decide on btn2. A mail with admin and friend_
// false and autho true shows the last play, ACCEPT on btn2 and REFUSE on btn3.
void article::setupMessage() {
  const MessageRow& mail = *TempStore::appDataFriend.mail;
  buttons_.begin();
  PageWiring::label(*clip_, "name_id", mail.name_id);
  PageWiring::label(*clip_, "subject", mail.subject);
  PageWiring::label(*clip_, "body", mail.body);
  clip_->child("btn0")->setVisible(true);
  PageWiring::label(*clip_, "btnText0", mail.protect ? RELEASE : KEEP);
  // The handler looks at protect when pressed, so a change of the flag needs only a new caption
  // from protectCheck and no new wiring.
  PageWiring::button(buttons_, *clip_, "btn0", [this] {
    if (TempStore::appDataFriend.mail->protect) unprotectMail();
    else protectMail();
  });
  if (mail.admin) {
    clip_->child("btn1")->setVisible(false);
    for (const char* f : {"text0", "day", "text1"}) PageWiring::label(*clip_, f, "");
  } else {
    PageWiring::label(*clip_, "text0", LAST_PLAY);
    clip_->child("btn1")->setVisible(true);
    PageWiring::button(buttons_, *clip_, "btn1", [this] { game_.autoPageChange(Pages::friend_detail_prof, Transition::left); });
    // The age stays empty for a mail without a date; mailAge::number and mailAge::unit both take
    // the empty value.
    std::optional<int> age;
    if (mail.date) age = mailAge::days(*mail.date, platform::Date{platform::EventLoop::current().nowMs()});
    PageWiring::label(*clip_, "day", mailAge::number(age));
    PageWiring::label(*clip_, "text1", mailAge::unit(age));
  }
  // friend_ is tested first, so a mail with both flags set offers the reply and not the
  // acceptance.
  if (mail.friend_) {
    PageWiring::label(*clip_, "btnText2", REPLY);
    clip_->child("btn2")->setVisible(true);
    PageWiring::button(buttons_, *clip_, "btn2", [this] { game_.autoPageChange(Pages::send_mail, Transition::left); });
  } else if (mail.autho) {
    PageWiring::label(*clip_, "btnText2", ACCEPT);
    clip_->child("btn2")->setVisible(true);
    PageWiring::button(buttons_, *clip_, "btn2", [this] { ask(ASK_ACCEPT, [this] { acceptContact(); }); });
  } else {
    // The caption is a child of the page and not of btn2, so hiding the button would leave its
    // text standing.
    PageWiring::label(*clip_, "btnText2", "");
    clip_->child("btn2")->setVisible(false);
  }
  clip_->child("btn3")->setVisible(true);
  buttons_.on(*clip_->child("btn3"), platform::PointerEvent::MOUSE_DOWN, [this](platform::Event&) {
    const MessageRow& m = *TempStore::appDataFriend.mail;
    // A kept mail cannot be deleted: the press ends here without a question. The flag is read at
    // the press, so keeping or releasing the mail takes effect at once.
    if (m.protect) return;
    // Refusing a request and deleting a mail differ only in the question; both end in deleteMail.
    if (m.autho) ask(ASK_REFUSE, [this] { deleteMail(); });
    else ask(ASK_DELETE, [this] { deleteMail(); });
  });
  protectCheck();
  shown_ = true;
}

// Brings the delete button's frame and both captions in line with the flags. It must run after
// each change of protect, as the two calls below do on success.
void article::protectCheck() {
  const MessageRow& mail = *TempStore::appDataFriend.mail;
  clip_->childAs<platform::MovieClip>("btn3")->gotoAndStop(mail.protect ? "block" : "out");
  PageWiring::label(*clip_, "btnText3", mail.autho ? REFUSE : DELETE);
  PageWiring::label(*clip_, "btnText0", mail.protect ? RELEASE : KEEP);
}

void article::protectMail() {
  const std::string id = TempStore::appDataFriend.mail->id;
  Me::my->markMessageKept(id)
      .then(scope_.guard([this] {
        soundUtil().setSound();
        // The local flag follows the server's answer, so a failed call leaves both the flag and
        // the captions as they were.
        TempStore::appDataFriend.mail->protect = true;
        protectCheck();
      }))
      .otherwise(scope_.guard([this](const platform::Error& e) {
        platform::logLine("article: the mail cannot be kept: " + platform::printableText(e.message()));
        game_.loadingOut(scope_.guard([this] { protectMail(); }));
      }));
}

void article::unprotectMail() {
  const std::string id = TempStore::appDataFriend.mail->id;
  Me::my->unmarkMessageKept(id)
      .then(scope_.guard([this] {
        soundUtil().setSound();
        TempStore::appDataFriend.mail->protect = false;
        protectCheck();
      }))
      .otherwise(scope_.guard([this](const platform::Error& e) {
        platform::logLine("article: the mail cannot be released: " + platform::printableText(e.message()));
        game_.loadingOut(scope_.guard([this] { unprotectMail(); }));
      }));
}

// The answer's callback is moved into the guarded action, which the options hold, so callers may
// pass a temporary lambda.
void article::ask(const char* text, std::function<void()> yes) {
  auto options = std::make_shared<DialogOptions>();
  options->height = DIALOG_BELOW_CENTRE;
  options->action = scope_.guard([yes = std::move(yes)](const std::vector<DialogArg>&) { yes(); });
  comment_->commentWindow(text, true, options);
}

void article::acceptContact() {
  // The row is copied and its id captured by value, so the second step does not depend on the
  // shared row. The relation is made before the mail is hidden: in the other order, a failed
  // relation would already have hidden the request.
  const MessageRow mail = *TempStore::appDataFriend.mail;
  Me::my->makeRelationBetween(mail.user_id)
      .then(scope_.guard([id = mail.id] { return Me::my->hideMessage(id); }))
      .then(scope_.guard([this] { game_.autoPageChange(Pages::mails, Transition::right); }))
      .otherwise(scope_.guard([this](const platform::Error& e) {
        platform::logLine("article: the request cannot be accepted: " + platform::printableText(e.message()));
        // The failure can come from either step, so the relation may already exist here. Unlike
        // the other calls, this one is not handed on as a retry.
        showFailureAndReload(game_);
      }));
}

void article::deleteMail() {
  const std::string id = TempStore::appDataFriend.mail->id;
  Me::my->hideMessage(id)
      .then(scope_.guard([this] { prevPage(); }))
      .otherwise(scope_.guard([this](const platform::Error& e) {
        platform::logLine("article: the mail cannot be deleted: " + platform::printableText(e.message()));
        game_.loadingOut(scope_.guard([this] { deleteMail(); }));
      }));
}

// The row is cleared before leaving because friend_detail_prof prefers a mail's sender to the
// friend chosen in the list. The other ways off this page, to the profile or to the reply, leave
// it set.
void article::prevPage() {
  TempStore::appDataFriend.mail.reset();
  game_.goBackPrev();
}

void article::closeContents() {
  buttons_.end();
  if (comment_) comment_->closeCommentWindow();
  shown_ = false;
}

}  // namespace qwd
