#include "platform/display/TextField.h"

#include <algorithm>
#include <string_view>

#include "platform/display/TextMetrics.h"

namespace platform {

namespace {
constexpr double kGutter = 2;  // the box's inner margin on each side

// The line-break rules of wrapped text. A line does not begin with a mark
// that closes or ends something (closing brackets, commas and stops, small
// kana, the prolonged sound mark, iteration marks, ellipses), nor end with
// one that opens something; and a run of Latin letters and digits (a word,
// a number) stays whole. A break that would go against these moves back to
// the nearest place they allow on the same line, within the run of one
// style being laid out; a line where they allow none breaks where it
// overflows.
constexpr std::u32string_view kNoLineStart =
    U"、。，．,.・：；:;？！?!)）]］}｝」』】〕〉》〙〗’”ーぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶ々ゝゞヽヾ…‥";
constexpr std::u32string_view kNoLineEnd = U"(（[［{｛「『【〔〈《〘〖‘“";

bool inWord(char32_t c) { return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z'); }

// May a line break between `before` and `here`?
bool breakAllowed(char32_t before, char32_t here) {
  if (kNoLineStart.find(here) != std::u32string_view::npos) return false;
  if (kNoLineEnd.find(before) != std::u32string_view::npos) return false;
  return !(inWord(before) && inWord(here));
}

// Where the character before the one at `at` begins (`at` > 0).
size_t charBefore(std::string_view t, size_t at) {
  do --at;
  while (at > 0 && (static_cast<unsigned char>(t[at]) & 0xC0) == 0x80);
  return at;
}

// Where the next line begins when `here`, at `overflow`, does not fit on the
// line whose part in `t` begins at `from`: the latest place the rules allow
// that leaves the line a character, else `overflow`.
size_t lineStart(std::string_view t, size_t from, size_t overflow, char32_t here) {
  for (size_t at = overflow; at > from;) {
    const size_t prev = charBefore(t, at);
    if (prev < from) break;
    size_t next = prev;
    const char32_t before = decodeUtf8(t, next);
    if (breakAllowed(before, here)) return at;
    if (prev == from) break;
    at = prev;
    here = before;
  }
  return overflow;
}
}  // namespace

TextField::TextField() = default;

TextField::TextField(std::shared_ptr<const Symbol> symbol) {
  if (symbol) {
    if (symbol->bounds) {
      boxWidth_ = symbol->bounds->width;
      boxHeight_ = symbol->bounds->height;
    }
    format_ = symbol->format;
    type_ = symbol->input ? Type::Input : Type::Dynamic;
    selectable_ = symbol->selectable;
    multiline_ = symbol->multiline;
    wordWrap_ = symbol->wordWrap;
    if (symbol->look.color) {
      background_ = true;
      backgroundColor_ = *symbol->look.color;
    }
    if (symbol->look.border) {
      border_ = true;
      borderColor_ = *symbol->look.border;
    }
    if (symbol->html) {
      setHtmlText(symbol->text);
    } else {
      setText(symbol->text);
    }
  }
  setSymbol(std::move(symbol));
}

std::string TextField::text() const { return HtmlText::plainText(runs_); }

void TextField::setText(std::string text) { showText(hooked(std::move(text))); }

void TextField::showText(std::string text) {
  isHtml_ = false;
  html_.clear();
  runs_.clear();
  if (!text.empty()) runs_.push_back({std::move(text), std::nullopt, false});
  relayout();
}

void TextField::appendText(const std::string& text) {
  const std::string more = hooked(text);
  if (isHtml_) {
    showHtml(html_ + HtmlText::escape(more));
    return;
  }
  showText(this->text() + more);
}

std::string TextField::htmlText() const { return isHtml_ ? html_ : HtmlText::escape(text()); }

void TextField::setHtmlText(std::string html) { showHtml(hooked(std::move(html))); }

void TextField::showHtml(std::string html) {
  runs_ = HtmlText::parse(html);
  html_ = std::move(html);
  isHtml_ = true;
  relayout();
}

size_t TextField::length() const { return utf16Length(text()); }

void TextField::setDefaultTextFormat(const TextFormat& f) {
  format_ = f;
  relayout();
}

void TextField::setWordWrap(bool v) {
  wordWrap_ = v;
  relayout();
}

void TextField::setAutoSize(AutoSize a) {
  autoSize_ = a;
  relayout();
}

std::vector<std::vector<TextRun>> TextField::lines() const {
  std::vector<std::vector<TextRun>> out(1);
  auto& m = TextMetrics::instance();
  double limit = boxWidth_ - 2 * kGutter;
  double lineW = 0;
  auto push = [&](const TextRun& style, std::string_view piece) {
    if (piece.empty()) return;
    auto& line = out.back();
    if (!line.empty() && line.back().color == style.color && line.back().bold == style.bold) {
      line.back().text += piece;
    } else {
      line.push_back({std::string(piece), style.color, style.bold});
    }
  };
  for (const TextRun& run : runs_) {
    std::string_view t = run.text;
    const bool bold = run.bold || format_.bold;
    size_t i = 0;
    size_t pieceStart = 0;
    while (i < t.size()) {
      if (t[i] == '\n') {
        push(run, t.substr(pieceStart, i - pieceStart));
        out.emplace_back();
        lineW = 0;
        pieceStart = ++i;
        continue;
      }
      size_t start = i;
      const char32_t c = decodeUtf8(t, i);
      if (wordWrap_) {
        double w = m.lineWidth(t.substr(start, i - start), format_.size, bold);
        if (lineW > 0 && lineW + w > limit) {
          const size_t at = lineStart(t, pieceStart, start, c);
          push(run, t.substr(pieceStart, at - pieceStart));
          out.emplace_back();
          lineW = at < start ? m.lineWidth(t.substr(at, start - at), format_.size, bold) : 0;
          pieceStart = at;
        }
        lineW += w;
      }
    }
    push(run, t.substr(pieceStart));
  }
  return out;
}

double TextField::textWidth() const {
  auto& m = TextMetrics::instance();
  double widest = 0;
  for (const auto& line : lines()) {
    double w = 0;
    for (const auto& r : line) w += m.lineWidth(r.text, format_.size, r.bold || format_.bold);
    widest = std::max(widest, w);
  }
  return widest;
}

double TextField::textHeight() const {
  if (runs_.empty()) return 0;
  return static_cast<double>(lines().size()) * TextMetrics::instance().lineHeight(format_.size, format_.bold);
}

void TextField::setWidth(double w) {
  boxWidth_ = std::max(0.0, w);
  relayout();
}

void TextField::setHeight(double h) {
  boxHeight_ = std::max(0.0, h);
  relayout();
}

void TextField::relayout() {
  contentChanged();
  if (autoSize_ == AutoSize::None) return;
  double oldW = boxWidth_;
  if (!wordWrap_) {
    boxWidth_ = textWidth() + 2 * kGutter;
    if (autoSize_ == AutoSize::Center) setX(x() + (oldW - boxWidth_) / 2);
    if (autoSize_ == AutoSize::Right) setX(x() + (oldW - boxWidth_));
  }
  boxHeight_ = textHeight() + 2 * kGutter;
}

void TextField::typeText(const std::string& text) {
  std::string t = this->text() + text;
  if (maxChars_ > 0) t = utf16Prefix(t, static_cast<size_t>(maxChars_));
  setText(std::move(t));
  Event e(Event::CHANGE, true);
  dispatchEvent(e);
}

void TextField::eraseLastCharacter() {
  std::string t = text();
  if (t.empty()) return;
  size_t end = t.size() - 1;
  while (end > 0 && (static_cast<unsigned char>(t[end]) & 0xC0) == 0x80) --end;
  t.erase(end);
  showText(std::move(t));
  Event e(Event::CHANGE, true);
  dispatchEvent(e);
}

PointerHit TextField::hitLocal(Point local, Point) {
  if (!mouseEnabled() || !hitContent(local)) return {};
  return {this, true};
}

}  // namespace platform
