/*
 * Records fills and lines as operations and widens one bounding box as they are added, so the
 * bounds never need recomputing from the list. Adding an operation or clearing tells the owner,
 * while a change of style or pen does not.
 */
#include "platform/display/Graphics.h"

#include <cmath>

#include "platform/display/DisplayObject.h"

namespace platform {

void Graphics::changed() {
  if (owner_) owner_->contentChanged();
}

void Graphics::lineStyle(double thickness, uint32_t color, double alpha) {
  if (std::isnan(thickness)) {
    stroke_.reset();
    return;
  }
  stroke_ = Stroke{thickness, color, alpha};
}

void Graphics::addLine(Point a, Point b) {
  if (!stroke_) return;
  Op op{Op::Kind::Line, {}, Line{a, b, stroke_->thickness, stroke_->color, stroke_->alpha}};
  ops_.push_back(op);
  double h = stroke_->thickness / 2;
  double l = std::min(a.x, b.x) - h, t = std::min(a.y, b.y) - h;
  bounds_ = bounds_.united({l, t, std::abs(a.x - b.x) + 2 * h, std::abs(a.y - b.y) + 2 * h});
  changed();
}

void Graphics::lineTo(double x, double y) {
  addLine(pen_, {x, y});
  pen_ = {x, y};
}

void Graphics::beginFill(uint32_t color, double alpha) { fill_ = Fill{color, alpha}; }

void Graphics::drawRect(double x, double y, double width, double height) {
  if (fill_) {
    Op op{Op::Kind::Fill, FillRect{{x, y, width, height}, fill_->color, fill_->alpha}, {}};
    ops_.push_back(op);
    bounds_ = bounds_.united({x, y, width, height});
    changed();
  }
  // With no line style these calls record nothing, yet the pen still ends at (x, y).
  addLine({x, y}, {x + width, y});
  addLine({x + width, y}, {x + width, y + height});
  addLine({x + width, y + height}, {x, y + height});
  addLine({x, y + height}, {x, y});
  pen_ = {x, y};
}

void Graphics::clear() {
  ops_.clear();
  stroke_.reset();
  fill_.reset();
  pen_ = {};
  bounds_ = {};
  changed();
}

bool Graphics::hitFill(Point p) const {
  for (const auto& op : ops_)
    if (op.kind == Op::Kind::Fill && op.fill.rect.contains(p)) return true;
  return false;
}

}  // namespace platform
