/*
 * Fills the page with one stored response, chosen by an index from TempStore, and leaves the
 * fields alone when the index or the entry is of no use.
 */
#include "view/under/game/game_detail_response.h"

#include <cmath>

#include "models/TempStore.h"
#include "models/dataController.h"
#include "view/up/PageWiring.h"

namespace qwd {

namespace {
constexpr std::string_view kHover[] = {"out", "over"};
constexpr ChildUse kPage[] = {{"title", ChildKind::Text},   {"prevBtn", ChildKind::Clip, kHover},
                              {"subject", ChildKind::Text}, {"discription", ChildKind::Text},
                              {"resBtn", ChildKind::Clip, kHover}};
constexpr SymbolUse kUses[] = {{"gameDetailResponse", kPage}};
}  // namespace

std::span<const SymbolUse> game_detail_response::symbolUses() { return kUses; }

void game_detail_response::openContents() {
  PageWiring::label(*clip_, "title", TITLE);
  PageWiring::button(scope_, *clip_, "prevBtn", [this] { game_.autoPageChange(Pages::game_friend_response, Transition::right); });
  PageWiring::button(scope_, *clip_, "resBtn", [] {});
  if (!facade_) return;
  const auto responses = facade_->friendResposeArray();
  const double index = TempStore::appData.get("game")["select_item_id"].numberOr(-1);
  // A missing or non-numeric index has become -1 and ends here, as do NaN, infinity and anything
  // from the size on: with 3 responses 2 passes and 3 does not. The test has to precede the cast,
  // because converting a negative or too large double to size_t is undefined.
  if (!std::isfinite(index) || index < 0 || index >= static_cast<double>(responses.size())) return;
  const auto& entry = responses[static_cast<size_t>(index)];
  const std::string subject = entry.ext.get("subject").textOr("");
  // An entry without a subject counts as none, so its description is not written either.
  if (subject.empty()) return;
  PageWiring::label(*clip_, "subject", subject);
  PageWiring::label(*clip_, "discription", entry.ext.get("discription").textOr(""));
}

}  // namespace qwd
