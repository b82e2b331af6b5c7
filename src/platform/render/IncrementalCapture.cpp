#include "platform/render/IncrementalCapture.h"

#include <algorithm>
#include <unordered_map>

namespace platform {

namespace {

// Changed areas are gathered on a grid of tiles of this many pixels a side.
constexpr int kTile = 32;

// The tiles a picture of `width` × `height` pixels has to be redrawn in.
class TileGrid {
 public:
  TileGrid(int width, int height)
      : width_(width), height_(height), columns_((width + kTile - 1) / kTile), rows_((height + kTile - 1) / kTile),
        marked_(static_cast<size_t>(columns_) * rows_, false) {}

  // Marks the tiles under the pixels [x0, x1) × [y0, y1).
  void mark(int x0, int y0, int x1, int y1) {
    x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, width_), y1 = std::min(y1, height_);
    if (x1 <= x0 || y1 <= y0) return;
    for (int r = y0 / kTile; r <= (y1 - 1) / kTile; ++r)
      for (int c = x0 / kTile; c <= (x1 - 1) / kTile; ++c) marked_[static_cast<size_t>(r) * columns_ + c] = true;
  }

  // The marked tiles as rectangles: runs of a tile row, each grown down
  // over the rows below that mark the same run.
  std::vector<Rect> areas() {
    std::vector<Rect> out;
    for (int r = 0; r < rows_; ++r) {
      for (int c = 0; c < columns_;) {
        if (!at(r, c)) {
          ++c;
          continue;
        }
        int end = c;
        while (end < columns_ && at(r, end)) ++end;
        int bottom = r + 1;
        while (bottom < rows_ && runAt(bottom, c, end)) {
          for (int k = c; k < end; ++k) marked_[static_cast<size_t>(bottom) * columns_ + k] = false;
          ++bottom;
        }
        int x0 = c * kTile, y0 = r * kTile;
        int x1 = std::min(end * kTile, width_), y1 = std::min(bottom * kTile, height_);
        out.push_back(Rect{static_cast<double>(x0), static_cast<double>(y0), static_cast<double>(x1 - x0),
                           static_cast<double>(y1 - y0)});
        c = end;
      }
    }
    return out;
  }

 private:
  bool at(int r, int c) const { return marked_[static_cast<size_t>(r) * columns_ + c]; }
  // Whether row `r` marks exactly the tiles [c0, c1) of a run (and not the ones beside it).
  bool runAt(int r, int c0, int c1) const {
    if (c0 > 0 && at(r, c0 - 1)) return false;
    if (c1 < columns_ && at(r, c1)) return false;
    for (int c = c0; c < c1; ++c)
      if (!at(r, c)) return false;
    return true;
  }

  int width_, height_, columns_, rows_;
  std::vector<bool> marked_;
};

using Piece = SoftwareRasterizer::Piece;

// Where each object's piece stands in a list.
std::unordered_map<const DisplayObject*, size_t> placesOf(const std::vector<Piece>& pieces) {
  std::unordered_map<const DisplayObject*, size_t> places;
  places.reserve(pieces.size());
  for (size_t i = 0; i < pieces.size(); ++i) places.emplace(pieces[i].object, i);
  return places;
}

// Pairs equal pieces of the two lists in order and marks every piece left
// unpaired. A pixel under no marked piece lies under the same pieces in the
// same order in both lists, so it keeps its colour.
void markChanges(const std::vector<Piece>& before, const std::vector<Piece>& after, TileGrid& grid) {
  auto mark = [&](const Piece& p) { grid.mark(p.x0, p.y0, p.x1, p.y1); };
  auto placesBefore = placesOf(before), placesAfter = placesOf(after);
  constexpr size_t none = static_cast<size_t>(-1);
  auto find = [](const std::unordered_map<const DisplayObject*, size_t>& places, const DisplayObject* o) {
    auto it = places.find(o);
    return it == places.end() ? none : it->second;
  };
  size_t i = 0, j = 0;
  while (i < before.size() && j < after.size()) {
    if (before[i] == after[j]) {
      ++i, ++j;
      continue;
    }
    if (before[i].object != after[j].object) {
      // An object left, came or moved in the order: skip the shorter stretch
      // to the next place where both lists hold the same object.
      size_t k = find(placesBefore, after[j].object), l = find(placesAfter, before[i].object);
      bool skipBefore = k != none && k > i, skipAfter = l != none && l > j;
      if (skipBefore && (!skipAfter || k - i <= l - j)) {
        for (; i < k; ++i) mark(before[i]);
        continue;
      }
      if (skipAfter) {
        for (; j < l; ++j) mark(after[j]);
        continue;
      }
    }
    mark(before[i++]);
    mark(after[j++]);
  }
  for (; i < before.size(); ++i) mark(before[i]);
  for (; j < after.size(); ++j) mark(after[j]);
}

}  // namespace

IncrementalCapture::IncrementalCapture(int width, int height, uint32_t background)
    : frame_(width, height, false, background), background_(background) {}

const BitmapData& IncrementalCapture::update(const DisplayObject& stage) {
  auto pieces = SoftwareRasterizer::pieces(stage, frame_.width(), frame_.height(), true);
  redrawn_.clear();
  if (!drawn_) {
    redrawn_.push_back(frame_.rect());
  } else {
    TileGrid grid(frame_.width(), frame_.height());
    markChanges(last_, pieces, grid);
    redrawn_ = grid.areas();
  }
  for (const Rect& area : redrawn_) {
    frame_.fillRect(area, background_);
    SoftwareRasterizer::paint(pieces, frame_, area);
  }
  drawn_ = true;
  last_ = std::move(pieces);
  return frame_;
}

}  // namespace platform
