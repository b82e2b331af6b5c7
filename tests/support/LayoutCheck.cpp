#include "support/LayoutCheck.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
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
#include "platform/display/Stage.h"
#include "platform/display/Symbol.h"
#include "platform/display/TextField.h"
#include "platform/display/TextMetrics.h"
#include "platform/render/StageCapture.h"
#include "project/Game.h"
#include "view/setup/PageController.h"
#include "view/setup/contentsSetUp.h"

namespace testsupport {
namespace {

using platform::DisplayObject;
using platform::Matrix;
using platform::Rect;

constexpr double kGutter = 2;       // text sits 2 px inside its field, as the rasteriser draws it
constexpr double kSlack = 1;        // what a box may run past the edge or into another by rounding
constexpr double kOpaque = 0.99;    // the alpha from which a fill hides what lies under it
constexpr double kSurfaceShare = 0.25;  // a tap area covering this share of the screen is no button
constexpr double kOverlayShare = 0.1;  // opaque art this big is a dialog or overlay, not a part of the page
constexpr double kFinger = 44;          // the least of a button a finger needs on the screen

constexpr const char* kPlaceholderFault = "a placeholder page is shown: ";

const Rect kScreen{0, 0, platform::Stage::kWidth, platform::Stage::kHeight};

Rect intersect(const Rect& a, const Rect& b) {
  const double l = std::max(a.x, b.x), t = std::max(a.y, b.y);
  const double r = std::min(a.right(), b.right()), btm = std::min(a.bottom(), b.bottom());
  if (r <= l || btm <= t) return {};
  return {l, t, r - l, btm - t};
}

bool within(const Rect& outer, const Rect& inner, double slack = 0) {
  return inner.x >= outer.x - slack && inner.y >= outer.y - slack && inner.right() <= outer.right() + slack &&
         inner.bottom() <= outer.bottom() + slack;
}

double area(const Rect& r) { return r.empty() ? 0 : r.width * r.height; }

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
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c); });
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

// The bitmap's area (its own coordinates) of its pixels that are not
// wholly transparent.
Rect inkArea(const platform::BitmapData& data) {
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
  return {static_cast<double>(left), static_cast<double>(top), static_cast<double>(right - left + 1),
          static_cast<double>(bottom - top + 1)};
}

// Whether `o` takes taps as a button does: a simple button, or a press or
// click listener of its own (a hand cursor alone leaves the tap to an
// ancestor). A surface one traces or drags on (it follows the pointer's
// moves) is no button.
bool isButton(const DisplayObject& o) {
  if (o.hasEventListener(platform::PointerEvent::MOUSE_MOVE)) return false;
  if (dynamic_cast<const platform::SimpleButton*>(&o)) return true;
  if (!o.mouseEnabled()) return false;
  return o.hasEventListener(platform::PointerEvent::CLICK) || o.hasEventListener(platform::PointerEvent::MOUSE_DOWN) ||
         o.hasEventListener(platform::PointerEvent::MOUSE_UP);
}

bool placeholderCaption(const std::string& caption) {
  static const std::regex pattern(R"(^[A-Za-z_0-9]+ \([a-z]+, [0-9]+\)$)");
  return std::regex_match(caption, pattern);
}

// One pass over the display list in drawing order.
class Walk {
 public:
  struct Fill {
    const DisplayObject* object;
    Rect box;
    size_t order;
  };
  struct Button {
    const DisplayObject* object;
    Rect box;
    // What a mask (a scrolling list's view) cut away leaves less than a
    // finger's height or width: a row scrolled partly out of the view.
    bool sliver = false;
  };

  // A bitmap as drawn (a card's picture, a button's art): the box of its
  // ink that shows and the area of all its ink, on the screen or not.
  struct Picture {
    const DisplayObject* object;
    Rect box;
    size_t order;
    double fullArea;
  };

  std::vector<LayoutCheck::Text> texts;
  std::vector<Fill> fills;
  std::vector<Picture> pictures;
  std::vector<Button> buttons;
  std::vector<std::string> faults;

