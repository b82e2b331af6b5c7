/*
 * Walks a display list once, from back to front, and turns it into flat lists of texts, fills,
 * glass, pictures, buttons and covers, with boxes in stage coordinates. Walk::root gathers the
 * masks first, then node and content call each other down the tree and hand on the matrix, the
 * alpha and the clip box. One counter numbers the entries of all the lists, so a rule can take two
 * entries from different lists and tell which was drawn later. Faults that one object shows by
 * itself, such as a text too long for its field, are found during the walk. The free functions are
 * the shared geometry and ancestry tests.
 */
#include "support/LayoutCheckWalk.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <regex>
#include <sstream>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Sprite.h"
#include "platform/display/Symbol.h"
#include "platform/display/TextField.h"
#include "platform/display/TextMetrics.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/tween/TweenEngine.h"

namespace testsupport::layout {

using platform::DisplayObject;
using platform::Matrix;
using platform::Rect;

namespace {

constexpr double kGutter = 2;  // text sits 2 px inside its field, as the rasteriser draws it
constexpr double kGlassLeast = 0.2;  // below this alpha a fill is a tint, not a panel

// Whether `o` or a container holding it is being tweened.
bool inFlight(const DisplayObject& o) {
  // Without an engine nothing counts as moving. With one, a tween on a container counts for what
  // it holds, so a card's picture is in flight while its row slides.
  const auto* engine = platform::TweenEngine::currentOrNull();
  if (!engine) return false;
  for (const DisplayObject* x = &o; x; x = x->parent())
    if (engine->isTweening(*x)) return true;
  return false;
}

double lineWidth(const std::vector<platform::TextRun>& runs, double size, bool bold) {
  double w = 0;
  for (const auto& r : runs) w += platform::TextMetrics::instance().lineWidth(r.text, size, bold || r.bold);
  return w;
}

// The box of a line's glyphs at `top`: a line is a glyph height tall,
// centred in its line height.
Rect inkOfLine(double x, double top, double width, double size, double lineHeight) {
  return {x, top + (lineHeight - size) / 2, width, size};
}

// Whether `o` takes taps as a button does: a simple button, or a press or
// click listener of its own (a hand cursor alone leaves the tap to an
// ancestor). A surface one traces or drags on (it follows the pointer's
// moves) is no button.
bool isButton(const DisplayObject& o) {
  // Tested first because it overrules the rest: a surface with a click listener that also follows
  // the pointer is no button.
  if (o.hasEventListener(platform::PointerEvent::MOUSE_MOVE)) return false;
  if (dynamic_cast<const platform::SimpleButton*>(&o)) return true;
  if (!o.mouseEnabled()) return false;
  return o.hasEventListener(platform::PointerEvent::CLICK) || o.hasEventListener(platform::PointerEvent::MOUSE_DOWN) ||
         o.hasEventListener(platform::PointerEvent::MOUSE_UP);
}

bool placeholderCaption(const std::string& caption) {
  // Matches a caption such as "myShop (shop, 0)": one word, then a lower-case word and a number in
  // brackets.
  static const std::regex pattern(R"(^[A-Za-z_0-9]+ \([a-z]+, [0-9]+\)$)");
  return std::regex_match(caption, pattern);
}

// Whether every pixel with ink is of one colour.
bool flatInk(const platform::BitmapData& data) {
  const auto& pixels = data.pixels();
  std::optional<uint32_t> first;
  for (uint32_t p : pixels) {
    // The top byte is alpha. Pixels without ink are skipped whatever their colour bits; the others
    // are compared whole, so one colour at two alphas is not flat. A bitmap without ink counts as
    // flat.
    if (!(p >> 24)) continue;
    if (!first) first = p;
    else if (p != *first) return false;
  }
  return true;
}

// Whether the symbol of `parent` places `child` itself: a child of its
// manifest under the child's name, made from that child's symbol.
bool designedChild(const DisplayObject& parent, const DisplayObject& child) {
  const platform::Symbol* s = parent.symbol();
  if (!s || !child.symbol()) return false;
  // Name and symbol must both agree, so a child that the code renames no longer counts as part of
  // the design.
  return std::any_of(s->children.begin(), s->children.end(), [&](const platform::ChildDef& def) {
    return def.name == child.name() && def.symbol.get() == child.symbol();
  });
}

// Whether `ancestor`'s design places `o` and everything between.
bool designedBelow(const DisplayObject& ancestor, const DisplayObject& o) {
  // Each step up from `o` has to be designed. Reaching the top without meeting `ancestor` gives
  // false.
  for (const DisplayObject* x = &o; x != &ancestor; x = x->parent())
    if (!x->parent() || !designedChild(*x->parent(), *x)) return false;
  return true;
}

bool spanning(const Rect& r) { return r.width >= 0.9 * kScreen.width && r.height >= 0.9 * kScreen.height; }

// A page clip, a full-screen overlay or one of the shell's layers: the top
// of the list, or a container without symbol on it nor above it whose
// content spans the screen (a container the code fills with a few parts,
// a dialog's picture block, is no layer).
bool spansThePage(const DisplayObject& o) {
  // A symbol settles the answer by its bounds alone: without bounds it is no layer, however large
  // its content.
  if (const platform::Symbol* s = o.symbol()) return s->bounds && spanning(*s->bounds);
  for (const DisplayObject* x = &o; x; x = x->parent())
    if (x->symbol()) return false;
  return !o.parent() || spanning(o.concatenatedMatrix().mapRect(o.localBounds()));
}

}  // namespace

Rect intersect(const Rect& a, const Rect& b) {
  const double l = std::max(a.x, b.x), t = std::max(a.y, b.y);
  const double r = std::min(a.right(), b.right()), btm = std::min(a.bottom(), b.bottom());
  // Boxes that merely touch share no area and give an empty Rect.
  if (r <= l || btm <= t) return {};
  return {l, t, r - l, btm - t};
}

bool within(const Rect& outer, const Rect& inner, double slack) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.right() <= outer.right() + slack &&
         inner.bottom() <= outer.bottom() + slack;
}

