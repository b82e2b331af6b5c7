/*
 * Loads the bestiary, sorts it by the saved order and shows it in pages of thumbnail items.
 * openContents hands the paging two callbacks, addList to build a range and removeItems to take it
 * down; load then fetches the data and addItemData sorts it, wires the buttons and starts the
 * paging. The rows refer to list_ by index, so a change to its order or content has to be followed
 * by a rebuild. Selecting a met enemy passes it to the detail page through TempStore.
 */
#include "view/under/etc/monster_list.h"

#include <algorithm>

#include "connector/Logger.h"
#include "controllers/TaskProcessor.h"
#include "models/TempStore.h"
#include "models/consts/LogicToJudge.h"
#include "models/dataController.h"
#include "models/statics/Enemy.h"
#include "models/statics/Image.h"
#include "platform/display/Event.h"
#include "platform/display/Library.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "utils/cardImgController.h"
#include "utils/cardImgSource.h"
#include "utils/scrollBar.h"
#include "utils/sortList.h"
#include "view/up/PageWiring.h"

namespace qwd {

namespace {
constexpr std::string_view kOverOut[] = {"over", "out"};
// The same spelling is used by gotoAndStop in addList; the two must change together.
constexpr std::string_view kThumb[] = {"unknow"};
constexpr ChildUse kPage[] = {{"title", ChildKind::Text},
                              {"max_member", ChildKind::Text},
                              {"addArea", ChildKind::Container},
                              {"addArea.base", ChildKind::Any},
                              {"scBar", ChildKind::Container},
                              {"prevBtn", ChildKind::Clip, kOverOut},
                              {"prevBtn.btnText", ChildKind::Text},
                              {"sortBtn", ChildKind::Clip, kOverOut}};
constexpr ChildUse kItem[] = {{"title", ChildKind::Text}, {"thum", ChildKind::Clip, kThumb}, {"thum.img", ChildKind::Container}};
constexpr SymbolUse kUses[] = {{"monsterList", kPage}, {"monster_item_btn", kItem}};
constexpr std::string_view kLogics[] = {LogicToJudge::known};
constexpr double kMarkersY = 806;
// The arrows made for each page, left and right below the list.
const pagedList::MadeArrows kArrows{{584, 802, 44, 44}, {12, 802, 44, 44}};

// The sort table: each order's key, compared before staticID.
int compareKeys(const EnemyObject& a, const EnemyObject& b, const std::string& order) {
  // Gives -1, 0 or 1 using < alone. Element and variety negate it and so run in descending text
  // order: "human" comes before "bird". An order not named below, "init" included, compares the
  // first area.
  auto cmp = [](const auto& x, const auto& y) { return x < y ? -1 : y < x ? 1 : 0; };
  if (order == "element") return -cmp(a.element, b.element);
  if (order == "variety") return -cmp(a.variety, b.variety);
  if (order == "meeting") return cmp(a.orderOfMeeting, b.orderOfMeeting);
  return cmp(a.firstAreaIndex, b.firstAreaIndex);
}
}  // namespace

std::span<const SymbolUse> monster_list::symbolUses() { return kUses; }

void monster_list::sortBy(std::vector<std::shared_ptr<EnemyObject>>& list, const std::string& order) {
  std::stable_sort(list.begin(), list.end(), [&order](const auto& a, const auto& b) {
    const int c = compareKeys(*a, *b, order);
    // Equal keys fall back to staticID, ascending even where the key itself descends: two enemies
    // of the same area with ids "m2" and "m1" come out as "m1", "m2". The strict < returns false
    // for equal entries, as the sort requires.
    return c != 0 ? c < 0 : a->staticID < b->staticID;
  });
}

std::string monster_list::countText(size_t listed, size_t all) { return std::to_string(listed) + "/" + std::to_string(all); }

monster_list::monster_list(Clip clip, dataController* facade, PageShell& game)
    : PageController(std::move(clip), facade, game) {
  // Made under the same condition as the load in openContents, so addItemData can use it unchecked
  // on that path.
  if (facade_) processor_ = std::make_unique<TaskProcessor>(*facade_, game_);
}

monster_list::~monster_list() = default;

void monster_list::openContents() {
  args_ = TempStore::getParamsFromPrevPage();
  PageWiring::label(*clip_, "title", "");
  PageWiring::label(*clip_, "max_member", "");
  PageWiring::label(*clip_, "prevBtn.btnText", "戻る");
  // The total of the count label: 12 listed out of 80 enemies reads "12/80".
  maxItem_ = Enemy::instances().size();
  paged_.startPaging(maxItemLength, kMarkersY, [this](size_t start, size_t end) { addList(start, end); },
                     [this] { removeItems(); }, kArrows);
  if (facade_) load();
}

void monster_list::load() {
  facade_->getMonsterDataArray()
      .then(scope_.guard([this](const std::vector<std::shared_ptr<EnemyObject>>& list) { addItemData(list); }),
            scope_.guard([this](const platform::Error& e) {
              Logger::log("monster_list", 1, "the bestiary did not load: " + e.message());
              // load is passed on as the callback for another try, guarded so that it does nothing
              // once the page's scope has ended.
              game_.loadingOut(scope_.guard([this] { load(); }));
            }))
      .done();
}

void monster_list::addItemData(std::vector<std::shared_ptr<EnemyObject>> list) {
  list_ = std::move(list);
  sortParam_ = dataController::getSortConfig(SORT_CONFIG_CTX).value_or("init");
  sortBy(list_, sortParam_);
  // Wiring happens once per opening, however often data arrives; closeContents clears the flag so
  // that the next opening wires again.
  if (!ready_) {
    PageWiring::button(scope_, *clip_, "prevBtn", [this] {
      TempStore::setParamsForNextPage(args_);
      game_.autoPageChange(Pages::info, Transition::right);
    });
    PageWiring::button(scope_, *clip_, "sortBtn", [this] { openSort(); });
    paged_.paging()->wire();
  }
  PageWiring::label(*clip_, "title", TITLE);
  PageWiring::label(*clip_, "max_member", countText(list_.size(), maxItem_));
  // Rows of an earlier list go first, because their click handlers hold indexes into the list just
  // replaced.
  removeItems();
  paged_.paging()->load(list_.size());
  ready_ = true;
  processor_->finalizeTasksAndShow(kLogics).done();
}

void monster_list::addList(size_t start, size_t end) {
  // Row handlers have a scope of their own, so removing the rows ends them and leaves the page's
  // buttons working.
  itemScope_.begin();
  auto area = clip_->childAs<platform::DisplayObjectContainer>("addArea");
  auto& lib = platform::Library::instance();
  double itemHeight = 0;
  // The second test cuts off a last page that is not full: a range of 20 to 40 over 25 entries
  // makes five rows.
  for (size_t i = start; i < end && i < list_.size(); ++i) {
    const EnemyObject& enemy = *list_[i];
    auto item = lib.createAs<platform::DisplayObjectContainer>("monster_item_btn");
    const size_t k = i - start;
    itemHeight = item->height();
    // k counts within the page, while i stays the index into the whole list. With 4 items per
    // line, k = 5 falls in column 1 of row 1, one item and gap to the right and one down. x starts
    // with a gap, y directly at the top of `base`.
    item->setPosition(ITEM_GAP + static_cast<double>(k % PER_LINE) * (item->width() + ITEM_GAP),
                      area->child("base")->y() + static_cast<double>(k / PER_LINE) * (itemHeight + ITEM_GAP));
    item->setMouseEnabled(false);
    auto thum = item->childAs<platform::MovieClip>("thum");
    if (enemy.haveMetBefore()) {
      PageWiring::label(*item, "title", enemy.name_id);
      // The composer is kept because the picture may be finished later, and removeItems needs it
      // to delete the images.
      auto& composer = pictures_.emplace_back(std::make_unique<cardImgController>("monster_thum_item"));
      cardImgSource source;
      source.title = enemy.title;
      source.element = enemy.element;
      source.img = enemy.img ? enemy.img->getBmpData() : nullptr;
      source.detail_img = enemy.detail_img ? enemy.detail_img->getBmpData() : nullptr;
      // A picture that cannot be composed leaves the item without it.
      composer->addCardImg(thum->childAs<platform::DisplayObjectContainer>("img"), source)
          .otherwise([name = enemy.staticID](const platform::Error& e) {
            // Uses a copied name and nothing of the page, so it needs no scope guard if it runs
            // after the rows are gone.
            Logger::log("monster_list", 1, "no picture for " + name + ": " + e.message());
          });
      thum->setButtonMode(true);
      // Captures the index, not the enemy, so it is valid only until list_ is reordered.
      itemScope_.on(*thum, platform::PointerEvent::CLICK, [this, i](platform::Event&) { selectItem(i); });
    } else {
      PageWiring::label(*item, "title", UNKNOWN_NAME);
      // An enemy not yet met shows the placeholder frame and takes no input, so its detail page
      // cannot be opened from here.
      thum->gotoAndStop("unknow");
      thum->setMouseEnabled(false);
      thum->setMouseChildren(false);
    }
    area->addChild(item);
    items_.push_back(item);
  }
  // The rows show only in the list's view, above the page markers.
  if (!paged_.paging()->masksRows()) paged_.paging()->maskRows(area, area->child("base")->y(), VIEW_HEIGHT);
  auto* stage = clip_->stage();
  // With no rows or no stage, scroll_ stays null, which removeItems allows for.
  if (items_.empty() || !stage) return;
  scroll_ = std::make_unique<scrollBar>(clip_->childAs<platform::DisplayObjectContainer>("scBar"), area, *stage);
  // The line height passed here equals the y step used to place the rows; change both together.
  scroll_->setupItem(VIEW_HEIGHT, items_.size(), itemHeight + ITEM_GAP, PER_LINE, 50, true);
}

void monster_list::removeItems() {
  // Handlers end first, so no click can reach a row while it is being taken down. The pictures are
  // deleted before the items that hold them.
  itemScope_.end();
  for (auto& p : pictures_) p->deleteAllCardImg();
  pictures_.clear();
  for (auto& item : items_) item->removeFromParent();
  items_.clear();
  if (scroll_) scroll_->deleteBar();
  scroll_.reset();
}

void monster_list::openSort() {
  std::vector<sortList::Handler> handlers;
  // The mark falls on the last of the four orders when sortParam_ matches none of them.
  int marked = 3;
  for (int k = 0; k < 4; ++k) {
    if (sortParam_ == SORTS[k]) marked = k;
    handlers.push_back([this, k](platform::Event&) { sortChange(SORTS[k]); });
  }
  paged_.popup().addSortWindow("monsterSortPage", std::move(handlers), marked, "monster");
}

void monster_list::sortChange(const std::string& order) {
  // compareKeys reads orderOfMeeting, so it is brought up to date on the entries before sorting.
  if (order == "meeting")
    for (auto& e : list_) e->updateOrderOfMeeting();
  sortParam_ = order;
  sortBy(list_, sortParam_);
  // Saved under the context addItemData reads, so the next opening starts with this order.
  dataController::saveSortConfig(sortParam_, SORT_CONFIG_CTX);
  paged_.sorted();
}

void monster_list::selectItem(size_t index) {
  if (index >= list_.size()) return;
  // The id and the object are both handed over, because the detail page shows the entry only when
  // they agree.
  args_.set("select_item_id", list_[index]->staticID);
  TempStore::selectedMonster = list_[index];
  TempStore::setParamsForNextPage(args_);
  // The detail page's back button brings the bottom menu in again.
  game_.outUnderMenu();
  game_.autoPageChange(Pages::monster_detail, Transition::left);
}

void monster_list::closeContents() {
  paged_.close();
  // Lets the next opening wire its buttons and paging afresh.
  ready_ = false;
}

}  // namespace qwd
