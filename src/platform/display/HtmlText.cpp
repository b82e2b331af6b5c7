/*
 * Turns the HTML subset into runs of equally styled text in one forward pass. The parser gathers
 * characters and decoded entities in a pending string and hands it to the builder before it tries
 * a tag, because a tag changes the look that later text takes. The builder holds that look as a
 * bold depth and a stack of colours. Where a tag or entity is not recognised, only its first
 * character is taken as text and scanning goes on right after it.
 */
#include "platform/display/HtmlText.h"

#include <cctype>

namespace platform {

namespace {

std::string lower(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return r;
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// The lead byte tells the length and each later byte carries six bits: 0xA0 becomes C2 A0. The
// caller must have ruled out surrogates and values past 0x10FFFF.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decodes the entity body between '&' and ';'; false when it is not one we know.
bool decodeEntity(std::string_view body, std::string& out) {
  static const struct {
    std::string_view name;
    char32_t cp;
  } kNamed[] = {{"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0}};
  for (const auto& e : kNamed) {
    if (body == e.name) {
      appendUtf8(out, e.cp);
      return true;
    }
  }
  if (body.size() < 2 || body[0] != '#') return false;
  bool hex = body[1] == 'x' || body[1] == 'X';
  std::string_view digits = body.substr(hex ? 2 : 1);
  // Eight hex digits just fill 32 bits, so the sum below cannot overflow.
  if (digits.empty() || digits.size() > 8) return false;
  char32_t cp = 0;
  for (char c : digits) {
    int d;
    if (c >= '0' && c <= '9') {
      d = c - '0';
    } else if (hex && std::isxdigit(static_cast<unsigned char>(c))) {
      d = std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
    } else {
      return false;
    }
    cp = cp * (hex ? 16 : 10) + static_cast<char32_t>(d);
  }
  // A refused number makes the parser show the entity as it was typed.
  if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
  appendUtf8(out, cp);
  return true;
}

// Whether `rest` (from a '<' to the end, with no '>') may be the start of a tag of the subset.
bool isPartialTag(std::string_view rest) {
  // A rest shorter than a tag matches as its beginning, as "<fo" does; the last test accepts an
  // opened font tag whose attributes are still incomplete.
  std::string l = lower(rest);
  static const std::string_view kTags[] = {"<br>", "<br/>", "<br />", "<b>", "</b>", "</font>", "<font"};
  for (std::string_view t : kTags)
    if (t.substr(0, l.size()) == l) return true;
  return l.rfind("<font", 0) == 0 && l.size() > 5 && std::isspace(static_cast<unsigned char>(l[5]));
}

// An empty inner value stands both for no colour attribute and for one that does not parse; the
// caller keeps the current colour in either case. Positions are found in the lower-case copy and
// used on `attrs`, which works because lowering goes byte by byte and keeps the length.
std::optional<std::optional<uint32_t>> fontColorAttribute(std::string_view attrs) {
  std::string l = lower(attrs);
  size_t pos = l.find("color");
  if (pos == std::string::npos) return std::optional<uint32_t>{};
  size_t i = pos + 5;
  while (i < l.size() && std::isspace(static_cast<unsigned char>(l[i]))) ++i;
  if (i >= l.size() || l[i] != '=') return std::optional<uint32_t>{};
  ++i;
  while (i < l.size() && std::isspace(static_cast<unsigned char>(l[i]))) ++i;
  std::string_view value;
  if (i < l.size() && (l[i] == '"' || l[i] == '\'')) {
    size_t end = l.find(l[i], i + 1);
    // Without its closing quote the value runs to the end of the attributes.
    if (end == std::string::npos) end = l.size();
    value = attrs.substr(i + 1, end - i - 1);
  } else {
    size_t end = i;
    while (end < l.size() && !std::isspace(static_cast<unsigned char>(l[end]))) ++end;
    value = attrs.substr(i, end - i);
  }
  return HtmlText::parseColor(trim(value));
}

class Builder {
 public:
  void text(std::string_view s) {
    if (s.empty()) return;
    std::optional<uint32_t> color = colors_.empty() ? std::nullopt : colors_.back();
    bool bold = bold_ > 0;
    // A new run starts only when the look differs from the last one, so bold "a" followed directly
    // by a separate bold "b" gives the single run "ab".
    if (runs_.empty() || runs_.back().color != color || runs_.back().bold != bold) runs_.push_back({"", color, bold});
    runs_.back().text += s;
  }
  // Handles a complete tag body (between '<' and '>'); false for tags outside the subset.
  bool tag(std::string_view body) {
    // As in HTML, a tag name follows the '<' at once ("a < b > c" is text).
    if (body.empty() || std::isspace(static_cast<unsigned char>(body.front()))) return false;
    std::string_view t = trim(body);
    std::string l = lower(t);
    if (l == "br" || l == "br/" || l == "br /") {
      text("\n");
      return true;
    }
    if (l == "b") {
      // A depth rather than a flag: closing an inner bold tag leaves the text bold until the outer
      // one closes.
      ++bold_;
      return true;
    }
    if (l == "/b") {
      if (bold_ > 0) --bold_;
      return true;
    }
    if (l == "/font") {
      if (!colors_.empty()) colors_.pop_back();
      return true;
    }
    // The white space test keeps longer names that merely begin with "font" out; index 4 exists
    // because plain "font" was matched before it.
    if (l == "font" || (l.rfind("font", 0) == 0 && std::isspace(static_cast<unsigned char>(l[4])))) {
      auto c = fontColorAttribute(t.substr(4));
      std::optional<uint32_t> current = colors_.empty() ? std::nullopt : colors_.back();
      // A level is pushed even when no colour was found, so that the matching closing tag pops
      // this level and not an outer one.
      colors_.push_back(c && *c ? *c : current);
      return true;
    }
    return false;
  }
  std::vector<TextRun> take() { return std::move(runs_); }

 private:
  std::vector<TextRun> runs_;
  std::vector<std::optional<uint32_t>> colors_;
  int bold_ = 0;
};

}  // namespace

std::optional<uint32_t> HtmlText::parseColor(std::string_view text) {
  std::string_view digits;
  if (text.size() == 7 && text[0] == '#') {
    digits = text.substr(1);
  } else if (text.size() == 8 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    digits = text.substr(2);
  } else {
    return std::nullopt;
  }
  // Both accepted forms leave exactly six digits, so the value fits in 24 bits: "#ff8000" gives
  // 0xFF8000.
  uint32_t v = 0;
  for (char c : digits) {
    if (!std::isxdigit(static_cast<unsigned char>(c))) return std::nullopt;
    int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(static_cast<unsigned char>(c)) - 'a' + 10;
    v = v * 16 + static_cast<uint32_t>(d);
  }
  return v;
}

std::vector<TextRun> HtmlText::parse(std::string_view html) {
  Builder b;
  size_t i = 0;
  std::string pending;
  auto flush = [&] {
    b.text(pending);
    pending.clear();
  };
  while (i < html.size()) {
    char c = html[i];
    if (c == '<') {
      size_t close = html.find('>', i);
      if (close == std::string_view::npos) {
        if (isPartialTag(html.substr(i))) break;  // a reveal cut inside a tag
        pending += '<';
        ++i;
        continue;
      }
      // Another '<' before the '>' means this one opens no tag.
      size_t nextOpen = html.find('<', i + 1);
      // In "a < b <br>" the first '<' becomes text and the second opens the tag.
      if (nextOpen < close) {
        pending += '<';
        ++i;
        continue;
      }
      // Text so far must get the look from before the tag. If the tag is refused nothing is lost,
      // as the following text joins the same run.
      flush();
      if (b.tag(html.substr(i + 1, close - i - 1))) {
        i = close + 1;
      } else {
        pending += '<';
        ++i;
      }
      continue;
    }
    if (c == '&') {
      size_t semi = html.find(';', i);
      // Limits the body to nine characters, so a lone '&' is not paired with a distant ';'.
      if (semi != std::string_view::npos && semi - i <= 10) {
        std::string decoded;
        if (decodeEntity(html.substr(i + 1, semi - i - 1), decoded)) {
          pending += decoded;
          i = semi + 1;
          continue;
        }
      }
      pending += '&';
      ++i;
      continue;
    }
    // A lone carriage return and a CR LF pair both become a single '\n'.
    if (c == '\r') {
      pending += '\n';
      ++i;
      if (i < html.size() && html[i] == '\n') ++i;
      continue;
    }
    pending += c;
    ++i;
  }
  flush();
  return b.take();
}

std::string HtmlText::plainText(const std::vector<TextRun>& runs) {
  std::string s;
  for (const auto& r : runs) s += r.text;
  return s;
}

std::string HtmlText::escape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Each source character is replaced once, so the '&' of an inserted entity is not escaped again.
  for (char c : text) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace platform