double area(const Rect& r) { return r.empty() ? 0 : r.width * r.height; }

// The part off the screen counts for nothing. On a 640 x 960 screen a 640 x 110 bar at y 850 has a
// share of about 0.11.
double screenShare(const Rect& r) { return area(intersect(r, kScreen)) / area(kScreen); }

std::string boxText(const Rect& r) {
  std::ostringstream s;
  s << "[" << std::lround(r.x) << "," << std::lround(r.y) << " " << std::lround(r.width) << "x"
    << std::lround(r.height) << "]";
  return s.str();
}

std::string quoted(const std::string& text) {
  std::string shown = platform::utf16Prefix(text, 24);
  if (shown.size() < text.size()) shown += "…";
  for (auto& c : shown)
    if (c == '\n') c = ' ';
  return "\"" + shown + "\"";
}

bool blank(const std::string& s) {
  // The parameter is unsigned because std::isspace is undefined for the negative values that bytes
  // of a UTF-8 sequence can have as char. An empty string is blank.
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
}

std::string describe(const LayoutCheck::Text& t) {
  return quoted(t.text) + " (" + t.object->debugPath() + ") " + boxText(t.box);
}

bool isAncestor(const DisplayObject& a, const DisplayObject& b) {
  for (const DisplayObject* x = &b; x; x = x->parent())
    if (x == &a) return true;
  return false;
}

const DisplayObject* commonAncestor(const DisplayObject& a, const DisplayObject& b) {
  // The outer loop climbs from `a`, so the first match is the nearest common holder. Objects in
  // separate trees give null.
  for (const DisplayObject* x = &a; x; x = x->parent())
    for (const DisplayObject* y = &b; y; y = y->parent())
      if (x == y) return x;
  return nullptr;
}

