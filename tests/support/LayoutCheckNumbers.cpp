#include <algorithm>
#include <regex>

#include "support/LayoutCheckWalk.h"

namespace testsupport::layout {

using platform::Rect;

namespace {

// How far a caption may stand from its number: beside it on its line (a
// table's row reads from its name to its figure), above it, below it.
constexpr double kBesideReach = 420;
constexpr double kAboveReach = 50;
constexpr double kBelowReach = 30;

// A number, a signed one, a count ("1/10"), a share ("80%"), with digits
// of either width.
bool onlyNumber(const std::string& text) {
  static const std::regex pattern(
      R"(^\s*[+\-]?(\d|０|１|２|３|４|５|６|７|８|９|,)+(\.\d+)?(\s*(/|／)\s*(\d|,)+)?\s*(%|％)?\s*$)");
  return std::regex_match(text, pattern);
}

double overlap(double a0, double a1, double b0, double b1) { return std::min(a1, b1) - std::max(a0, b0); }

// A caption is a label: a few words ("HP", "獲得経験値", an item's name), not
// a sentence or a row's title that happens to stand near a figure.
constexpr size_t kCaptionMostChars = 10;

size_t chars(const std::string& text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Whether `caption` stands where a person reads it as the number's caption.
bool captions(const Rect& caption, const Rect& number) {
  const double rows = overlap(caption.y, caption.bottom(), number.y, number.bottom());
  const double columns = overlap(caption.x, caption.right(), number.x, number.right());
  if (rows >= 0.5 * std::min(caption.height, number.height))
    return -overlap(caption.x, caption.right(), number.x, number.right()) <= kBesideReach;
  if (columns <= 0) return false;
  const double above = number.y - caption.bottom(), below = caption.y - number.bottom();
  return (above >= -kSlack && above <= kAboveReach) || (below >= -kSlack && below <= kBelowReach);
}

// Whether the number stands on art that says what it counts: a picture
// (an item's, an enemy's, a card's), a badge (a block not much bigger than
// the number) or a gauge (a bar it is written on).
bool onItsArt(const Walk& walk, const LayoutCheck::Text& t) {
  const platform::Point centre{t.box.x + t.box.width / 2, t.box.y + t.box.height / 2};
  const bool picture = std::any_of(walk.pictures.begin(), walk.pictures.end(), [&](const Walk::Picture& p) {
    return p.order < t.order && !p.flat && p.box.contains(centre) && p.fullArea < kOverlayShare * area(kScreen);
  });
  if (picture) return true;
  return std::any_of(walk.fills.begin(), walk.fills.end(), [&](const Walk::Fill& f) {
    if (f.order > t.order || !within(f.box, t.box, kSlack)) return false;
    const bool badge = f.box.width <= 3 * t.box.width + 20 && f.box.height <= 3 * t.box.height;
    const bool gauge = f.box.width >= 4 * f.box.height && f.box.height <= 3 * t.box.height;
    return badge || gauge;
  });
}

}  // namespace

std::vector<std::string> bareNumberFaults(const Walk& walk) {
  std::vector<std::string> faults;
  for (const auto& t : walk.texts) {
    if (intersect(t.box, kScreen).empty() || !onlyNumber(t.text)) continue;
    const bool captioned = std::any_of(walk.texts.begin(), walk.texts.end(), [&](const LayoutCheck::Text& u) {
      return &u != &t && !onlyNumber(u.text) && chars(u.text) <= kCaptionMostChars && !intersect(u.box, kScreen).empty() &&
             captions(u.box, t.box);
    });
    if (captioned || onItsArt(walk, t)) continue;
    faults.push_back("a number without a caption: " + describe(t));
  }
  return faults;
}

}  // namespace testsupport::layout
