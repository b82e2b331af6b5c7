/*
 * Reveals a text step by step, passing a longer beginning of it to a callback at each timer tick.
 * The text is held as UTF-16 so that it can be cut by unit, and each cut is turned back into
 * UTF-8. The state is static, so one text runs at a time and a new start() ends the one before.
 * stop() resets that state and sets the old timer aside in retired_ instead of destroying it.
 */
#include "view/under/tutorial/util/CommentTicker.h"


namespace qwd {

namespace {
std::u16string toUtf16(const std::string& s) {
  std::u16string out;
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    uint32_t cp = c;
    size_t n = 1;
    // The lead byte gives the length and the top bits: E3 81 82 has n = 3, starts with 3 and ends
    // as 0x3042.
    if (c >= 0xF0) cp = c & 0x07, n = 4;
    else if (c >= 0xE0) cp = c & 0x0F, n = 3;
    else if (c >= 0xC0) cp = c & 0x1F, n = 2;
    // The bound on i + k stops at the end of a string whose last sequence is cut short.
    for (size_t k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += n;
    if (cp >= 0x10000) {
      // U+1F600 leaves 0xF600, which splits into D83D and DE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

// A half of a surrogate pair cut at the end is left out of the shown text.
std::string toUtf8(const std::u16string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    uint32_t cp = s[i];
    if (cp >= 0xD800 && cp < 0xDC00) {
      if (i + 1 >= s.size()) break;
      // Undoes the split: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The extra ++i
      // consumes the second half.
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[++i] - 0xDC00);
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}
}  // namespace

void CommentTicker::start(const std::string& text, Progress progress) {
  stop();
  // During a step the retired timers are kept, since the running tick may belong to one of them.
  if (!inStep_) retired_.clear();
  text_ = toUtf16(text);
  progress_ = std::move(progress);
  interval = std::make_unique<platform::Timer>(STEP_MS);
  interval->onTick([](int) { step(); });
  // The first unit appears at once, not after STEP_MS: "abc" shows "a" here, then "ab" and "abc"
  // on two ticks.
  step();
  // A text of one unit or none is finished by that first step, which leaves interval null.
  if (interval) interval->start();
}

void CommentTicker::step() {
  const size_t k = std::min(count_, text_.size());
  // The callback may start another text; keep this one's state apart.
  Progress progress = progress_;
  inStep_ = true;
  const bool whole = k >= text_.size();
  const std::string shown = toUtf8(text_.substr(0, k));
  // State moves on before the callback runs; a stop() after it would end a text the callback had
  // just started. The shown string is made earlier because stop() clears text_.
  if (whole) stop();
  else ++count_;
  if (progress) progress(shown);
  inStep_ = false;
}

void CommentTicker::stop() {
  // A timer may be stopped from inside its own tick: it is dropped later.
  if (interval) {
    interval->stop();
    retired_.push_back(std::move(interval));
  }
  text_.clear();
  // Counting starts at 1 so that the first step already shows something.
  count_ = 1;
  progress_ = nullptr;
}

}  // namespace qwd
