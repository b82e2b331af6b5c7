/*
 * Lays out the facade's friend responses as rows, one page at a time. Opening the page hands the
 * paging two callbacks, one that fills a range of rows and one that clears them, and then tells it
 * how many responses there are. Pressing a row stores that response's index in the shared game
 * record and moves on to the training room page.
 */
#include "view/under/game/game_friend_response.h"

#include "models/TempStore.h"
#include "models/dataController.h"
#include "platform/display/Library.h"
#include "platform/display/TextField.h"
#include "utils/countText.h"
#include "view/up/PageWiring.h"

namespace qwd {

namespace {
constexpr std::string_view kHover[] = {"out", "over"};
constexpr ChildUse kPage[] = {{"title", ChildKind::Text},         {"prevBtn", ChildKind::Clip, kHover},
                              {"addArea", ChildKind::Container},  {"scBar", ChildKind::Container},
                              {"nextP", ChildKind::Clip, kHover}, {"prevP", ChildKind::Clip, kHover}};
constexpr ChildUse kRow[] = {{"btn"}, {"num", ChildKind::Text}, {"name_id", ChildKind::Text}, {"lv", ChildKind::Text}};
constexpr SymbolUse kUses[] = {{"gameFriendResponse", kPage}, {"response_list_btn", kRow}};
constexpr double kListTop = 245, kMarkersY = 804;
}  // namespace

std::span<const SymbolUse> game_friend_response::symbolUses() { return kUses; }

game_friend_response::game_friend_response(Clip clip, dataController* facade, PageShell& game)
    : PageController(std::move(clip), facade, game) {}

game_friend_response::~game_friend_response() = default;

void game_friend_response::openContents() {
  PageWiring::label(*clip_, "title", TITLE);
  PageWiring::button(scope_, *clip_, "prevBtn", [this] { game_.autoPageChange(Pages::game_bar, Transition::right); });
  pagedList& paging = paged_.startPaging(maxItemLength, kMarkersY,
                                         [this](size_t start, size_t end) { addList(start, end); },
                                         [this] { removeRows(); });
  paging.wire();
  paging.load(facade_ ? facade_->friendResposeArray().size() : 0);
}

// Fills the half-open range from start to end. Earlier rows go first, so a repeated call replaces
// the page instead of stacking a second set on it.
void game_friend_response::addList(size_t start, size_t end) {
  removeRows();
  if (!facade_) return;
  const auto responses = facade_->friendResposeArray();
  auto area = clip_->childAs<platform::DisplayObjectContainer>("addArea");
  // The second bound covers a list that is shorter now than the count given to the paging.
  for (size_t i = start; i < end && i < responses.size(); ++i) {
    auto row = platform::Library::instance().createAs<platform::DisplayObjectContainer>("response_list_btn");
    // The position counts from the start of the page, while the label and the stored index count
    // through the whole list: with start 30, response 31 sits one row height below 245 and is
    // labelled 31.
    row->setPosition(pagedList::ROW_START_X, kListTop + row->height() * static_cast<double>(i - start));
    PageWiring::label(*row, "num", std::to_string(i));
    PageWiring::label(*row, "name_id", responses[i].user.name_id);
    PageWiring::label(*row, "lv", "lv:" + countText(responses[i].user.level, Rounding::None));
    paged_.rows().scope().on(*row->child("btn"), platform::PointerEvent::MOUSE_DOWN, [this, i](platform::Event&) {
      TempStore::appData.at("game").mutableRecord().set("select_item_id", static_cast<double>(i));
      game_.autoPageChange(Pages::game_training_room, Transition::left);
    });
    paged_.rows().add(*area, row);
  }
  // The rows take no scroll bar: they only slide in.
  paged_.paging()->stagger(paged_.rows().sliding());
}

void game_friend_response::removeRows() { paged_.clearRows(); }

void game_friend_response::closeContents() { paged_.close(); }

}  // namespace qwd