  void root(const DisplayObject& o) {
    findMasks(o);
    content(o, o.concatenatedMatrix(), 1.0, std::nullopt);
  }

 private:
  void findMasks(const DisplayObject& o) {
    if (o.mask()) masks_.push_back(o.mask().get());
    if (auto* c = dynamic_cast<const platform::DisplayObjectContainer*>(&o))
      for (const auto& child : c->children())
        if (child) findMasks(*child);
  }
  bool isMask(const DisplayObject& o) const { return std::find(masks_.begin(), masks_.end(), &o) != masks_.end(); }

  void node(const DisplayObject& o, const Matrix& parent, double alpha, std::optional<Rect> clip) {
    if (!o.visible() || isMask(o)) return;
    const Matrix m = o.matrix().concat(parent);
    alpha *= o.alpha() * o.colorTransform().alphaMultiplier;
    if (const auto& mask = o.mask()) {
      const Rect maskBox = mask->concatenatedMatrix().mapRect(mask->localBounds());
      clip = clip ? intersect(*clip, maskBox) : maskBox;
      if (clip->empty()) return;
    }
    if (isButton(o)) {
      const Rect whole = m.mapRect(o.localBounds());
      Rect box = clip ? intersect(whole, *clip) : whole;
      const bool sliver = clip && (box.height < std::min(kFinger, whole.height) || box.width < std::min(kFinger, whole.width));
      if (!box.empty() && area(box) < kSurfaceShare * area(kScreen)) buttons.push_back({&o, box, sliver});
    }
    content(o, m, alpha, clip);
  }