bool apartInLayers(const DisplayObject& a, const DisplayObject& b) {
  const DisplayObject* common = commonAncestor(a, b);
  if (!common || common == &a || common == &b || !spansThePage(*common)) return false;
  // One part added by code is enough to set the two apart. A block added to a battle page's
  // `markers` and a picture added to its `enemies` meet in the page, and its design places
  // neither.
  return !(designedBelow(*common, a) && designedBelow(*common, b));
}

Rect inkArea(const platform::BitmapData& data) {
  // The limits start inverted, so the first pixel with ink sets all four, and a `right` still at
  // -1 means there was none.
  int left = data.width(), top = data.height(), right = -1, bottom = -1;
  const auto& pixels = data.pixels();
  for (int y = 0; y < data.height(); ++y)
    for (int x = 0; x < data.width(); ++x)
      if (pixels[static_cast<size_t>(y) * static_cast<size_t>(data.width()) + static_cast<size_t>(x)] >> 24) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  if (right < 0) return {};
  // The limits are pixel indices, both included: ink in columns 2 to 7 is 6 wide.
  return {static_cast<double>(left), static_cast<double>(top), static_cast<double>(right - left + 1),
          static_cast<double>(bottom - top + 1)};
}

namespace {
Rect cut(const Rect& r, const std::optional<Rect>& clip) { return clip ? intersect(r, *clip) : r; }
}  // namespace

bool Walk::Picture::inkIn(const Rect& r, double least) const {
  const Rect on = intersect(r, box);
  if (!data || area(on) < least) return false;
  // An opaque bitmap is ink throughout, and the size of the overlap has been tested already.
  if (!data->transparent()) return true;
  // Sampled on a 2-px grid of the stage: enough for a block's corner.
  constexpr double kStep = 2;
  // Each sample stands for 4 px² of the stage: with `least` at 15, the fourth hit makes 16 and
  // ends the search.
  double found = 0;
  const auto& pixels = data->pixels();
  for (double y = on.y + kStep / 2; y < on.bottom(); y += kStep)
    for (double x = on.x + kStep / 2; x < on.right(); x += kStep) {
      const platform::Point p = toBitmap.apply({x, y});
      const int px = static_cast<int>(std::floor(p.x)), py = static_cast<int>(std::floor(p.y));
      // `box` is upright even when the picture is turned, so a sample may fall beside the bitmap;
      // without this test the index could leave the pixel array.
      if (px < 0 || py < 0 || px >= data->width() || py >= data->height()) continue;
      if ((pixels[static_cast<size_t>(py) * static_cast<size_t>(data->width()) + static_cast<size_t>(px)] >> 24) >= 0x80)
        found += kStep * kStep;
      if (found > least) return true;
    }
  return false;
}

void Walk::root(const DisplayObject& o) {
  // The masks must be known before the first node is visited, since a mask may stand earlier in
  // the list than what it cuts and would then be recorded as art.
  findMasks(o);
  const Matrix m = o.concatenatedMatrix();
  origin_ = m.apply({0, 0});
  // Starting with content and not node leaves the root's own visibility, alpha, mask and listeners
  // out of account.
  content(o, m, 1.0, std::nullopt);
}

bool Walk::hiddenAfter(size_t order, const Rect& r, const DisplayObject* own) const {
  return std::any_of(fills.begin(), fills.end(), [&](const Fill& f) {
    // One fill has to cover all of `r`: two that cover it together do not count as hiding it.
    return f.order > order && within(f.box, r) && !(own && isAncestor(*own, *f.object));
  });
}

void Walk::findMasks(const DisplayObject& o) {
  if (o.mask()) masks_.push_back(o.mask().get());
  if (auto* c = dynamic_cast<const platform::DisplayObjectContainer*>(&o))
    for (const auto& child : c->children())
      if (child) findMasks(*child);
}

