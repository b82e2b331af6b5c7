/*
 * Compares the number of owned cards, read once in the constructor, with the box's capacity, read
 * anew at each check, and shows a dialog when the cards do not fit. Both dialog variants come from
 * `showDialog`, which makes one button per row of the `kWaysOut` table; they differ only in
 * whether the kept closer runs before the page change.
 */
#include "utils/memberChecker.h"

#include "models/TempStore.h"
#include "models/dynamics/Me.h"
#include "platform/core/Error.h"
#include "utils/GameShell.h"
#include "utils/countText.h"

namespace qwd {

namespace {

// The three ways out: the page each opens and the page parameters it sets
// first (none for the box upgrade).
struct WayOut {
  const char* caption;
  PageAddress page;
  const char* selectType;  // select_item_type, or null
  // Read only when `selectType` is set, so a row gives both or neither.
  const char* listKey;     // the selection emptied for the picker
};
constexpr WayOut kWaysOut[] = {
    {memberChecker::kEnlarge, Pages::box_upgrade, nullptr, nullptr},
    {memberChecker::kFuse, Pages::select_list, "power", "power_selected_list"},
    {memberChecker::kRelease, Pages::select_list, "sell", "sell_selected_list"},
};

// An unknown count shows "-".
std::string numberText(double n) { return std::isnan(n) ? "-" : countText(n, Rounding::Trunc); }
}  // namespace

memberChecker::memberChecker(std::shared_ptr<platform::DisplayObjectContainer> clip, dataController*,
                             GameShell* game)
    : dialog_(std::move(clip), game), game_(game) {
  if (!Me::my) throw platform::Error("memberChecker: no player is signed in");
  members_ = Me::my->numOfMembers();
}

double memberChecker::capacity() { return Me::my ? Me::my->cardBoxMax() : std::nan(""); }

bool memberChecker::checkMember(std::function<void()> closer) {
  // Equal counts pass: 50 cards fit a box of 50, 51 do not. A NaN capacity fails the comparison
  // and so counts as full.
  if (capacity() >= members_) return true;
  if (closer) {
    closer_ = std::move(closer);
    siegeOverMembers();
  } else {
    overMembers();
  }
  return false;
}

void memberChecker::overMembers() { showDialog(false); }

void memberChecker::siegeOverMembers() { showDialog(true); }

void memberChecker::close() { dialog_.closeCommentWindow(); }

void memberChecker::showDialog(bool siege) {
  close();
  auto o = std::make_shared<DialogOptions>();
  o->size = commentUtil::BIG;
  o->btn_num = 3;
  o->height = -100;
  std::function<void()> closer = siege ? closer_ : nullptr;
  GameShell* game = game_;
  for (const WayOut& way : kWaysOut) {
    o->funcMenu.push_back(way.caption);
    // The handler holds copies and no `this`, so a closer kept later does not change a dialog
    // already shown. The parameters are stored before the page change, for the page it opens.
    o->func.push_back([way, closer, game](platform::Event&) {
      if (way.selectType) {
        platform::Record params;
        params.set("select_item_type", platform::Value(way.selectType));
        params.set(way.listKey, platform::Value(platform::Value::List{}));
        TempStore::setParamsForNextPage(std::move(params));
      }
      if (closer) closer();
      if (game) game->autoPageChange(way.page);
    });
  }
  const std::string text = std::string(kText) + "<br><font color=\"#FF0000\">" + numberText(members_) +
                           "</font>/" + numberText(capacity());
  dialog_.commentWindow(text, true, o);
}

}  // namespace qwd
