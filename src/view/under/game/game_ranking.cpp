/*
 * Requests one server page of the ranking at a time and shows it as rows, paged again on the
 * screen by `paged_`. Mode, sort key and page number are the state of a request: each control
 * changes one of them and calls load(), which derives the query and replaces `list_` with the
 * answer. The first answer also wires the controls, later ones just redraw the rows. Row listeners
 * and pictures belong to the rows shown and go with them.
 */
#include "view/under/game/game_ranking.h"

#include "models/TempStore.h"
#include "models/dataController.h"
#include "models/dynamics/Me.h"
#include "platform/core/Log.h"
#include "platform/display/Library.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Stage.h"
#include "platform/display/TextField.h"
#include "utils/cardImgController.h"
#include "utils/countText.h"
#include "utils/scrollBar.h"
#include "utils/soundUtil.h"
#include "utils/sortList.h"
#include "view/up/PageWiring.h"

namespace qwd {

namespace {
constexpr std::string_view kHover[] = {"out", "over"};
constexpr std::string_view kModes[] = {"top", "myself"};
constexpr std::string_view kMedals[] = {"none", "medal3", "medal2", "medal1"};
constexpr ChildUse kPage[] = {{"title", ChildKind::Text},         {"prevBtn", ChildKind::Clip, kHover},
                              {"sortBtn", ChildKind::Clip, kHover}, {"changeBtn", ChildKind::Clip, kModes},
                              {"changeBtn.top_title", ChildKind::Text}, {"addArea", ChildKind::Container},
                              {"addArea.base"},                   {"scBar", ChildKind::Container},
                              {"nextP", ChildKind::Clip, kHover}, {"prevP", ChildKind::Clip, kHover}};
constexpr ChildUse kRow[] = {{"btn", ChildKind::Clip, kHover}, {"img", ChildKind::Clip, kMedals},
                             {"myLine"},                       {"ranking", ChildKind::Text},
                             {"name_id", ChildKind::Text},     {"success", ChildKind::Text},
                             {"timeout", ChildKind::Text},     {"time", ChildKind::Text}};
constexpr SymbolUse kUses[] = {{"gameRankingPage", kPage}, {"ranking_list_btn", kRow}, {"itemSortPage"}};
}  // namespace

std::span<const SymbolUse> game_ranking::symbolUses() { return kUses; }

game_ranking::game_ranking(Clip clip, dataController* facade, PageShell& game)
    : PageController(std::move(clip), facade, game),
      memory_(SORT_CONFIG_CTX, {SORTKEY_SCORE, SORTKEY_COMBO}, SORTKEY_SCORE) {}

game_ranking::~game_ranking() = default;

void game_ranking::openContents() {
  params_ = TempStore::getParamsFromPrevPage();
  category_ = params_.get("setting")["category"].textOr("battle");
  sortParam_ = memory_.load();
  // The button shows the mode a tap leads to, not the current one: the page starts around the
  // player's own rank, so the button starts on the "top" frame with the matching label.
  mode_ = rankingRules::MODE_MYSELF;
  page_ = 1;
  auto change = clip_->childAs<platform::MovieClip>("changeBtn");
  change->gotoAndStop(rankingRules::MODE_TOP);
  PageWiring::label(*change, "top_title", SHOW_TOP);
  // Read before the first load, since ownRank() takes the centre of the "myself" query from this
  // record. Without a facade or a player the record stays as it was.
  if (facade_ && Me::my) myRecordSet_ = facade_->getRecord(category_, Me::my->record());
  pictures_ = std::make_unique<cardImgController>("solider_list");
  paged_.startPaging(maxItemLength, MARKERS_Y, [this](size_t start, size_t end) { addList(start, end); },
                     [this] { removeRows(); });
}

void game_ranking::dataLoading() { load(true); }

// Follows the current sort key, so a change of key also moves the place around which the "myself"
// mode looks. A rank the record does not hold counts as 0.
double game_ranking::ownRank() const {
  const auto& rank = sortParam_ == SORTKEY_COMBO ? myRecordSet_.rank.combo : myRecordSet_.rank.score;
  return rank.value_or(0);
}

// `first` is handed on to the retry, so a first load that failed still goes through addItemData()
// and wires the controls once it succeeds.
void game_ranking::load(bool first) {
  PageWiring::label(*clip_, "title", sortParam_ == SORTKEY_COMBO ? TITLE_COMBO : TITLE_SCORE);
  // Kept in a member because showButtons() needs its nextIs and previousIs when the answer
  // arrives.
  query_ = rankingRules::query(mode_, page_, ownRank());
  facade_->getPlayersOrderedByRank(category_, query_.from, query_.quantity, sortParam_, page_, query_.perPage)
      .then(scope_.guard([this, first](const std::vector<PartyObject>& rows) {
        list_ = rows;
        if (first) addItemData();
        else renew();
        ++loadsShown_;
      }))
      .otherwise(scope_.guard([this, first](const platform::Error& e) {
        platform::logLine("game_ranking: the ranking cannot be loaded: " + platform::printableText(e.message()));
        game_.loadingOut(scope_.guard([this, first] { load(first); }));
      }));
}

void game_ranking::addItemData() {
  pagedList& paging = *paged_.paging();
  // Wiring happens once for this object; a second pass would add second listeners, and one tap
  // would then turn two pages.
  if (!wired_) {
    wired_ = true;
    paging.wire(
        [this] {
          soundUtil().setSound();
          page_ += 1;
          load(false);
        },
        [this] {
          soundUtil().setSound();
          page_ -= 1;
          load(false);
        });
    // No control reacts before the first load has been shown.
    PageWiring::button(scope_, *clip_, "prevBtn", [this] { game_.autoPageChange(Pages::game_training_room, Transition::right); });
    PageWiring::button(scope_, *clip_, "sortBtn", [this] { sortItemList(); });
    scope_.on(*clip_->child("changeBtn"), platform::PointerEvent::MOUSE_DOWN,
                                          [this](platform::Event&) { changeList(); });
    paging.maskRows(clip_->childAs<platform::DisplayObjectContainer>("addArea"), VIEW_TOP, VIEW_HEIGHT);
  }
  // The server may answer with fewer rows than the limit or more; at most 50 are shown, and an
  // empty answer gives 0.
  paging.load(std::min(list_.size(), maxItemLength));
  showButtons();
}

// Redraws after a change of page, mode or key. The new list starts at its first row, so the
// markers go back to index 0, and the previous and next buttons follow the new query.
void game_ranking::renew() {
  soundUtil().setSound();
  removeRows();
  addList(0, std::min(list_.size(), maxItemLength));
  paged_.popup().deleteBtn();
  paged_.paging()->colourMarkers(0);
  showButtons();
}

void game_ranking::showButtons() { paged_.paging()->showButtons(query_.nextIs, query_.previousIs); }

// Draws the rows `start` up to but not including `end` of `list_`. The index i finds the player,
// while i - start gives the place on the screen: with start 10 and rows 100 high, entry 12 stands
// at 200 + 100 × 2 = 400.
void game_ranking::addList(size_t start, size_t end) {
  removeRows();
  auto area = clip_->childAs<platform::DisplayObjectContainer>("addArea");
  const auto& library = platform::Library::instance();
  const std::string me = Me::my ? Me::my->username() : "";
  double rowHeight = 0;
  std::optional<size_t> ownAt;
  for (size_t i = start; i < end; ++i) {
    const PartyObject& p = list_[i];
    const TrainingRecord set = facade_->getRecord(category_, p.user.record);
    auto row = library.createAs<platform::DisplayObjectContainer>("ranking_list_btn");
    row->setName("rank" + std::to_string(i - start));
    rowHeight = row->height();
    row->setPosition(pagedList::ROW_START_X, VIEW_TOP + rowHeight * static_cast<double>(i - start));
    PageWiring::label(*row, "name_id", p.user.name_id);
    const double rank = (sortParam_ == SORTKEY_COMBO ? set.rank.combo : set.rank.score).value_or(0);
    PageWiring::label(*row, "ranking", countText(rank, Rounding::None));
    PageWiring::label(*row, "success", countText(set.combo.value_or(0), Rounding::None));
    std::string label, value;
    // Score order shows the score and combo order the time of the combo. A missing or zero value
    // leaves label and value empty, so the dereferences below are reached with a value present.
    if (sortParam_ == SORTKEY_SCORE && set.score.value_or(0) != 0) {
      label = SCORE_LABEL;
      value = countText(*set.score, Rounding::None);
    } else if (sortParam_ == SORTKEY_COMBO && set.comboTime.value_or(0) != 0) {
      label = TIME_LABEL;
      value = rankingRules::timeText(static_cast<int64_t>(*set.comboTime));
    }
    PageWiring::label(*row, "timeout", label);
    PageWiring::label(*row, "time", value);
    auto img = row->childAs<platform::MovieClip>("img");
    img->gotoAndStop(rankingRules::medalFrame(rank));
    // The picture takes no mouse events, so a press on it does not stop at the picture.
    img->setMouseEnabled(false);
    img->setMouseChildren(false);
    cardImgSource source = cardImgSource::fromLeader(p);
    // A picture that cannot be loaded leaves the row usable without it; the error is dropped on
    // purpose.
    pictures_->addCardImg(img, source).otherwise([](const platform::Error&) {});
    // An empty own name matches nobody, so without a logged-in player no row is marked.
    const bool mine = !me.empty() && p.user.username == me;
    row->child("myLine")->setVisible(mine);
    row->child("myLine")->setMouseEnabled(false);
    if (mine) ownAt = i - start;
    // The listener lives in the rows' scope and looks up `list_` by index when tapped. Rows must
    // therefore be redrawn whenever `list_` is replaced, as both branches of load() do.
    paged_.rows().scope().on(*row->child("btn"), platform::PointerEvent::MOUSE_DOWN, [this, i](platform::Event&) {
      const PartyObject chosen = list_[i];
      // The competition's setting goes along with the chosen player's name, so the next page
      // receives both.
      TempStore::setParamsForNextPage(platform::Record{{"select_item_id", chosen.user.username},
                                                       {"setting", params_.get("setting")}});
      TempStore::selectedPlayer = chosen;
      game_.autoPageChange(Pages::game_detail_prof, Transition::left);
    });
    paged_.rows().add(*area, row);
  }
  auto* bar = paged_.layOut(area, VIEW_TOP, VIEW_HEIGHT, rowHeight);
  // Brings the player's own row into view with some rows above it: at index 5 with rows 120 high
  // the bar moves to 600 - 200 = 400. An own row at index 0 is in view already and needs no move.
  if (bar && ownAt && *ownAt > 0) bar->point_move(static_cast<double>(*ownAt) * rowHeight - OWN_ROW_OFFSET);
}

void game_ranking::removeRows() {
  paged_.clearRows();
  if (pictures_) {
    pictures_->deleteAllCardImg();
    // A new controller for the next rows, so that they do not share one with the pictures just
    // deleted.
    pictures_ = std::make_unique<cardImgController>("solider_list");
  }
}

void game_ranking::changeList() {
  mode_ = mode_ == rankingRules::MODE_MYSELF ? rankingRules::MODE_TOP : rankingRules::MODE_MYSELF;
  auto change = clip_->childAs<platform::MovieClip>("changeBtn");
  const bool showingTop = mode_ == rankingRules::MODE_TOP;
  change->gotoAndStop(showingTop ? rankingRules::MODE_MYSELF : rankingRules::MODE_TOP);
  PageWiring::label(*change, "top_title", showingTop ? SHOW_MYSELF : SHOW_TOP);
  // A page number of one mode means nothing in the other, so the count starts again at 1.
  page_ = 1;
  load(false);
}

void game_ranking::sortItemList() {
  // The window is given `memory_` along with the current key; the choice comes back through the
  // callback, which starts again at page 1.
  paged_.popup().addSortWindow("itemSortPage", memory_, sortParam_, "ranking", scope_,
                               [this](const std::string& key) { sortAndLoad(key); });
}

void game_ranking::sortAndLoad(const std::string& key) {
  sortParam_ = key;
  page_ = 1;
  load(false);
}

// Pictures are deleted after the rows; the test covers a page closed before openContents() made
// the controller.
void game_ranking::closeContents() {
  paged_.close();
  if (pictures_) pictures_->deleteAllCardImg();
}

}  // namespace qwd