bool Walk::isMask(const DisplayObject& o) const { return std::find(masks_.begin(), masks_.end(), &o) != masks_.end(); }

void Walk::node(const DisplayObject& o, const Matrix& parent, double alpha, std::optional<Rect> clip) {
  if (!o.visible() || isMask(o)) return;
  // Placed as the rasteriser draws it: turned about x or y, moved in depth.
  struct Restore {
    platform::SoftwareRasterizer::Turn& turn;
    platform::SoftwareRasterizer::Turn value;
    // Runs on each way out, the early returns included, so a turn taken on for this object and its
    // children does not reach its next sibling.
    ~Restore() { turn = value; }
  } restore{turn_, turn_};
  const std::optional<Matrix> drawn = platform::SoftwareRasterizer::drawnMatrix(o, parent, turn_, origin_);
  if (!drawn) return;
  const Matrix& m = *drawn;
  alpha *= o.alpha() * o.colorTransform().alphaMultiplier;
  if (const auto& mask = o.mask()) {
    // A mask cuts as the box around it, whatever its shape. Nested masks can narrow the clip but
    // not widen it.
    const Rect maskBox = mask->concatenatedMatrix().mapRect(mask->localBounds());
    clip = clip ? intersect(*clip, maskBox) : maskBox;
    if (clip->empty()) return;
  }
  // Size is judged before clipping and alpha is not asked, so a see-through surface is a cover
  // too. Recorded ahead of its content, it gets a lower order than what it holds.
  if (o.mouseEnabled() && screenShare(m.mapRect(o.contentBounds())) >= kSurfaceShare)
    covers.push_back({&o, cut(m.mapRect(o.contentBounds()), clip), order_++});
  if (isButton(o)) {
    const Rect whole = m.mapRect(o.localBounds());
    Rect box = clip ? intersect(whole, *clip) : whole;
    // A button 120 x 50 of which 10 px of height show is a sliver. Taking the smaller value keeps
    // a button only 30 px high, shown in full, from being one.
    const bool sliver = clip && (box.height < std::min(kFinger, whole.height) || box.width < std::min(kFinger, whole.width));
    if (!box.empty() && area(box) < kSurfaceShare * area(kScreen)) buttons.push_back({&o, box, sliver, order_++});
  }
  content(o, m, alpha, clip);
}

void Walk::bitmap(const platform::Bitmap& b, const Matrix& m, double alpha, const std::optional<Rect>& clip) {
  const auto& data = b.bitmapData();
  if (!data || data->disposed()) return;
  picture(b, *data, m, alpha, clip);
}

void Walk::picture(const DisplayObject& o, const platform::BitmapData& data, const Matrix& m, double alpha,
                   const std::optional<Rect>& clip) {
  const Rect whole = m.mapRect({0, 0, static_cast<double>(data.width()), static_cast<double>(data.height())});
  const Rect shown = cut(whole, clip);
  if (shown.empty()) return;
  // Its transparent margins show what lies under them: the picture is its ink.
  const Rect ink = data.transparent() ? m.mapRect(inkArea(data)) : whole;
  const Rect inkShown = cut(ink, clip);
  const bool flat = flatInk(data);
  // The full ink area is kept beside the clipped box, so a picture mostly off the screen is still
  // known as a big one. `data` is a plain pointer: the bitmap must outlive the use of inkIn.
  if (!inkShown.empty()) pictures.push_back({&o, inkShown, order_++, area(ink), flat, inFlight(o), &data, m.inverted()});
  if (!data.transparent() && alpha >= kOpaque) fills.push_back({&o, shown, order_++, flat});
}