  void content(const DisplayObject& o, const Matrix& m, double alpha, std::optional<Rect> clip) {
    const bool drawn = alpha > 0;
    if (auto* text = dynamic_cast<const platform::TextField*>(&o)) {
      if (drawn) textField(*text, m, alpha, clip);
      return;
    }
    if (auto* bitmap = dynamic_cast<const platform::Bitmap*>(&o)) {
      const auto& data = bitmap->bitmapData();
      if (drawn && data && !data->disposed()) {
        const Rect whole = m.mapRect({0, 0, static_cast<double>(data->width()), static_cast<double>(data->height())});
        const Rect shown = cut(whole, clip);
        if (!shown.empty()) {
          // Its transparent margins show what lies under them: the picture is its ink.
          const Rect ink = data->transparent() ? m.mapRect(inkArea(*data)) : whole;
          const Rect inkShown = cut(ink, clip);
          if (!inkShown.empty()) pictures.push_back({&o, inkShown, order_++, area(ink)});
          if (!data->transparent() && alpha >= kOpaque) fills.push_back({&o, shown, order_++});
        }
      }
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

  static Rect cut(const Rect& r, const std::optional<Rect>& clip) { return clip ? intersect(r, *clip) : r; }

  void fill(const DisplayObject& o, const Rect& box, double alpha) {
    if (alpha >= kOpaque && !box.empty()) fills.push_back({&o, box, order_++});
  }

  void graphics(const DisplayObject& o, const platform::Graphics& g, const Matrix& m, double alpha,
                const std::optional<Rect>& clip) {
    for (const auto& op : g.ops())
      if (op.kind == platform::Graphics::Op::Kind::Fill) fill(o, cut(m.mapRect(op.fill.rect), clip), alpha * op.fill.alpha);
  }

  void textField(const platform::TextField& t, const Matrix& m, double alpha, const std::optional<Rect>& clip) {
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
      if (f.align == "center") x = (field.width - w) / 2;
      else if (f.align == "right") x = field.width - kGutter - w;
      if (w > 0) {
        whole = whole.united(inkOfLine(x, y, w, f.size, lh));
        if (y < field.height) ink = ink.united(intersect(inkOfLine(x, y, w, f.size, lh), field));
      }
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
    if (!shown.empty() && !within(field, whole, kSlack))
      faults.push_back("a text does not fit its field: " + quoted(text) + " (" + t.debugPath() + ") field " +
                       boxText(m.mapRect(field)) + ", its text needs " + boxText(m.mapRect(whole)));
  }

  void addText(const DisplayObject& object, const std::string& text, const Rect& box) {
    if (box.empty()) return;
    texts.push_back({&object, text, box, order_++});
  }

  // The placeholder look as the rasteriser draws it: the fill, then the
  // caption centred in the symbol's area.
  void look(const DisplayObject& o, std::optional<Rect> area, const Matrix& m, double alpha,
            const std::optional<Rect>& clip, bool withFill) {
    const platform::Symbol* s = o.symbol();
    if (!s) return;
    if (!area) area = s->bounds;
    if (!area || area->empty()) return;
    const platform::PlaceholderLook& look = s->look;
    if (withFill && look.color) fill(o, cut(m.mapRect(*area), clip), alpha * look.alpha);
    if (blank(look.caption)) return;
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

  void captionOfContainer(const DisplayObject& o, const platform::Symbol& s, const Rect& area, const Rect& box) {
    const std::string& caption = s.look.caption;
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
    if (named || shown >= 2 || (pageSized && shown >= 1))
      faults.push_back("a container symbol shows its caption: " + quoted(caption) + " of symbol " + s.name + " (" +
                       o.debugPath() + ") " + boxText(box) + (named ? ", the symbol's own name" : "") +
                       ", over " + std::to_string(shown) + " shown children");
  }

  std::vector<const DisplayObject*> masks_;
  size_t order_ = 0;
};

// Whether `b` is a cell of a grid one traces over: one of nine or more
// buttons of its size in its container, which draws the grid's art.
bool gridCell(const std::vector<Walk::Button>& buttons, const Walk::Button& b) {
  constexpr int kGridCells = 9;
  const int cells = static_cast<int>(std::count_if(buttons.begin(), buttons.end(), [&](const Walk::Button& o) {
    return o.object->parent() == b.object->parent() && std::abs(o.box.width - b.box.width) < 1 &&
           std::abs(o.box.height - b.box.height) < 1;
  }));
  return cells >= kGridCells;
}

// Whether `a` is `b` or holds it.
bool isAncestor(const DisplayObject& a, const DisplayObject& b) {
  for (const DisplayObject* x = &b; x; x = x->parent())
    if (x == &a) return true;
  return false;
}

// The nearest object that holds both (either may be it).
const DisplayObject* commonAncestor(const DisplayObject& a, const DisplayObject& b) {
  for (const DisplayObject* x = &a; x; x = x->parent())
    for (const DisplayObject* y = &b; y; y = y->parent())
      if (x == y) return x;
  return nullptr;
}

std::string describe(const LayoutCheck::Text& t) {
  return quoted(t.text) + " (" + t.object->debugPath() + ") " + boxText(t.box);
}

// `name` with every byte outside [A-Za-z0-9._-] made "_"; when a name has
// bytes past ASCII, a hash of the whole name follows, so that names that
// differ only in those (Japanese moments) keep captures of their own.
std::string safeFileName(const std::string& name) {
  std::string out;
  bool replaced = false;
  uint32_t hash = 2166136261u;
  for (unsigned char c : name) {
    hash = (hash ^ c) * 16777619u;
    const bool kept = std::isalnum(c) || c == '-' || c == '_' || c == '.';
    replaced = replaced || c >= 0x80;
    out += kept ? static_cast<char>(c) : '_';
  }
  if (replaced) {
    char tail[10];
    std::snprintf(tail, sizeof tail, "-%08x", hash);
    out += tail;
  }
  return out.empty() ? "capture" : out;
}

// The page address of the page clip `clip`, "clip (category, n)".
std::string pageAddress(const std::string& clip) {
  for (auto category : qwd::contentsSetUp::categories()) {
    auto rows = qwd::contentsSetUp::table(category);
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i].clip == clip) return clip + " (" + std::string(category) + ", " + std::to_string(i) + ")";
  }
  return clip;
}

bool placeholderController(const qwd::PageController* c) {
  using qwd::PageSteps;
  return dynamic_cast<const qwd::PlaceholderPage<PageSteps::None>*>(c) ||
         dynamic_cast<const qwd::PlaceholderPage<PageSteps::Open>*>(c) ||
         dynamic_cast<const qwd::PlaceholderPage<PageSteps::Data>*>(c) ||
         dynamic_cast<const qwd::PlaceholderPage<PageSteps::OpenAndData>*>(c);
}

::testing::AssertionResult verdict(const std::vector<std::string>& faults, const std::string& name,
                                   const std::filesystem::path& picture) {
  if (faults.empty()) return ::testing::AssertionSuccess();
  auto failure = ::testing::AssertionFailure();
  failure << "the layout of " << name << " has " << faults.size() << " fault(s) (capture " << picture.string() << "):";
  for (const auto& f : faults) failure << "\n  - " << f;
  return failure;
}

}  // namespace

