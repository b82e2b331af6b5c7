#include "view/under/friend/playerListPage.h"

#include "platform/core/Log.h"
#include "platform/display/Library.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "utils/cardImgController.h"
#include "utils/friends/mailAge.h"
#include "utils/friends/playerOrder.h"
#include "utils/pagedList.h"
#include "utils/scrollBar.h"
#include "utils/soundUtil.h"
#include "utils/sortList.h"
#include "view/up/PageWiring.h"

namespace qwd {

namespace {
constexpr std::string_view kButton[] = {"out", "over", "send_out"};
constexpr std::string_view kParams[] = {"init", "element", "lvheight", "lvlow", "rareheight", "rarelow", "style"};
constexpr ChildUse kRow[] = {{"btn", ChildKind::Clip, kButton}, {"img", ChildKind::Container},
                             {"name_id", ChildKind::Text},      {"date", ChildKind::Text},
                             {"element", ChildKind::Container}, {"params", ChildKind::Clip, kParams},
                             {"params.txt_data", ChildKind::Text}};
constexpr SymbolUse kUses[] = {{"friend_list_btn", kRow}, {"favoriteFlag"}, {"itemSortPage"},
                               {"mark_earth"}, {"mark_water"}, {"mark_window"}, {"mark_fire"},
                               {"mark_light"}, {"mark_dark"}, {"mark_none"}};

void plain(platform::DisplayObjectContainer& row, std::string_view path, const std::string& text) {
  auto t = row.childAs<platform::TextField>(path);
  t->setText(text);
  t->setMouseEnabled(false);
}
}  // namespace

std::span<const SymbolUse> playerListPage::rowUses() { return kUses; }

playerListPage::playerListPage(Clip clip, dataController* facade, PageShell& game, std::string sortContext,
                               bool favouritesFirst)
    : PageController(std::move(clip), facade, game),
      memory_(std::move(sortContext), playerOrder::keys(), playerOrder::DEFAULT),
      favouritesFirst_(favouritesFirst) {
  popup_ = std::make_unique<sortList>(clip_);
}

playerListPage::~playerListPage() = default;

void playerListPage::dataLoading() {
  pictures_ = std::make_unique<cardImgController>("solider_list");
  paging_ = std::make_unique<pagedList>(
      scope_, clip_, perPage(), MARKERS_Y, [this](size_t start, size_t end) { addList(start, end); }, [this] { removeRows(); });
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

void playerListPage::loadFailed() { game_.loadingOut(scope_.guard([this] { load(); })); }

void playerListPage::shown() {
  sortParam_ = memory_.load();
  playerOrder::sort(list_, sortParam_, favouritesFirst_);
  if (!wired_) {
    wired_ = true;
    paging_->wire();
    PageWiring::button(scope_, *clip_, "prevBtn", [this] { back(); });
    PageWiring::button(scope_, *clip_, "sortBtn", [this] { sortItemList(); });
    paging_->maskRows(clip_->childAs<platform::DisplayObjectContainer>("addArea"), VIEW_TOP, VIEW_HEIGHT);
  }
  paging_->load(list_.size());
  loaded();
}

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
    plain(*row, "name_id", p.user.name_id);
    plain(*row, "date", p.user.last_login ? mailAge::dayText(*p.user.last_login) : "");
    auto element = row->childAs<platform::DisplayObjectContainer>("element");
    element->setMouseChildren(false);
    element->setMouseEnabled(false);
    auto mark = library.create(playerOrder::elementMark(p.leader.element));
    mark->setWidth(50);
    mark->setHeight(50);
    element->addChild(mark);
    auto params = row->childAs<platform::MovieClip>("params");
    params->gotoAndStop(sortParam_);
    params->setMouseEnabled(false);
    params->setMouseChildren(false);
    plain(*params, "txt_data", playerOrder::valueText(p, sortParam_));
    if (p.user.favorite) {
      auto flag = library.create("favoriteFlag");
      flag->setName("favoriteFlag");
      flag->setMouseEnabled(false);
      flag->setPosition(row->width() / 2 - 60, flag->height() / 2);
      row->addChild(flag);
    }
    auto img = row->childAs<platform::DisplayObjectContainer>("img");
    img->setMouseEnabled(false);
    img->setMouseChildren(false);
    cardImgSource source = cardImgSource::fromLeader(p);
    pictures_->addCardImg(img, source).otherwise([](const platform::Error&) {});
    auto btn = row->childAs<platform::MovieClip>("btn");
    btn->gotoAndStop(rowFrame());
    rows_.scope().on(*btn, platform::PointerEvent::MOUSE_DOWN, [this, i](platform::Event&) {
      const PartyObject chosen = list_[i];
      rowTapped(chosen);
    });
    rows_.add(*area, row);
  }
  if (rows_.empty()) return;
  rows_.fit(*clip_, area, static_cast<double>(rows_.size()) * rowHeight + VIEW_TOP, VIEW_HEIGHT, rowHeight, 5);
  paging_->stagger(rows_.sliding());
}

void playerListPage::removeRows() {
  rows_.clear();
  clip_->child("addArea")->setY(0);
}

void playerListPage::sortItemList() {
  popup_->addSortWindow("itemSortPage", memory_, sortParam_, "normal", scope_,
                        [this](const std::string& key) { sortChange(key); });
}

void playerListPage::sortChange(const std::string& key) {
  sortParam_ = key;
  playerOrder::sort(list_, key, favouritesFirst_);
  soundUtil().setSound();
  paging_->toFirstPage();
  popup_->deleteBtn();
}

void playerListPage::closeContents() {
  if (paging_) paging_->close();
  removeRows();
  if (popup_) popup_->deleteBtn();
  if (pictures_) pictures_->deleteAllCardImg();
}

}  // namespace qwd