void Walk::content(const DisplayObject& o, const Matrix& m, double alpha, std::optional<Rect> clip) {
  // At alpha 0 the object's own art is left out, but a container's children are still visited, so
  // buttons among them are recorded.
  const bool drawn = alpha > 0;
  if (auto* text = dynamic_cast<const platform::TextField*>(&o)) {
    if (drawn) textField(*text, m, alpha, clip);
    return;
  }
  if (auto* b = dynamic_cast<const platform::Bitmap*>(&o)) {
    if (drawn) bitmap(*b, m, alpha, clip);
    return;
  }
  if (auto* shape = dynamic_cast<const platform::Shape*>(&o)) {
    if (drawn) {
      graphics(o, shape->graphics(), m, alpha, clip);
      look(o, std::nullopt, m, alpha, clip, false);
    }
    return;
  }
  if (auto* button = dynamic_cast<const platform::SimpleButton*>(&o)) {
    if (const auto& state = button->currentStateObject()) node(*state, m, alpha, clip);
    return;
  }
  if (auto* sprite = dynamic_cast<const platform::Sprite*>(&o)) {
    if (drawn) {
      std::optional<Rect> area;
      if (const platform::Symbol* s = o.symbol()) {
        auto* movie = dynamic_cast<const platform::MovieClip*>(&o);
        area = movie ? s->boundsAt(movie->currentFrame()) : s->bounds;
      }
      look(o, area, m, alpha, clip, true);
      graphics(o, sprite->graphics(), m, alpha, clip);
    }
  }
  if (auto* container = dynamic_cast<const platform::DisplayObjectContainer*>(&o))
    for (const auto& child : container->children())
      if (child) node(*child, m, alpha, clip);
}

void Walk::fill(const DisplayObject& o, const Rect& box, double alpha) {
  if (box.empty()) return;
  // Art at alpha 0.5 in a container at 0.5 arrives here with 0.25 and is glass; below 0.2 nothing
  // is recorded.
  if (alpha >= kOpaque) fills.push_back({&o, box, order_++, true});
  else if (alpha >= kGlassLeast) glass.push_back({&o, box, order_++, alpha});
}

void Walk::graphics(const DisplayObject& o, const platform::Graphics& g, const Matrix& m, double alpha,
                    const std::optional<Rect>& clip) {
  for (const auto& op : g.ops())
    if (op.kind == platform::Graphics::Op::Kind::Fill) fill(o, cut(m.mapRect(op.fill.rect), clip), alpha * op.fill.alpha);
}

void Walk::textField(const platform::TextField& t, const Matrix& m, double alpha, const std::optional<Rect>& clip) {
  const Rect field{0, 0, t.boxWidth(), t.boxHeight()};
  if (t.background()) fill(t, cut(m.mapRect(field), clip), alpha);
  const std::string text = t.text();
  if (blank(text)) return;
  const platform::TextFormat& f = t.defaultTextFormat();
  const double lh = platform::TextMetrics::instance().lineHeight(f.size, f.bold);
  Rect ink, whole;
  double y = kGutter;
  for (const auto& runs : t.lines()) {
    const double w = lineWidth(runs, f.size, f.bold);
    double x = kGutter;
    // In a field 200 wide, a line of 60 starts at 70 when centred and at 138 when set right.
    if (f.align == "center") x = (field.width - w) / 2;
    else if (f.align == "right") x = field.width - kGutter - w;
    if (w > 0) {
      whole = whole.united(inkOfLine(x, y, w, f.size, lh));
      if (y < field.height) ink = ink.united(intersect(inkOfLine(x, y, w, f.size, lh), field));
    }
    // An empty line adds nothing to the boxes but still pushes the next one down.
    y += lh;
  }
  const Rect shown = cut(m.mapRect(ink), clip);
  addText(t, text, shown);
  // The field cuts what it cannot hold: a line past its bottom or its sides.
  // A one-line input field holds more than it shows, as every text entry
  // does: only a line past its bottom is cut.
  if (t.type() == platform::TextField::Type::Input && !t.wordWrap() && !whole.empty()) {
    whole.x = field.x;
    whole.width = std::min(whole.width, field.width);
  }
  // Both boxes are in the field's own coordinates. A text that a mask cuts away wholly raises no
  // fault.
  if (!shown.empty() && !within(field, whole, kSlack))
    faults.push_back("a text does not fit its field: " + quoted(text) + " (" + t.debugPath() + ") field " +
                     boxText(m.mapRect(field)) + ", its text needs " + boxText(m.mapRect(whole)));
}

