/*
 * Runs the common course of a player list: fetch, sort, wire the controls, then show one page of
 * rows at a time. The subclass is asked for the data and the page size, and is told of taps,
 * failures and finished loads. The sorted list and the current sort key are shared by all steps;
 * rows hold indexes into the list and show a value chosen by the key, so both go stale when either
 * changes. The pager must be started before a load succeeds.
 */
#include "view/under/friend/playerListPage.h"

#include "platform/core/Log.h"
#include "platform/display/Library.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "utils/cardImgController.h"
#include "utils/friends/mailAge.h"
#include "utils/friends/playerOrder.h"
#include "utils/sortList.h"
#include "view/up/PageWiring.h"

namespace qwd {

namespace {
constexpr std::string_view kButton[] = {"out", "over", "send_out"};
// These frames carry the names of sort keys, because addList() uses the current key as the frame
// name.
constexpr std::string_view kParams[] = {"init", "element", "lvheight", "lvlow", "rareheight", "rarelow", "style"};
constexpr ChildUse kRow[] = {{"btn", ChildKind::Clip, kButton}, {"img", ChildKind::Container},
                             {"name_id", ChildKind::Text},      {"date", ChildKind::Text},
                             {"element", ChildKind::Container}, {"params", ChildKind::Clip, kParams},
                             {"params.txt_data", ChildKind::Text}};
constexpr SymbolUse kUses[] = {{"friend_list_btn", kRow}, {"favoriteFlag"}, {"itemSortPage"},
                               {"mark_earth"}, {"mark_water"}, {"mark_window"}, {"mark_fire"},
                               {"mark_light"}, {"mark_dark"}, {"mark_none"}};
}  // namespace

std::span<const SymbolUse> playerListPage::rowUses() { return kUses; }

playerListPage::playerListPage(Clip clip, dataController* facade, PageShell& game, std::string sortContext,
                               bool favouritesFirst)
    : PageController(std::move(clip), facade, game),
      memory_(std::move(sortContext), playerOrder::keys(), playerOrder::DEFAULT),
      favouritesFirst_(favouritesFirst) {}

// The header only declares cardImgController, so the destructor is placed where the type is
// complete.
playerListPage::~playerListPage() = default;

void playerListPage::dataLoading() {
  pictures_ = std::make_unique<cardImgController>("solider_list");
  // The pager is started here and not in the constructor because perPage() is virtual and may
  // depend on what openContents() worked out, as it does in the friend list.
  paged_.startPaging(perPage(), MARKERS_Y, [this](size_t start, size_t end) { addList(start, end); },
                     [this] { removeRows(); });
  clip_->child("addArea")->setY(0);
  load();
}

void playerListPage::load() {
  fetch()
      .then(scope_.guard([this](const std::vector<PartyObject>& rows) {
        list_ = rows;
        shown();
      }))
      .otherwise(scope_.guard([this](const platform::Error& e) {
        platform::logLine(std::string(clip_->name()) + ": the players cannot be loaded: " +
                          platform::printableText(e.message()));
        loadFailed();
      }));
}

// Each failure offers the dialog again, and its callback starts a whole new load, so the number of
// retries has no limit here.
void playerListPage::loadFailed() { game_.loadingOut(scope_.guard([this] { load(); })); }

void playerListPage::shown() {
  sortParam_ = memory_.load();
  playerOrder::sort(list_, sortParam_, favouritesFirst_);
  pagedList& paging = *paged_.paging();
  // A subclass may call load() again; the controls and the mask are set up on the first success
  // only.
  if (!wired_) {
    wired_ = true;
    paging.wire();
    PageWiring::button(scope_, *clip_, "prevBtn", [this] { back(); });
    PageWiring::button(scope_, *clip_, "sortBtn", [this] { sortItemList(); });
    paging.maskRows(clip_->childAs<platform::DisplayObjectContainer>("addArea"), VIEW_TOP, VIEW_HEIGHT);
  }
  paging.load(list_.size());
  // Comes last, so an override can rely on list() being filled and sorted and on the pager having
  // been loaded.
  loaded();
}

// Builds the rows start to end - 1 after clearing the previous ones. For the range 30 to 60, list
// entry 32 becomes "player2" and stands two row heights below the first row.
void playerListPage::addList(size_t start, size_t end) {
  removeRows();
  auto area = clip_->childAs<platform::DisplayObjectContainer>("addArea");
  const auto& library = platform::Library::instance();
  double rowHeight = 0;
  for (size_t i = start; i < end; ++i) {
    const PartyObject& p = list_[i];
    auto row = library.createAs<platform::DisplayObjectContainer>("friend_list_btn");
    row->setName("player" + std::to_string(i - start));
    rowHeight = row->height();
    row->setPosition(pagedList::ROW_START_X, rowHeight * static_cast<double>(i - start) + VIEW_TOP);
    PageWiring::label(*row, "name_id", p.user.name_id);
    // A player with no recorded sign-in gets an empty text in place of a day.
    PageWiring::label(*row, "date", p.user.last_login ? mailAge::dayText(*p.user.last_login) : "");
    auto element = row->childAs<platform::DisplayObjectContainer>("element");
    element->setMouseChildren(false);
    // Both switches are needed: this one covers the container itself, the one before it the mark
    // placed inside. Presses then reach the row's button.
    element->setMouseEnabled(false);
    auto mark = library.create(playerOrder::elementMark(p.leader.element));
    // Every mark is forced to the same size, whatever its symbol measures.
    mark->setWidth(50);
    mark->setHeight(50);
    element->addChild(mark);
    auto params = row->childAs<platform::MovieClip>("params");
    // The frame and the text beside it must use the same key, or the row would show a value under
    // the wrong heading.
    params->gotoAndStop(sortParam_);
    params->setMouseEnabled(false);
    params->setMouseChildren(false);
    PageWiring::label(*params, "txt_data", playerOrder::valueText(p, sortParam_));
    if (p.user.favorite) {
      auto flag = library.create("favoriteFlag");
      flag->setName("favoriteFlag");
      flag->setMouseEnabled(false);
      // Measured from the middle of the row: a row 600 wide puts the flag at x 300 - 60 = 240, and
      // a flag 40 high at y 20.
      flag->setPosition(row->width() / 2 - 60, flag->height() / 2);
      row->addChild(flag);
    }
    auto img = row->childAs<platform::DisplayObjectContainer>("img");
    img->setMouseEnabled(false);
    img->setMouseChildren(false);
    cardImgSource source = cardImgSource::fromLeader(p);
    // A failed picture is swallowed so that it does not count as a failed load of the list.
    pictures_->addCardImg(img, source).otherwise([](const platform::Error&) {});
    auto btn = row->childAs<platform::MovieClip>("btn");
    // The subclass picks the look; the friend list answers "send_out" while a mail recipient is
    // being chosen.
    btn->gotoAndStop(rowFrame());
    paged_.rows().scope().on(*btn, platform::PointerEvent::MOUSE_DOWN, [this, i](platform::Event&) {
      // A copy, so the reference given to rowTapped() stays valid even if the handler leads to
      // list_ being replaced or sorted.
      const PartyObject chosen = list_[i];
      rowTapped(chosen);
    });
    paged_.rows().add(*area, row);
  }
  paged_.layOut(area, VIEW_TOP, VIEW_HEIGHT, rowHeight);
}

void playerListPage::removeRows() {
  paged_.clearRows();
  // Undoes any scrolling, so the next rows start at the top of the view.
  clip_->child("addArea")->setY(0);
}

void playerListPage::sortItemList() {
  paged_.popup().addSortWindow("itemSortPage", memory_, sortParam_, "normal", scope_,
                               [this](const std::string& key) { sortChange(key); });
}

void playerListPage::sortChange(const std::string& key) {
  // The key is stored before the pager is told, because rebuilt rows read it for their frame and
  // value.
  sortParam_ = key;
  playerOrder::sort(list_, key, favouritesFirst_);
  paged_.sorted();
}

void playerListPage::closeContents() {
  paged_.close();
  // Pictures exist only after dataLoading() has run, so a page closed earlier has none to delete.
  if (pictures_) pictures_->deleteAllCardImg();
}

}  // namespace qwd
