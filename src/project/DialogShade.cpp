/*
 * Counts the dialogs that stand over the shell's parts and derives from the counts what is hidden
 * and what is covered. hold sorts a dialog by the layer it lies in, raises the matching counter
 * and calls State::apply; dropping the returned handle lowers the same counter and calls apply
 * again. The handles watch the state weakly, so they do not keep it alive.
 */
#include "project/DialogShade.h"

#include <algorithm>

#include "platform/display/Library.h"
#include "platform/display/Symbol.h"

namespace qwd {

namespace {

// Whether `o` is `ancestor` or lies in it.
bool within(const platform::DisplayObject& o, const platform::DisplayObject& ancestor) {
  for (const platform::DisplayObject* x = &o; x; x = x->parent())
    if (x == &ancestor) return true;
  return false;
}

// The look of a dialog's cover of the kind, as the library draws it.
std::pair<uint32_t, double> coverLook(bool dimmed) {
  const auto& library = platform::Library::instance();
  const char* name = dimmed ? "blockLayer" : "blockLayer2";
  if (library.has(name))
    if (const auto& look = library.symbol(name).look; look.color) return {*look.color, look.alpha};
  return {0x000000, dimmed ? 0.5 : 0};
}

}  // namespace

struct DialogShade::State {
  Layers layers;
  Bars bars;
  // dimmedPageHolds counts a part of pageHolds: one dimmed and one transparent page dialog give 1
  // and 2, and the cover stays dimmed until the dimmed one goes.
  int pageHolds = 0, dimmedPageHolds = 0, otherHolds = 0;
  bool itemBoxShown = true, snsShown = true;
  std::shared_ptr<platform::Sprite> barCover;

  bool hidden = false;

  void apply() {
    const bool any = pageHolds + otherHolds > 0;
    // Visibility is saved only on the step from no holds to some. A second hold would otherwise
    // save the false set by the first, and the layers would stay hidden.
    if (any && !hidden) {
      itemBoxShown = layers.itemBox->visible();
      snsShown = layers.sns->visible();
      layers.itemBox->setVisible(false);
      layers.sns->setVisible(false);
      hidden = true;
    } else if (!any && hidden) {
      layers.itemBox->setVisible(itemBoxShown);
      layers.sns->setVisible(snsShown);
      hidden = false;
    }
    // The cover is rebuilt at each call. The old one goes first so that it does not shift the
    // child indexes read below.
    if (barCover) {
      barCover->removeFromParent();
      barCover.reset();
    }
    if (pageHolds == 0) return;
    // Just above the topmost bar: dialogs of the menu layer above them stay above it.
    size_t above = 0;
    barCover = std::make_shared<platform::Sprite>();
    barCover->setName("dialogBarCover");
    const auto [colour, alpha] = coverLook(dimmedPageHolds > 0);
    for (const auto& bar : bars()) {
      if (!bar || bar->parent() != layers.menu.get() || !bar->visible()) continue;
      const platform::Rect r = bar->getBounds(layers.menu.get());
      barCover->graphics().beginFill(colour, alpha);
      barCover->graphics().drawRect(r.x, r.y, r.width, r.height);
      barCover->graphics().endFill();
      // Bars at child indexes 0 and 2 give 3, right after the second; with no bar shown the cover
      // is an empty sprite at 0.
      above = std::max(above, layers.menu->getChildIndex(*bar) + 1);
    }
    layers.menu->addChildAt(barCover, above);
  }
};

DialogShade::DialogShade(Layers layers, Bars bars) : state_(std::make_shared<State>()) {
  state_->layers = std::move(layers);
  state_->bars = std::move(bars);
}

DialogShade::~DialogShade() {
  if (state_->barCover) state_->barCover->removeFromParent();
}

std::shared_ptr<void> DialogShade::hold(const platform::DisplayObjectContainer& layer, bool dimmed) {
  const auto& l = state_->layers;
  // The item box's own dialogs stand in its layer; the social layer's over
  // everything the shade touches.
  if (within(layer, *l.itemBox) || within(layer, *l.sns)) return nullptr;
  const bool page = within(layer, *l.contents);
  auto& s = *state_;
  (page ? s.pageHolds : s.otherHolds) += 1;
  if (page && dimmed) ++s.dimmedPageHolds;
  s.apply();
  std::weak_ptr<State> weak = state_;
  // The pointer is null, yet the deleter runs when the last copy goes, so a handle tests false
  // even while it holds.
  return std::shared_ptr<void>(nullptr, [weak, page, dimmed](void*) {
    auto state = weak.lock();
    if (!state) return;
    (page ? state->pageHolds : state->otherHolds) -= 1;
    if (page && dimmed) --state->dimmedPageHolds;
    state->apply();
  });
}

}  // namespace qwd
