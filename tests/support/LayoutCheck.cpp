#include "support/LayoutCheck.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/render/StageCapture.h"
#include "project/Game.h"
#include "support/LayoutCheckKnown.h"
#include "support/LayoutCheckWalk.h"
#include "view/setup/PageController.h"
#include "view/setup/contentsSetUp.h"

namespace testsupport {
namespace {

using platform::DisplayObject;
using platform::Rect;
using namespace layout;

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

// Whether `fault` is a row of the table of known faults; such a fault
// passes but is told on the test's output, so that one can see which rows
// still show and which have been mended and may leave the table.
bool letPass(std::string_view page, const std::string& name, const std::string& fault) {
  if (!knownLayoutFault(page, name, fault)) return false;
  std::fprintf(stderr, "layout check: a known fault passes at %s: %s\n", name.c_str(), fault.c_str());
  return true;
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
      if (p.moving || p.order >= t.order || p.fullArea >= kOverlayShare * area(kScreen)) continue;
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

  for (auto& f : layerFaults(walk, root)) faults.push_back(std::move(f));
  for (auto& f : bareNumberFaults(walk)) faults.push_back(std::move(f));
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
  auto found = faults(stage);
  std::erase_if(found, [&](const std::string& f) { return letPass("", name, f); });
  return verdict(found, name, picture);
}

::testing::AssertionResult LayoutCheck::holds(const qwd::Game& game, const DisplayObject& stage,
                                              const std::string& name, bool awaitingItsBuild) {
  const auto picture = capture(stage, name);
  std::string label = name;
  const std::string page = game.setup && game.setup->contents() ? game.setup->contents()->name() : "";
  if (!page.empty()) label += " on page " + pageAddress(page);
  auto found = faults(game, stage);
  std::erase_if(found, [&](const std::string& f) {
    return (awaitingItsBuild && f.starts_with(kPlaceholderFault)) || letPass(page, name, f);
  });
  return verdict(found, label, picture);
}

}  // namespace testsupport
