/*
 * Builds the friends tab's home each time it opens: it sets the texts, wires four buttons to page
 * changes and puts a count badge on each. Handlers that must pass state to the next page write it
 * to TempStore first and change the page afterwards. The badge counts come from figures the facade
 * already holds, read once per opening.
 */
#include "view/under/my_friend.h"

#include "models/TempStore.h"
#include "models/dataController.h"
#include "platform/display/TextField.h"
#include "view/up/PageWiring.h"

namespace qwd {

namespace {
constexpr std::string_view kHover[] = {"out", "over"};
constexpr ChildUse kPage[] = {{"title", ChildKind::Text},
                              {"btn0", ChildKind::Clip, kHover}, {"btn1", ChildKind::Clip, kHover},
                              {"btn2", ChildKind::Clip, kHover}, {"btn3", ChildKind::Clip, kHover},
                              {"mt0", ChildKind::Text},          {"mt1", ChildKind::Text},
                              {"mt2", ChildKind::Text},          {"mt3", ChildKind::Text},
                              {"btn0.c0.counter", ChildKind::Text}, {"btn1.c0.counter", ChildKind::Text},
                              {"btn2.c0.counter", ChildKind::Text}, {"btn3.c0.counter", ChildKind::Text}};
constexpr SymbolUse kUses[] = {{"myFriend", kPage}};
}  // namespace

std::span<const SymbolUse> my_friend::symbolUses() { return kUses; }

void my_friend::openContents() {
  PageWiring::label(*clip_, "title", TITLE);
  for (int i = 0; i < 4; ++i) PageWiring::label(*clip_, "mt" + std::to_string(i), LABELS[i]);
  // The friend list opens with no mail picked and not in sending mode: both fields are static and
  // outlive the page, so values set elsewhere would otherwise still be there.
  PageWiring::button(scope_, *clip_, "btn0", [this] {
    TempStore::appDataFriend.mail.reset();
    TempStore::appDataFriend.send = false;
    game_.autoPageChange(Pages::friends_list, Transition::left);
  });
  PageWiring::button(scope_, *clip_, "btn1", [this] { game_.autoPageChange(Pages::friend_search, Transition::left); });
  PageWiring::button(scope_, *clip_, "btn2", [this] {
    TempStore::setParamsForNextPage(platform::Record{{"top", false}});
    game_.autoPageChange(Pages::mails, Transition::left);
  });
  PageWiring::button(scope_, *clip_, "btn3", [this] { game_.autoPageChange(Pages::friend_profile, Transition::left); });
  // Without a facade the count is 0, which hides the badge, so the page still opens.
  setBadge(0, facade_ ? facade_->numOfNewFriends() : 0);
  setBadge(1, 0);
  setBadge(2, facade_ ? facade_->numOfNewMessages() : 0);
  setBadge(3, 0);
}

// A count of 3 shows the badge with "3"; 0 or less hides it and leaves the old text in place,
// unseen. The badge lies inside the button's clip, so mouse input is turned off for it and its
// children.
void my_friend::setBadge(int button, int count) {
  auto badge = clip_->childAs<platform::DisplayObjectContainer>("btn" + std::to_string(button) + ".c0");
  badge->setVisible(count > 0);
  badge->setMouseEnabled(false);
  badge->setMouseChildren(false);
  if (count > 0) badge->childAs<platform::TextField>("counter")->setText(std::to_string(count));
}

}  // namespace qwd
