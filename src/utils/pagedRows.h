#pragma once

#include <memory>
#include <optional>

#include "platform/core/CallbackScope.h"
#include "platform/display/DisplayObjectContainer.h"
#include "utils/pagedList.h"
#include "utils/scrolledRows.h"

namespace qwd {

class scrollBar;
class sortList;

// The parts that the list pages shown a page at a time handle alike: the
// paging (pagedList, begun by `startPaging`), the rows of the shown page with
// their listeners and scroll bar (scrolledRows) and the order popup
// (sortList). The page builds its rows and keeps what differs: the pictures
// and marks in its rows, where its rows stand, what a tap does. A page whose
// items are a grid of tiles keeps them itself and leaves `rows` empty.
class pagedRows {
 public:
  // What the parts bind ends with `scope`, the scope of the page they serve,
  // at the latest; the popup and the paging's strip go on `clip`.
  pagedRows(platform::CallbackScope& scope, std::shared_ptr<platform::DisplayObjectContainer> clip);
  ~pagedRows();
  pagedRows(const pagedRows&) = delete;
  pagedRows& operator=(const pagedRows&) = delete;

  // Begins the paging anew (see pagedList's constructor), over `perPage`
  // rows a page with its markers at y `markersY`; `show` builds a page's
  // rows, `clear` removes them (the page's own clearing, which calls
  // `clearRows`).
  pagedList& startPaging(size_t perPage, double markersY, pagedList::ShowRows show, pagedList::ClearRows clear,
                         std::optional<pagedList::MadeArrows> arrows = std::nullopt);
  // The paging (null before `startPaging`).
  pagedList* paging() const { return paging_.get(); }
  scrolledRows& rows() { return rows_; }
  const scrolledRows& rows() const { return rows_; }
  sortList& popup() const { return *popup_; }

  // Ends the shown page: its slide-in stopped, then its rows, their
  // listeners and their bar.
  void clearRows();
  // The end of laying out the kept rows, `rowHeight` apart from y `top` of
  // `area`: when there are any, the area's "base" as tall as `top` and the
  // rows, the bar over a view `viewHeight` high with `extraHeight` to spare
  // (scrolledRows::fit), then the rows' slide-in. Returns the bar (null
  // without rows or off stage).
  scrollBar* layOut(const scrolledRows::Row& area, double top, double viewHeight, double rowHeight,
                    double extraHeight = 5);
  // Once the list is sorted by the order the player chose in the popup: the
  // tap sound, the first page shown anew, the popup closed.
  void sorted();
  // The page's close: the paging ended (its slide-in, strip, mask and
  // buttons), the rows removed by the page's `clear` (else `clearRows`), the
  // popup closed.
  void close();

 private:
  std::shared_ptr<platform::DisplayObjectContainer> clip_;
  platform::CallbackScope& scope_;
  scrolledRows rows_;
  std::unique_ptr<sortList> popup_;
  std::unique_ptr<pagedList> paging_;
  pagedList::ClearRows clear_;
};

}  // namespace qwd