std::vector<LayoutCheck::Text> LayoutCheck::texts(const DisplayObject& root) {
  Walk walk;
  walk.root(root);
  return std::move(walk.texts);
}

Rect LayoutCheck::inkOf(const platform::Bitmap& bitmap) {
  const auto& data = bitmap.bitmapData();
  if (!data || data->disposed()) return {};
  const Rect area = data->transparent() ? inkArea(*data)
                                        : Rect{0, 0, static_cast<double>(data->width()), static_cast<double>(data->height())};
  return area.empty() ? area : bitmap.concatenatedMatrix().mapRect(area);
}

std::vector<std::string> LayoutCheck::faults(const DisplayObject& root) {
  Walk walk;
  walk.root(root);
  std::vector<std::string> faults = std::move(walk.faults);

  const auto& texts = walk.texts;
  for (size_t i = 0; i < texts.size(); ++i)
    for (size_t j = i + 1; j < texts.size(); ++j) {
      const Rect both = intersect(intersect(texts[i].box, texts[j].box), kScreen);
      if (both.width <= kSlack || both.height <= kSlack) continue;
      // texts[i] is drawn first; an opaque fill drawn after it over the
      // shared area hides it there.
      const bool hidden = std::any_of(walk.fills.begin(), walk.fills.end(), [&](const Walk::Fill& f) {
        return f.order > texts[i].order && within(f.box, both);
      });
      if (!hidden) faults.push_back("texts overlap: " + describe(texts[i]) + " and " + describe(texts[j]));
    }

  // Small opaque art of another layer drawn over part of a text cuts it. A
  // dialog or an overlay (big opaque art drawn between) covers what lies
  // under it as a whole and is the overlap rule's; art of one symbol drawn
  // over its own parts is the symbol's design.
  auto big = [](const Walk::Fill& f) { return area(intersect(f.box, kScreen)) >= kOverlayShare * area(kScreen); };
  for (const auto& t : texts)
    for (const auto& f : walk.fills) {
      if (f.order <= t.order || big(f)) continue;
      const Rect under = intersect(intersect(f.box, t.box), kScreen);
      if (under.width <= kSlack || under.height <= kSlack || within(f.box, t.box)) continue;
      const DisplayObject* common = commonAncestor(*f.object, *t.object);
      if (!common || common->symbol()) continue;
      // Over the text lies a dialog, or the art is a part of one: big art
      // drawn after the text, over it or nearer kin to the art than the text is.
      const bool overlaid = std::any_of(walk.fills.begin(), walk.fills.end(), [&](const Walk::Fill& g) {
        if (!big(g) || g.order <= t.order) return false;
        if (g.order <= f.order && !intersect(g.box, t.box).empty()) return true;
        const DisplayObject* kin = commonAncestor(*f.object, *g.object);
        return kin && kin != common && isAncestor(*common, *kin);
      });
      if (overlaid) continue;
      faults.push_back("a text lies partly under other art: " + describe(t) + " under " + f.object->debugPath() + " " +
                       boxText(f.box));
      break;
    }

  // A text drawn over a picture it does not belong to: the picture is a
  // small one (a backdrop or a page's main art, as big as a dialog even
  // where it stands mostly off the screen, is the scenery texts stand on),
  // the two meet in no symbol (a button's caption on its art, a row's text
  // on its row's picture) nor in the text's own container, and no dialog
  // drawn between them hides the picture there.
  for (const auto& t : texts)
    for (const auto& p : walk.pictures) {
      if (p.order >= t.order || p.fullArea >= kOverlayShare * area(kScreen)) continue;
      const Rect both = intersect(intersect(p.box, t.box), kScreen);
      if (both.width <= kSlack || both.height <= kSlack) continue;
      const DisplayObject* common = commonAncestor(*p.object, *t.object);
      if (!common || common->symbol() || common == t.object->parent()) continue;
      const bool dialogBetween = std::any_of(walk.fills.begin(), walk.fills.end(), [&](const Walk::Fill& f) {
        return big(f) && f.order > p.order && f.order < t.order && within(f.box, both);
      });
      if (dialogBetween) continue;
      faults.push_back("a text lies over a picture of another layer: " + describe(t) + " over " +
                       p.object->debugPath() + " " + boxText(p.box));
      break;
    }

  for (const auto& t : texts)
    if (!intersect(t.box, kScreen).empty() && !within(kScreen, t.box, kSlack))
      faults.push_back("a text runs past the screen: " + describe(t));

  for (const auto& b : walk.buttons) {
    // A drawer's tab may stand partly off the screen: what shows must be
    // big enough for a finger and carry the label.
    const Rect shown = intersect(b.box, kScreen);
    if (shown.empty()) continue;
    const std::string which = b.object->debugPath() + " " + boxText(b.box);
    if (!within(kScreen, b.box, kSlack) && (shown.width < kFinger || shown.height < kFinger))
      faults.push_back("a button runs past the screen: " + which);
    auto over = [&](const Rect& r) {
      const double shared = area(intersect(r, shown));
      return shared > 0 && (shared >= 0.5 * area(r) || shared >= 0.5 * area(shown));
    };
    const bool labelled = std::any_of(texts.begin(), texts.end(), [&](const Text& t) { return over(t.box); }) ||
                          std::any_of(walk.pictures.begin(), walk.pictures.end(),
                                      [&](const Walk::Picture& p) { return over(p.box); });
    if (!labelled && !b.sliver && !gridCell(walk.buttons, b)) faults.push_back("a button shows neither a caption nor a picture: " + which);
  }
  return faults;
}

