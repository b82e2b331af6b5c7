/*
 * Loads the player's mail, sorts it and shows it a page at a time. Opening prepares the pager and
 * the picture loader, and loading fills the list and starts the paging; the pager then calls back
 * to build or remove the rows of one page. The sorted list is the shared state: rows refer to it
 * by index, so each reorder is followed by a call that tells the pager. Taps leave their choice in
 * the shared store before the page changes.
 */
#include "view/under/friend/mails.h"

#include "models/TempStore.h"
#include "models/dataController.h"
#include "platform/core/Log.h"
#include "platform/display/Library.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "utils/cardImgController.h"
#include "utils/friends/mailAge.h"
#include "utils/friends/mailOrder.h"
#include "utils/sortList.h"
#include "view/up/PageWiring.h"

namespace qwd {

namespace {
constexpr std::string_view kHover[] = {"out", "over"};
constexpr ChildUse kPage[] = {{"title", ChildKind::Text},      {"prevBtn", ChildKind::Clip, kHover},
                              {"sortBtn", ChildKind::Clip, kHover}, {"btn1", ChildKind::Clip, kHover},
                              {"btn1.title", ChildKind::Text}, {"addArea", ChildKind::Container},
                              {"addArea.base"},                {"scBar", ChildKind::Container},
                              {"nextP", ChildKind::Clip, kHover}, {"prevP", ChildKind::Clip, kHover}};
constexpr ChildUse kRow[] = {{"btn", ChildKind::Clip, kHover}, {"img", ChildKind::Container},
                             {"name_id", ChildKind::Text},     {"client", ChildKind::Text},
                             {"date", ChildKind::Text},        {"subject", ChildKind::Text}};
constexpr SymbolUse kUses[] = {{"mailsPage", kPage}, {"mail_list_btn", kRow}, {"newFlag"}, {"protectFlag"},
                               {"mailSortPage"}};
}  // namespace

std::span<const SymbolUse> mails::symbolUses() { return kUses; }

// The first match wins: a row marked both friend_ and admin gets the friend label.
std::string mails::clientLabel(const MessageRow& row) {
  if (row.friend_) return CLIENT_FRIEND;
  if (row.admin) return CLIENT_ADMIN;
  if (row.autho) return CLIENT_REQUEST;
  return "";
}

mails::mails(Clip clip, dataController* facade, PageShell& game)
    : PageController(std::move(clip), facade, game),
      memory_(mailOrder::SORT_CONFIG_CTX, mailOrder::keys(), mailOrder::DEFAULT) {
  PageWiring::label(*clip_, "title", TITLE);
  PageWiring::label(*clip_, "btn1.title", SEND);
}

// Defined here, where cardImgController is complete; the header only declares it, and the
// unique_ptr needs the full type to delete it.
mails::~mails() = default;

void mails::openContents() {
  pictures_ = std::make_unique<cardImgController>("solider_list");
  // This must run before a load succeeds, because shown() dereferences the pager without a check.
  paged_.startPaging(maxItemLength, MARKERS_Y, [this](size_t start, size_t end) { addList(start, end); },
                     [this] { removeRows(); });
  clip_->child("addArea")->setY(0);
}

void mails::dataLoading() { load(); }

void mails::load() {
  facade_->messageDataArray()
      .then(scope_.guard([this](const std::vector<MessageRow>& rows) {
        list_ = rows;
        shown();
      }))
      .otherwise(scope_.guard([this](const platform::Error& e) {
        platform::logLine("mails: the mail cannot be loaded: " + platform::printableText(e.message()));
        // One retry is offered; when it fails too, the plain error and back.
        if (retried_) {
          // No callback is passed this time, so no further retry is offered.
          game_.loadingOut();
          prevPage();
          return;
        }
        // Set before the dialog opens, so that a second failure takes the branch above. Nothing
        // resets it, so the page offers one retry in its whole life.
        retried_ = true;
        game_.loadingOut(scope_.guard([this] { load(); }));
      }));
}

void mails::shown() {
  sortParam_ = memory_.load();
  // The list is sorted before paging.load(), since addList() takes its rows straight from list_ by
  // index.
  mailOrder::sort(list_, sortParam_);
  pagedList& paging = *paged_.paging();
  // The controls are bound once, even if a later load brings control here again; a second pass
  // would bind the same handlers twice.
  if (!wired_) {
    wired_ = true;
    paging.wire();
    // No control reacts before the first load has been shown.
    PageWiring::button(scope_, *clip_, "prevBtn", [this] { prevPage(); });
    PageWiring::button(scope_, *clip_, "sortBtn", [this] { sortItemList(); });
    PageWiring::button(scope_, *clip_, "btn1", [this] {
      // Puts the friend list into recipient mode. It reads the flag while opening, so the flag is
      // set before the page change.
      TempStore::appDataFriend.send = true;
      game_.autoPageChange(Pages::friends_list, Transition::left);
    });
    paging.maskRows(clip_->childAs<platform::DisplayObjectContainer>("addArea"), LIST_TOP, VIEW_HEIGHT);
  }
  paging.load(list_.size());
}

// Builds the rows start to end - 1. Positions and names count from the top of the page, while data
// is taken by list index: for the range 30 to 60, list entry 30 becomes "mail0".
void mails::addList(size_t start, size_t end) {
  removeRows();
  auto area = clip_->childAs<platform::DisplayObjectContainer>("addArea");
  const auto& library = platform::Library::instance();
  // Stays 0 for an empty range, and layOut() is then given 0.
  double rowHeight = 0;
  for (size_t i = start; i < end; ++i) {
    const MessageRow& m = list_[i];
    auto row = library.createAs<platform::DisplayObjectContainer>("mail_list_btn");
    row->setName("mail" + std::to_string(i - start));
    rowHeight = row->height();
    row->setPosition(pagedList::ROW_START_X, LIST_TOP + rowHeight * static_cast<double>(i - start));
    PageWiring::label(*row, "name_id", m.name_id);
    // The flags stand side by side without gaps for absent ones. If the new flag is 40 wide it
    // sits at 168 and the protect flag at 168 + 40 + 8 = 216; alone, the protect flag sits at 168.
    double flagX = 168;
    for (auto [shows, symbol] : {std::pair{m.new_flg, "newFlag"}, std::pair{m.protect, "protectFlag"}}) {
      if (!shows) continue;
      auto flag = library.create(symbol);
      flag->setName(symbol);
      // The flag lies above the row's button and must not catch the press meant for it.
      flag->setMouseEnabled(false);
      flag->setPosition(flagX, 92);
      flagX += flag->width() + 8;
      row->addChild(flag);
    }
    auto img = row->childAs<platform::DisplayObjectContainer>("img");
    img->setMouseEnabled(false);
    img->setMouseChildren(false);
    cardImgSource source = cardImgSource::fromCardObject(m.card);
    // A picture that fails to load is ignored; the row stays usable without it.
    pictures_->addCardImg(img, source).otherwise([](const platform::Error&) {});
    PageWiring::label(*row, "client", clientLabel(m));
    PageWiring::label(*row, "date", m.date ? mailAge::dayText(*m.date) : "");
    PageWiring::label(*row, "subject", m.subject);
    auto btn = row->child("btn");
    // Bound in the rows' scope, not the page's, because rows are replaced while the page stays
    // open. The mail is looked up by index at the press, so rows built before a reorder would open
    // the wrong one.
    paged_.rows().scope().on(*btn, platform::PointerEvent::MOUSE_DOWN, [this, i](platform::Event&) {
      TempStore::appDataFriend.mail = list_[i];
      game_.autoPageChange(Pages::article, Transition::left);
    });
    paged_.rows().add(*area, row);
  }
  paged_.layOut(area, LIST_TOP, VIEW_HEIGHT, rowHeight);
}

void mails::removeRows() {
  paged_.clearRows();
  // The scroller moves this area, so a new page of rows has to start from the top again.
  clip_->child("addArea")->setY(0);
}

void mails::sortItemList() {
  paged_.popup().addSortWindow("mailSortPage", memory_, sortParam_, "mail", scope_,
                               [this](const std::string& key) { sortChange(key); });
}

// Reorders the mail already loaded, without a new request, and then has the pager follow the new
// order.
void mails::sortChange(const std::string& key) {
  sortParam_ = key;
  mailOrder::sort(list_, key);
  paged_.sorted();
}

// Serves both the back button and the second failed load.
void mails::prevPage() {
  const bool top = TempStore::getParamsFromPrevPage().get("top").truthy();
  if (top) game_.autoPageChange(Pages::my_game, Transition::right);
  else game_.autoPageChange(Pages::my_friend, Transition::right);
}

void mails::closeContents() {
  paged_.close();
  // The picture loader exists only once the page has been opened, hence the check.
  if (pictures_) pictures_->deleteAllCardImg();
}

}  // namespace qwd
