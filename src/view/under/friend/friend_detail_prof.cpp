/*
 * Loads one player's profile and, for a friend, offers the favourite mark, a message and removal.
 * openContents picks the mode, load finds the player, and shown fills the card and keeps the
 * player in party_, which the later steps read. For a friend, markRead must succeed before goReady
 * wires the way back; a requester goes there directly. The favourite and remove buttons live in
 * favButtons_, apart from the page's other handlers, because they are taken down and wired again
 * with each change of the mark.
 */
#include "view/under/friend/friend_detail_prof.h"

#include "models/TempStore.h"
#include "models/dataController.h"
#include "models/dynamics/Me.h"
#include "platform/core/Log.h"
#include "platform/display/MovieClip.h"
#include "utils/DialogOptions.h"
#include "utils/commentUtil.h"
#include "utils/soundUtil.h"
#include "view/under/friend/profileCard.h"
#include "view/up/PageWiring.h"

namespace qwd {

namespace {
constexpr std::string_view kHover[] = {"out", "over"};
constexpr std::string_view kRemove[] = {"out", "over", "block"};
constexpr ChildUse kOwn[] = {
    {"page_title", ChildKind::Text}, {"prevBtn", ChildKind::Clip, kHover}, {"btn0", ChildKind::Clip, kHover},
    {"btnText0", ChildKind::Text},   {"btn1", ChildKind::Clip, kHover},    {"btn2", ChildKind::Clip, kRemove}};
std::vector<SymbolUse> uses() {
  // Static because the entry below only refers to this list and is used after the function has
  // returned.
  static const std::vector<ChildUse> page = profileCard::pageChildren(kOwn);
  std::vector<SymbolUse> out{{"friendDetailProf", page}};
  for (const auto& u : profileCard::symbolUses()) out.push_back(u);
  return out;
}
}  // namespace

std::span<const SymbolUse> friend_detail_prof::symbolUses() {
  // The span does not own its entries, so the vector must outlive the call.
  static const std::vector<SymbolUse> all = uses();
  return all;
}

friend_detail_prof::friend_detail_prof(Clip clip, dataController* facade, PageShell& game)
    : PageController(std::move(clip), facade, game) {
  comment_ = std::make_unique<commentUtil>(clip_, &game_);
  card_ = std::make_unique<profileCard>(scope_, clip_, game_, COMMENT_Y);
}

friend_detail_prof::~friend_detail_prof() = default;

void friend_detail_prof::openContents() {
  const auto& memory = TempStore::appDataFriend;
  // Requester mode needs a mail that is a friend request; with no mail in memory the page is in
  // friend mode.
  requester_ = memory.mail && memory.mail->autho;
  PageWiring::label(*clip_, "page_title", requester_ ? TITLE_REQUESTER : TITLE_FRIEND);
  for (const char* b : {"btn0", "btn1", "btn2"}) clip_->child(b)->setVisible(false);
  PageWiring::label(*clip_, "btnText0", "");
  load();
}

void friend_detail_prof::load() {
  const auto& memory = TempStore::appDataFriend;
  // The mail's sender comes first, then the friend chosen in the list, then nobody. A mail with an
  // empty user_id thus falls through to select_item_obj. The middle call yields a plain
  // PartyObject, so it is wrapped to give all three branches one promise type.
  platform::Promise<std::optional<PartyObject>> loading =
      memory.mail && !memory.mail->user_id.empty() ? facade_->getPartyObjectByUsername(memory.mail->user_id)
      : memory.select_item_obj
          ? facade_->addDetailImageToPartyObject(*memory.select_item_obj).then([](const PartyObject& p) {
              return std::optional<PartyObject>(p);
            })
          : platform::Promise<std::optional<PartyObject>>::resolved(std::nullopt);
  loading
      .then(scope_.guard([this](const std::optional<PartyObject>& party) {
        if (!party) {
          // Nobody to show: only the way back.
          goReady();
          return;
        }
        shown(*party);
      }))
      .otherwise(scope_.guard([this](const platform::Error& e) {
        platform::logLine("friend_detail_prof: the profile cannot be loaded: " + platform::printableText(e.message()));
        game_.loadingOut(scope_.guard([this] { load(); }));
      }));
}

// party_ is set first because favouriteState and markRead read it. A requester stops early, and
// the three buttons stay hidden as openContents left them.
void friend_detail_prof::shown(const PartyObject& party) {
  party_ = party;
  card_->fill(party, false);
  if (requester_) {
    goReady();
    return;
  }
  clip_->child("btn0")->setVisible(true);
  clip_->child("btn1")->setVisible(true);
  clip_->child("btn2")->setVisible(true);
  PageWiring::button(scope_, *clip_, "btn1", [this] {
    // Copied from party_ at the press, so it carries the favourite mark as it stands then.
    TempStore::appDataFriend.selectedFriend = *party_;
    game_.autoPageChange(Pages::send_mail, Transition::left);
  });
  favouriteState();
  markRead();
}

// The retry repeats this call alone; the profile is already on the card and is not loaded again.
void friend_detail_prof::markRead() {
  Me::my->markFriendRead(party_->user.username)
      .then(scope_.guard([this] { goReady(); }))
      .otherwise(scope_.guard([this](const platform::Error& e) {
        platform::logLine("friend_detail_prof: the friend cannot be marked read: " + platform::printableText(e.message()));
        game_.loadingOut(scope_.guard([this] { markRead(); }));
      }));
}

void friend_detail_prof::goReady() {
  // Wires the way back once per opening; closeContents lowers ready_ so that the next opening can
  // do it again.
  if (ready_) return;
  ready_ = true;
  PageWiring::button(scope_, *clip_, "prevBtn", [this] { game_.goBackPrev(); });
  if (party_) card_->enableZoom();
}

// The caption names what a press will do, not the present state: a favourite gets FAV_OFF. Its
// remove button also stands on "block" without a handler, so the mark must be taken off before the
// friend can be removed.
void friend_detail_prof::favouriteState() {
  favButtons_.begin();
  const bool fav = party_->user.favorite;
  PageWiring::label(*clip_, "btnText0", fav ? FAV_OFF : FAV_ON);
  PageWiring::button(favButtons_, *clip_, "btn0", [this] { askFavourite(); });
  clip_->childAs<platform::MovieClip>("btn2")->gotoAndStop(fav ? "block" : "out");
  if (!fav) PageWiring::button(favButtons_, *clip_, "btn2", [this] { askRemove(); });
}

void friend_detail_prof::askFavourite() {
  auto options = std::make_shared<DialogOptions>();
  options->change = false;
  options->action = scope_.guard([this](const std::vector<DialogArg>&) { changeFavourite(); });
  comment_->commentWindow(party_->user.favorite ? ASK_FAV_OFF : ASK_FAV_ON, true, options);
}

void friend_detail_prof::changeFavourite() {
  // Ended before the call goes out, so a second press cannot send another change while the first
  // is pending. Both outcomes wire the buttons again through favouriteState.
  favButtons_.end();
  soundUtil().setSound();
  // The target is fixed here and the flag written only on success: with favorite true, on is
  // false, unmarkFriendFav is called and its answer sets the flag to false.
  const bool on = !party_->user.favorite;
  const std::string username = party_->user.username;
  (on ? Me::my->markFriendFav(username) : Me::my->unmarkFriendFav(username))
      .then(scope_.guard([this, on] {
        party_->user.favorite = on;
        favouriteState();
      }))
      .otherwise(scope_.guard([this](const platform::Error& e) {
        platform::logLine("friend_detail_prof: the favourite mark failed: " + platform::printableText(e.message()));
        // The button works again, with the mark as it was.
        favouriteState();
        game_.loadingOut();
      }));
}

void friend_detail_prof::askRemove() {
  auto options = std::make_shared<DialogOptions>();
  options->size = commentUtil::BIG;
  options->action = scope_.guard([this](const std::vector<DialogArg>&) { remove(); });
  comment_->commentWindow(ASK_REMOVE, true, options);
}

void friend_detail_prof::remove() {
  Me::my->removeFriend(party_->user.username)
      .then(scope_.guard([this] { game_.goBackPrev(); }))
      .otherwise(scope_.guard([this](const platform::Error& e) {
        platform::logLine("friend_detail_prof: the friend cannot be removed: " + platform::printableText(e.message()));
        // No retry is passed here; the buttons were never taken down, so the player can ask for
        // the removal again.
        game_.loadingOut();
      }));
}

void friend_detail_prof::closeContents() {
  favButtons_.end();
  if (comment_) comment_->closeCommentWindow();
  if (card_) card_->close();
  ready_ = false;
}

}  // namespace qwd
