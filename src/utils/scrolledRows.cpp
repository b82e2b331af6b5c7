/*
 * Keeps the shown rows, their listeners and their scroll bar together, so that one clear ends all
 * three before new rows are added.
 */
#include "utils/scrolledRows.h"

namespace qwd {

scrolledRows::~scrolledRows() { clear(); }

platform::CallbackScope& scrolledRows::start() {
  clear();
  return scope();
}

platform::CallbackScope& scrolledRows::scope() {
  // An ended scope is begun again here, so listeners can be bound after a clear.
  if (scope_.ended()) scope_.begin();
  return scope_;
}

void scrolledRows::add(platform::DisplayObjectContainer& area, Row row) {
  area.addChild(row);
  rows_.push_back(std::move(row));
}

void scrolledRows::clear() {
  scope_.end();
  if (scroll_) scroll_->deleteBar();
  scroll_.reset();
  for (auto& row : rows_) row->removeFromParent();
  rows_.clear();
}

scrollBar* scrolledRows::fit(platform::DisplayObjectContainer& page, const Row& area, double baseHeight,
                             double viewHeight, double rowHeight, double extraHeight, bool showBar) {
  area->child("base")->setHeight(baseHeight);
  auto* stage = page.stage();
  if (!stage) return nullptr;
  scroll_ = std::make_unique<scrollBar>(page.childAs<platform::DisplayObjectContainer>("scBar"), area, *stage);
  // The bar's extent is computed from rows_.size(), so the rows have to be added before fit is
  // called.
  scroll_->setupItem(viewHeight, rows_.size(), rowHeight, 1, extraHeight, showBar);
  return scroll_.get();
}

}  // namespace qwd
