/*
 * Supplies the area contract's choice of draw table to the flow in `contractPage`. The base calls
 * `setLabels` first, which loads the entries, and `prepare` later, which binds the arrows and
 * reports ready. The label, the arrows and the draw all read `entries_[index_]`, so stepping
 * changes them together.
 */
#include "view/under/gacha/a_gacha.h"

#include "models/dynamics/Me.h"
#include "utils/soundUtil.h"
#include "view/under/gacha/contractSymbols.h"
#include "view/up/PageWiring.h"

namespace qwd {

a_gacha::a_gacha(Clip clip, dataController* facade, PageShell& game)
    : contractPage(std::move(clip), facade, game, contractTerms::Kind::Area) {}

std::span<const SymbolUse> a_gacha::symbolUses() { return contractSymbols::area(); }

void a_gacha::setLabels() {
  const int chapter = Me::my ? Me::my->getCurrentChapter() : 1;
  entries_ = dataController::getSettingsOfAreaGacha(chapter);
  // The current chapter's own entry, the last of the list.
  const int current = chapter - 2;
  // Chapter 5 gives 3, the fourth entry; chapter 1 gives -1 and is raised to 0. The empty case is
  // split off because the upper bound would be -1, below the lower one.
  index_ = entries_.empty() ? 0 : static_cast<size_t>(std::clamp(current, 0, static_cast<int>(entries_.size()) - 1));
  showEntry();
}

void a_gacha::prepare() {
  for (const char* arrow : {"prevP", "nextP"}) {
    const int by = std::string_view(arrow) == "prevP" ? -1 : 1;
    PageWiring::button(scope_, *clip_, arrow, scope_.guard([this, by] { step(by); }));
  }
  showEntry();
  ready();
}

void a_gacha::step(int by) {
  sound().setSound();
  if (by < 0 && index_ > 0) --index_;
  // Written as `index_ + 1 < size()` because `size() - 1` would wrap around on an empty list.
  if (by > 0 && index_ + 1 < entries_.size()) ++index_;
  showEntry();
}

void a_gacha::showEntry() {
  setText("title", entries_.empty() ? "地域契約" : entries_[index_].label);
  clip_->child("prevP")->setVisible(!entries_.empty() && index_ > 0);
  clip_->child("nextP")->setVisible(!entries_.empty() && index_ + 1 < entries_.size());
}

std::string a_gacha::lotSID() const { return entries_.empty() ? std::string() : entries_[index_].lotSID; }

void a_gacha::fillParams(drawResultParams& params) const {
  if (!entries_.empty()) params.setting = entries_[index_];
}

}  // namespace qwd
