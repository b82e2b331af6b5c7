#pragma once

#include <memory>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/core/CallbackScope.h"
#include "utils/scrollBar.h"

namespace qwd {

// The rows a list page shows for its current page, the listeners bound to
// them and the scroll bar over them, ended together. `start` ends the shown
// rows (their listeners first, then the bar, then the rows, taken out of
// their area) and hands the scope for the new rows' listeners; `add` places
// a row in its area; `fit` stretches the area's "base" and sets up the bar.
class scrolledRows {
 public:
  using Row = std::shared_ptr<platform::DisplayObjectContainer>;

  // The rows' listeners end with `page`, the scope of the page that shows
  // them, at the latest.
  explicit scrolledRows(platform::CallbackScope& page) : scope_(page) {}
  ~scrolledRows();
  scrolledRows(const scrolledRows&) = delete;
  scrolledRows& operator=(const scrolledRows&) = delete;

  // Ends the shown rows and returns the scope that guards the next ones'
  // listeners until the next `start` or `clear`.
  platform::CallbackScope& start();
  // The scope of the shown rows' listeners (a fresh one before any start).
  platform::CallbackScope& scope();
  // Adds `row` as the last child of `area` and keeps it.
  void add(platform::DisplayObjectContainer& area, Row row);
  // Ends the shown rows, their listeners and the bar.
  void clear();

  // Gives the area's child "base" the height `baseHeight` and, when the page
  // is on a stage, lays the area out under a scroll bar on the page's
  // "scBar" for the kept rows, `rowHeight` apart, in a view `viewHeight`
  // high (see scrollBar::setupItem). Returns the bar, or null off stage.
  scrollBar* fit(platform::DisplayObjectContainer& page, const Row& area, double baseHeight, double viewHeight,
                 double rowHeight, double extraHeight, bool showBar = true);

  const std::vector<Row>& rows() const { return rows_; }
  bool empty() const { return rows_.empty(); }
  size_t size() const { return rows_.size(); }
  // The rows as display objects, top first, for a stagger.
  std::vector<std::shared_ptr<platform::DisplayObject>> sliding() const { return {rows_.begin(), rows_.end()}; }

 private:
  platform::CallbackScope scope_;
  std::unique_ptr<scrollBar> scroll_;
  std::vector<Row> rows_;
};

}  // namespace qwd
