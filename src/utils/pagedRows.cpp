/*
 * Ties the paging, the kept rows and the order popup of one list page together. The paging calls
 * the page's callbacks, the page fills `rows_`, and `layOut` then fits the bar and passes the rows
 * back to the paging to slide in.
 */
#include "utils/pagedRows.h"

#include "utils/scrollBar.h"
#include "utils/soundUtil.h"
#include "utils/sortList.h"

namespace qwd {

pagedRows::pagedRows(platform::CallbackScope& scope, std::shared_ptr<platform::DisplayObjectContainer> clip)
    : clip_(std::move(clip)), scope_(scope), rows_(scope), popup_(std::make_unique<sortList>(clip_)) {}

pagedRows::~pagedRows() = default;

pagedList& pagedRows::startPaging(size_t perPage, double markersY, pagedList::ShowRows show,
                                  pagedList::ClearRows clear, std::optional<pagedList::MadeArrows> arrows) {
  // Copied before the callback is moved into the paging below, because `close` needs it too.
  clear_ = clear;
  // The old paging is destroyed first, taking its strip and listeners off the clip before the new
  // one is built.
  paging_.reset();
  paging_ = std::make_unique<pagedList>(scope_, clip_, perPage, markersY, std::move(show), std::move(clear), arrows);
  return *paging_;
}

void pagedRows::clearRows() {
  if (paging_) paging_->stopStagger();
  rows_.clear();
}

scrollBar* pagedRows::layOut(const scrolledRows::Row& area, double top, double viewHeight, double rowHeight,
                             double extraHeight) {
  if (rows_.empty()) return nullptr;
  // The content height is `top` plus the rows: 8 rows 70 apart from y 10 give 570.
  auto* bar = rows_.fit(*clip_, area, top + static_cast<double>(rows_.size()) * rowHeight, viewHeight, rowHeight,
                        extraHeight);
  if (paging_) paging_->stagger(rows_.sliding());
  return bar;
}

void pagedRows::sorted() {
  soundUtil().setSound();
  if (paging_) paging_->toFirstPage();
  popup_->deleteBtn();
}

void pagedRows::close() {
  if (paging_) paging_->close();
  if (clear_) clear_();
  else clearRows();
  popup_->deleteBtn();
}

}  // namespace qwd
