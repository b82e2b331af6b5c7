#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/display/DisplayObjectContainer.h"
#include "support/LayoutCheckWalk.h"

namespace testsupport::layout {

using platform::DisplayObject;
using platform::Rect;

namespace {

// Less of a picture than this (px²) under a block is an edge touching it.
constexpr double kBlockLeast = 64;
// The side up to which a shared strip is a stroke (a border, a mark), not a block.
constexpr double kBlockSide = 8;

bool bigFill(const Walk::Fill& f) { return screenShare(f.box) >= kOverlayShare; }

// Whether an opaque fill of a dialog or an overlay, drawn between `below`
// and `above`, hides all of `r`.
bool dialogBetween(const Walk& walk, size_t below, size_t above, const Rect& r) {
  return std::any_of(walk.fills.begin(), walk.fills.end(), [&](const Walk::Fill& f) {
    return bigFill(f) && f.order > below && f.order < above && within(f.box, r);
  });
}

std::string alphaText(double alpha) {
  std::ostringstream s;
  s.precision(2);
  s << alpha;
  return s.str();
}

// The nearest object at or above `o` that a library symbol made: the part
// of the design a fill belongs to (a card's frame, a button, a marker).
const DisplayObject* designUnit(const DisplayObject& o) {
  for (const DisplayObject* x = &o; x; x = x->parent())
    if (x->symbol()) return x;
  return &o;
}

// Whether the fill is the plate or frame of a picture of its own: its part
// of the design holds art drawn over a quarter of it or more (a card's
// frame around the card's picture), so it reads as that art, not as a block.
bool framesAPicture(const Walk& walk, const Walk::Fill& f) {
  const DisplayObject* unit = designUnit(*f.object);
  return std::any_of(walk.pictures.begin(), walk.pictures.end(), [&](const Walk::Picture& p) {
    return p.order > f.order && !p.flat && isAncestor(*unit, *p.object) &&
           area(intersect(p.box, f.box)) >= 0.25 * area(f.box);
  });
}

void blocksOverPictures(const Walk& walk, std::vector<std::string>& faults) {
  for (const auto& f : walk.fills) {
    if (!f.flat || bigFill(f) || framesAPicture(walk, f)) continue;
    for (const auto& p : walk.pictures) {
      // A backdrop or a page's main art is the scenery blocks stand on; a
      // flat bitmap is a block itself.
      if (p.moving || p.order >= f.order || p.flat || p.fullArea >= kOverlayShare * area(kScreen)) continue;
      const Rect under = intersect(intersect(f.box, p.box), kScreen);
      if (under.width <= kBlockSide || under.height <= kBlockSide) continue;
      if (!apartInLayers(*f.object, *p.object) || dialogBetween(walk, p.order, f.order, under)) continue;
      if (!p.inkIn(under, kBlockLeast)) continue;
      faults.push_back("an opaque block of one colour lies over a picture of another layer: " + f.object->debugPath() +
                       " " + boxText(f.box) + " over " + p.object->debugPath() + " " + boxText(p.box));
      break;
    }
  }
}

// The object that takes a press at `p` (stage coordinates) on the display
// list `root` belongs to; null when only the stage would.
const DisplayObject* pressTarget(const DisplayObject& root, platform::Point p) {
  // The hit test only reads the list (it measures bounds it caches).
  auto* top = const_cast<DisplayObject*>(root.root());
  return top->hitTestPointer(p, p).target;
}

void coveredButtons(const Walk& walk, const DisplayObject& root, std::vector<std::string>& faults) {
  for (const auto& b : walk.buttons) {
    const Rect shown = intersect(b.box, kScreen);
    if (shown.empty() || walk.hiddenAfter(b.order, shown, b.object)) continue;
    const platform::Point centre{shown.x + shown.width / 2, shown.y + shown.height / 2};
    const DisplayObject* target = pressTarget(root, centre);
    if (!target || isAncestor(*b.object, *target) || isAncestor(*target, *b.object)) continue;
    // A cover drawn above the button holds it still on purpose, with the
    // page under a dialog or a movie.
    const bool held = std::any_of(walk.covers.begin(), walk.covers.end(), [&](const Walk::Cover& c) {
      return c.order > b.order && c.box.contains(centre) && !isAncestor(*c.object, *b.object);
    });
    if (held) continue;
    const Rect cover = intersect(target->concatenatedMatrix().mapRect(target->localBounds()), kScreen);
    if (screenShare(cover) >= kSurfaceShare || !apartInLayers(*target, *b.object)) continue;
    faults.push_back("a button's centre lies under an object of another layer that takes the press: " +
                     b.object->debugPath() + " " + boxText(b.box) + " under " + target->debugPath() + " " +
                     boxText(cover));
  }
}

void seeThroughDialogs(const Walk& walk, std::vector<std::string>& faults) {
  for (const auto& g : walk.glass) {
    if (screenShare(g.box) < kOverlayShare) continue;
    // Its own texts stand on it with nothing opaque between.
    const auto own = std::find_if(walk.texts.begin(), walk.texts.end(), [&](const LayoutCheck::Text& t) {
      return t.order > g.order && isAncestor(*g.object, *t.object) && within(g.box, t.box, kSlack) &&
             !std::any_of(walk.fills.begin(), walk.fills.end(), [&](const Walk::Fill& f) {
               return f.order > g.order && f.order < t.order && within(f.box, t.box);
             });
    });
    if (own == walk.texts.end()) continue;
    auto shows = [&](const DisplayObject& o, size_t order, const Rect& box) {
      const Rect both = intersect(intersect(box, g.box), kScreen);
      return order < g.order && both.width > kSlack && both.height > kSlack && apartInLayers(*g.object, o) &&
             !std::any_of(walk.fills.begin(), walk.fills.end(), [&](const Walk::Fill& f) {
               return f.order > order && f.order < g.order && within(f.box, both);
             });
    };
    std::string behind;
    for (const auto& t : walk.texts)
      if (behind.empty() && shows(*t.object, t.order, t.box)) behind = describe(t);
    for (const auto& p : walk.pictures)
      if (behind.empty() && !p.moving && p.fullArea < kOverlayShare * area(kScreen) && shows(*p.object, p.order, p.box))
        behind = p.object->debugPath() + " " + boxText(p.box);
    if (behind.empty()) continue;
    faults.push_back("a see-through dialog: " + g.object->debugPath() + " " + boxText(g.box) + " at alpha " +
                     alphaText(g.alpha) + " holds " + describe(*own) + " and shows " + behind + " through it");
  }
}

}  // namespace

std::vector<std::string> layerFaults(const Walk& walk, const DisplayObject& root) {
  std::vector<std::string> faults;
  blocksOverPictures(walk, faults);
  coveredButtons(walk, root, faults);
  seeThroughDialogs(walk, faults);
  return faults;
}

}  // namespace testsupport::layout
