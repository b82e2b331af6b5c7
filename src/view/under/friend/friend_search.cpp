/*
 * Finds a player by number in a window laid over the page and sends that player a friend request.
 * openWindow builds the window, search asks the server, and showResult puts the single row into
 * the window, keeping the player in found_ for sendRequest. Page, window and row each have their
 * own callback scope, so the inner parts can be taken down while the outer ones go on working.
 * closeWindow removes the row before the window that holds it.
 */
#include "view/under/friend/friend_search.h"

#include "models/dataController.h"
#include "models/dynamics/Me.h"
#include "models/dynamics/Message.h"
#include "platform/core/Log.h"
#include "platform/display/HtmlText.h"
#include "platform/display/Library.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "utils/DialogOptions.h"
#include "utils/cardImgController.h"
#include "utils/commentUtil.h"
#include "utils/countText.h"
#include "utils/friends/friendRequestRules.h"
#include "utils/friends/playerNumber.h"
#include "utils/scrollBar.h"
#include "utils/soundUtil.h"
#include "view/up/PageWiring.h"

namespace qwd {

namespace {
constexpr std::string_view kHover[] = {"out", "over"};
constexpr ChildUse kPage[] = {{"title", ChildKind::Text}, {"sub", ChildKind::Text},
                              {"id", ChildKind::Text},    {"ex", ChildKind::Text},
                              {"mt0", ChildKind::Text},   {"prevBtn", ChildKind::Clip, kHover},
                              {"searchBtn", ChildKind::Clip, kHover}, {"searchBtn.c0"}};
constexpr ChildUse kWindow[] = {{"sname", ChildKind::Text}, {"ex", ChildKind::Text},
                                {"btn0", ChildKind::Clip, kHover}, {"btn0.c0"},
                                {"mt0", ChildKind::Text},   {"btn1", ChildKind::Clip, kHover},
                                {"btn1.c0"},                {"mt1", ChildKind::Text},
                                {"addArea", ChildKind::Container}, {"addArea.base"},
                                {"scBar", ChildKind::Container}};
constexpr ChildUse kRow[] = {{"img", ChildKind::Container}, {"lv", ChildKind::Text}, {"friend_num", ChildKind::Text},
                             {"name_id", ChildKind::Text},  {"id", ChildKind::Text}, {"btn0"}, {"btn1"}};
constexpr SymbolUse kUses[] = {{"friendSearch", kPage}, {"searchIDPage", kWindow}, {"friend_search_list_btn", kRow}};
}  // namespace

std::span<const SymbolUse> friend_search::symbolUses() { return kUses; }

friend_search::friend_search(Clip clip, dataController* facade, PageShell& game)
    : PageController(std::move(clip), facade, game) {
  comment_ = std::make_unique<commentUtil>(clip_, &game_);
  PageWiring::label(*clip_, "title", TITLE);
  PageWiring::label(*clip_, "sub", SUB);
  PageWiring::label(*clip_, "ex", EX, true);
  PageWiring::label(*clip_, "mt0", SEARCH);
  clip_->child("searchBtn.c0")->setVisible(false);
}

friend_search::~friend_search() = default;

void friend_search::openContents() {
  PageWiring::label(*clip_, "id", Me::my ? Me::my->userNumberAsString() : "");
  PageWiring::button(scope_, *clip_, "prevBtn", [this] { game_.autoPageChange(Pages::my_friend, Transition::right); });
  PageWiring::button(scope_, *clip_, "searchBtn", [this] {
    soundUtil().setSound();
    openWindow();
  });
}

void friend_search::openWindow() {
  // A second press of the search button while the window is open does nothing, so there is one
  // window at most.
  if (window_) return;
  windowScope_.begin();
  window_ = platform::Library::instance().createAs<platform::DisplayObjectContainer>("searchIDPage");
  window_->setName("searchIDPage");
  // Centred on a 640 by 960 page, then 10 lower: a window 500 wide and 600 high stands at x 70, y
  // 190.
  window_->setPosition((640 - window_->width()) / 2, (960 - window_->height()) / 2 + 10);
  PageWiring::label(*window_, "ex", HINT);
  PageWiring::label(*window_, "mt0", FIND);
  PageWiring::label(*window_, "mt1", CLOSE);
  window_->child("btn0.c0")->setVisible(false);
  window_->child("btn1.c0")->setVisible(false);
  auto field = window_->childAs<platform::TextField>("sname");
  field->setText("");
  field->setMaxChars(NUMBER_MAX);
  windowScope_.on(*window_->child("btn0"), platform::PointerEvent::CLICK, [this](platform::Event&) {
    soundUtil().setSound();
    search();
  });
  PageWiring::button(windowScope_, *window_, "btn1", [this] {
    soundUtil().setSound();
    closeWindow();
  });
  clip_->addChild(window_);
}

// May run with nothing open, as closeContents calls it without asking; each piece is checked
// before it is taken down.
void friend_search::closeWindow() {
  removeResult();
  windowScope_.end();
  if (window_) window_->removeFromParent();
  window_.reset();
}

// Shows a message through the page's comment_ and not in the search window, so it does not depend
// on the window being open.
void friend_search::notice(const std::string& text) {
  auto options = std::make_shared<DialogOptions>();
  options->change = false;
  comment_->commentWindow(text, false, options);
}

void friend_search::search() {
  const std::string typed = window_->childAs<platform::TextField>("sname")->text();
  // Only an empty field is stopped here; other input goes through playerNumber::read to the
  // server.
  if (typed.empty()) {
    notice(EMPTY);
    return;
  }
  facade_->getPartyObjectByUserNumber(playerNumber::read(typed))
      .then(scope_.guard([this](const std::optional<PartyObject>& player) {
        // The former result goes before the answer is looked at, so a search that finds nobody
        // does not leave the last player on show. A failed call does leave it.
        removeResult();
        // The guard belongs to the page, not the window, so the answer can arrive after the player
        // has closed the window.
        if (!window_) return;
        if (!player) {
          notice(NOT_FOUND);
          return;
        }
        showResult(*player);
      }))
      .otherwise(scope_.guard([this](const platform::Error& e) {
        platform::logLine("friend_search: the search failed: " + platform::printableText(e.message()));
        game_.loadingOut();
      }));
}

// Needs an open window and no row standing; search sees to both just before the call.
void friend_search::showResult(const PartyObject& player) {
  found_ = player;
  rowScope_.begin();
  auto area = window_->childAs<platform::DisplayObjectContainer>("addArea");
  row_ = platform::Library::instance().createAs<platform::DisplayObjectContainer>("friend_search_list_btn");
  row_->setName("result");
  // The scroller keeps its area at y 0: the row stands below the controls.
  row_->setPosition(0, RESULT_TOP);
  PageWiring::label(*row_, "lv", countText(player.user.level, Rounding::None));
  PageWiring::label(
      *row_, "friend_num",
      countText(player.user.friends, Rounding::None) + "/" + countText(player.user.friends_max, Rounding::None));
  PageWiring::label(*row_, "name_id", player.user.name_id);
  PageWiring::label(*row_, "id", player.user.username);
  thumb_ = std::make_unique<cardImgController>("thum_item");
  auto img = row_->childAs<platform::DisplayObjectContainer>("img");
  // The picture takes no mouse events, neither itself nor through its children.
  img->setMouseEnabled(false);
  img->setMouseChildren(false);
  cardImgSource source = cardImgSource::fromLeader(player);
  // A picture that fails to load is passed over, and the row stays usable with its texts.
  thumb_->addCardImg(img, source).otherwise([](const platform::Error&) {});
  PageWiring::button(rowScope_, *row_, "btn0", [this] {
    soundUtil().setSound();
    closeWindow();
  });
  PageWiring::button(rowScope_, *row_, "btn1", [this] { sendRequest(); });
  area->addChild(row_);
  // The row's height plus a gap of 20, used both for the area's base and for the scroller: a row
  // 150 high gives 170, and the base reaches RESULT_TOP + 170.
  const double rowHeight = row_->height() + 20;
  area->child("base")->setHeight(RESULT_TOP + rowHeight);
  // The scroller needs the stage; while the page is not on one, the row is shown without
  // scrolling.
  if (auto* stage = clip_->stage()) {
    scroll_ = std::make_unique<scrollBar>(window_->childAs<platform::DisplayObjectContainer>("scBar"), area, *stage);
    scroll_->setupItem(350, 1, rowHeight, 1, 20, true);
  }
}

// Runs before each new result and on closing, often with nothing shown, hence the checks. The bar
// and the card image are told to clean up before their owners are released.
void friend_search::removeResult() {
  rowScope_.end();
  if (scroll_) scroll_->deleteBar();
  scroll_.reset();
  if (thumb_) thumb_->deleteAllCardImg();
  thumb_.reset();
  if (row_) row_->removeFromParent();
  row_.reset();
}

void friend_search::sendRequest() {
  if (!found_) return;
  // The rules are checked here first, so a refused request never reaches the server. Without a
  // player object they get level 0 and an empty name.
  if (auto refused = friendRequestRules::check(*found_, Me::my ? Me::my->level : 0, Me::my ? Me::my->username() : "")) {
    // The dialog text can carry markup, so the refusal is escaped before it is shown.
    notice(platform::HtmlText::escape(*refused));
    return;
  }
  Message::post(REQUEST_SUBJECT, REQUEST_BODY, {found_->user.username}, true)
      .then(scope_.guard([this](const platform::Value&) {
        // The notice comes after the window has gone and stays up, since it belongs to the page.
        closeWindow();
        notice(SENT);
      }))
      .otherwise(scope_.guard([this](const platform::Error& e) {
        platform::logLine("friend_search: the request was not sent: " + platform::printableText(e.message()));
        // The retry starts from the top, so the rules are checked again for the player then in
        // found_.
        game_.loadingOut(scope_.guard([this] { sendRequest(); }));
      }));
}

void friend_search::closeContents() {
  // The window was added to the page's clip by code, so it has to be removed here or it would
  // still be there at the next opening.
  closeWindow();
  if (comment_) comment_->closeCommentWindow();
}

}  // namespace qwd