void Walk::addText(const DisplayObject& object, const std::string& text, const Rect& box) {
  if (box.empty()) return;
  texts.push_back({&object, text, box, order_++});
}

// The placeholder look as the rasteriser draws it: the fill, the picture
// stretched over the symbol's area, then the caption centred in it.
void Walk::look(const DisplayObject& o, std::optional<Rect> area, const Matrix& m, double alpha,
                const std::optional<Rect>& clip, bool withFill) {
  const platform::Symbol* s = o.symbol();
  if (!s) return;
  if (!area) area = s->bounds;
  if (!area || area->empty()) return;
  const platform::PlaceholderLook& look = s->look;
  if (withFill && look.color) fill(o, cut(m.mapRect(*area), clip), alpha * look.alpha);
  if (const auto& art = look.pictureData; art && art->width() > 0 && art->height() > 0) {
    // The steps apply from left to right: a 10 x 10 picture over an area of 90 x 90 is scaled by
    // 9, moved to the area's corner, then mapped to the stage.
    const Matrix place = Matrix::scaling(area->width / art->width(), area->height / art->height())
                             .concat(Matrix::translation(area->x, area->y))
                             .concat(m);
    picture(o, *art, place, alpha, clip);
  }
  if (blank(look.caption)) return;
  // An area 40 high gives a caption of 16 px, one 50 high gives 20, and one 10 high is raised from
  // 4 to 8.
  const double size = std::clamp(area->height * 0.4, 8.0, 20.0);
  const double lh = platform::TextMetrics::instance().lineHeight(size, false);
  const double width = platform::TextMetrics::instance().lineWidth(look.caption, size, false);
  const double top = area->y + (area->height - lh) / 2;
  const Rect ink = intersect(inkOfLine(area->x + (area->width - width) / 2, top, width, size, lh), *area);
  const Rect box = cut(m.mapRect(ink), clip);
  if (box.empty()) return;
  addText(o, look.caption, box);
  captionOfContainer(o, *s, m.mapRect(*area), box);
}

void Walk::captionOfContainer(const DisplayObject& o, const platform::Symbol& s, const Rect& area, const Rect& box) {
  const std::string& caption = s.look.caption;
  // A placeholder is reported as such and no further, so one caption does not give two faults.
  if (placeholderCaption(caption)) {
    faults.push_back(kPlaceholderFault + quoted(caption) + " (" + o.debugPath() + ") " + boxText(box));
    return;
  }
  int shown = 0;
  if (auto* c = dynamic_cast<const platform::DisplayObjectContainer*>(&o))
    for (const auto& child : c->children()) {
      if (!child || !child->visible() || child->alpha() <= 0 || isMask(*child)) continue;
      auto* text = dynamic_cast<const platform::TextField*>(child.get());
      if (text ? !blank(text->text()) : !child->localBounds().empty()) ++shown;
    }
  const bool pageSized = area.width >= 0.9 * kScreen.width && area.height >= 0.9 * kScreen.height;
  const bool named = caption == s.name;
  // A caption over a single child passes as a title unless the symbol is page-sized: "LEVEL UP" on
  // 640 x 300 over one text is no fault.
  if (named || shown >= 2 || (pageSized && shown >= 1))
    faults.push_back("a container symbol shows its caption: " + quoted(caption) + " of symbol " + s.name + " (" +
                     o.debugPath() + ") " + boxText(box) + (named ? ", the symbol's own name" : "") +
                     ", over " + std::to_string(shown) + " shown children");
}

}  // namespace testsupport::layout