std::vector<std::string> LayoutCheck::faults(const qwd::Game& game, const DisplayObject& stage) {
  std::vector<std::string> faults = LayoutCheck::faults(stage);
  if (game.setup && placeholderController(game.setup->clc()))
    faults.push_back("a placeholder page is shown: page " +
                     pageAddress(game.setup->contents() ? game.setup->contents()->name() : "") +
                     " has no controller of its own");
  return faults;
}

std::filesystem::path LayoutCheck::captureDir() {
  if (const char* env = std::getenv("CARDRPG_CAPTURES"); env && *env) return env;
  return CARDRPG_CAPTURES_DIR;
}

std::filesystem::path LayoutCheck::capture(const DisplayObject& stage, const std::string& name) {
  const auto dir = captureDir();
  std::filesystem::create_directories(dir);
  const auto path = dir / (safeFileName(name) + ".png");
  platform::StageCapture::toPng(stage, path.string());
  return path;
}

::testing::AssertionResult LayoutCheck::holds(const DisplayObject& stage, const std::string& name) {
  const auto picture = capture(stage, name);
  return verdict(faults(stage), name, picture);
}

::testing::AssertionResult LayoutCheck::holds(const qwd::Game& game, const DisplayObject& stage,
                                              const std::string& name, bool awaitingItsBuild) {
  const auto picture = capture(stage, name);
  std::string label = name;
  if (game.setup && game.setup->contents()) label += " on page " + pageAddress(game.setup->contents()->name());
  auto found = faults(game, stage);
  if (awaitingItsBuild)
    std::erase_if(found, [](const std::string& f) { return f.starts_with(kPlaceholderFault); });
  return verdict(found, label, picture);
}

}  // namespace testsupport
