/*
 * Does the work of loading a collection that does not depend on the row class: converting cells,
 * parsing list and date columns, and deciding on a download. A date has three states kept apart
 * throughout: null for none, kInvalidDate for a text that names no date, and a real time.
 * decideAndFetch only brings the data; its caller puts the rows in place.
 */
#include "models/BaseModel.h"

#include <algorithm>
#include <random>

#include "platform/core/LocalTime.h"

#include <charconv>
#include <ctime>

#include "models/ModelManager.h"
#include "models/statics/Update.h"

namespace qwd {

namespace schema_detail {

Text cellText(const platform::Value& cell) {
  if (cell.isNullish()) return std::nullopt;
  return cell.toText();
}

double cellNumber(const platform::Value& cell) {
  switch (cell.kind()) {
    case platform::Value::Kind::Text: return platform::textToNumber(cell.asText());
    case platform::Value::Kind::Number: return cell.asNumber();
    case platform::Value::Kind::Flag: return cell.asFlag() ? 1 : 0;
    default: return kNaN;
  }
}

uint64_t fingerprintStep(uint64_t h, std::string_view s) {
  // FNV-1a over the text and a separator.
  h ^= 0xcbf29ce484222325ULL;
  for (unsigned char c : s) {
    h ^= c;
    h *= 0x100000001b3ULL;
  }
  // Without the separator, a step over the empty text would only xor the constant in, and two such
  // steps would cancel out.
  h ^= 0xff;
  h *= 0x100000001b3ULL;
  return h;
}

// An invalid date is written as present, tag 1 with its marker ms, so it reads back as invalid and
// not as null.
void encodeDate(ByteWriter& out, const DateField& d) {
  out.u8(d ? 1 : 0);
  if (d) out.i64(d->ms);
}

DateField decodeDate(ByteReader& in) {
  uint8_t tag = in.u8();
  if (tag == 0) return std::nullopt;
  if (tag != 1) ByteReader::fail();
  return platform::Date{in.i64()};
}

void clearValue(platform::Value& v) { v = platform::Value(); }

platform::Value dateValue(const DateField& d) {
  if (!d) return platform::Value::null();
  if (!model_support::isValidDate(d)) return kNaN;
  return *d;
}

}  // namespace schema_detail

namespace model_support {

uint64_t newGeneration() {
  static std::mt19937_64 random{std::random_device{}()};
  uint64_t g;
  // 0 is drawn again because a collection uses generation 0 to mean that it has no rows.
  do g = random();
  while (g == 0);
  return g;
}

std::vector<Text> parseList(const Text& text) {
  std::vector<Text> out;
  if (!text) return out;
  const std::string_view t = *text;
  const Utils::ListPieces list = Utils::listPieces(t);
  out.reserve(list.pieces.size());
  // A piece that stands in the text as it is shares the text's bytes.
  for (const auto& p : list.pieces) {
    // Dropping a bracket can join bytes that do not lie together: in "x[1,2]" the first piece is
    // "x1", which has to be built as a new text.
    if (p.spansBracket) out.emplace_back(list.text(t, p));
    else out.push_back(text.substr(p.begin, p.end - p.begin));
  }
  return out;
}

platform::Value::List parseNumberList(const Text& text) {
  if (!text) return {};
  return Utils::parseCommaSeparatedNumber(platform::Value(*text));
}

namespace {
// Reads a run of digits; false when there is none.
bool digits(std::string_view s, size_t& i, int& out) {
  size_t b = i;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
  // Six digits at most keep the number well inside an int. On false, `i` may already stand past
  // the run, so the caller gives up and does not try again.
  if (i == b || i - b > 6) return false;
  std::from_chars(s.data() + b, s.data() + i, out);
  return true;
}
}  // namespace

namespace {
DateField parseDateTimeUncached(std::string_view s);
}  // namespace

DateField parseDateTime(const Text& text) {
  if (!text || text->empty()) return std::nullopt;
  // Collections repeat their times row after row, and the local-time
  // conversion is costly: the last answer is kept.
  static std::string lastText;
  static DateField lastResult;
  // The empty text has already returned above, so the empty `lastText` at the start cannot match.
  if (*text == lastText) return lastResult;
  lastResult = parseDateTimeUncached(*text);
  lastText = *text;
  return lastResult;
}

namespace {
DateField parseDateTimeUncached(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, se = 0;
  auto sep = [&](char a, char b) {
    if (i < s.size() && (s[i] == a || s[i] == b)) {
      ++i;
      return true;
    }
    return false;
  };
  // A date alone is enough and leaves the time at 00:00:00. Seconds are optional too: "2014/07/01
  // 12:00" reads as 12:00:00.
  bool ok = digits(s, i, y) && sep('/', '-') && digits(s, i, mo) && sep('/', '-') && digits(s, i, d);
  if (ok && i < s.size()) {
    while (i < s.size() && s[i] == ' ') ++i;
    if (i < s.size()) {
      ok = digits(s, i, h) && sep(':', ':') && digits(s, i, mi);
      if (ok && sep(':', ':')) ok = digits(s, i, se);
      while (ok && i < s.size() && s[i] == ' ') ++i;
      ok = ok && i == s.size();
    }
  }
  if (!ok || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 24 || mi > 59 || se > 59) return kInvalidDate;
  int64_t ms = platform::localMs(y, mo, d, h, mi, se);
  // -1000 is taken as a failed conversion, except on 1970/01/01, where it can be a real time:
  // 08:59:59 at UTC+9.
  if (ms == -1000 && !(y == 1970 && mo == 1 && d == 1)) return kInvalidDate;
  return platform::Date{ms};
}
}  // namespace

bool isValidDate(const DateField& d) { return d && d->ms != kInvalidDate.ms; }

// A null or invalid date on either side gives false, so a missing remote time does not by itself
// cause a download.
bool isLater(const DateField& a, const DateField& b) { return isValidDate(a) && isValidDate(b) && a->ms > b->ms; }

std::vector<Text> gatherSlots(std::initializer_list<const Text*> slots) {
  std::vector<Text> out;
  for (const Text* t : slots) {
    if (!t || !*t || (*t)->empty()) continue;
    double n = platform::textToNumber(**t);
    // Dropped slots leave no gap, so places in the result are not slot numbers: "7", "0", "9" give
    // "7", "9".
    if (n == 0 || (*t)->find_first_not_of(" ") == std::string::npos) continue;
    std::string_view v = **t;
    if (v == "NaN") continue;
    out.push_back(*t);
  }
  return out;
}

void debug(const platform::Value& value, std::optional<std::string_view> title) { Utils::debug(value, title); }

void logLoad(std::string_view collectionName, bool read) {
  Utils::log(std::string(collectionName) + (read ? ": read from the cache file" : ": no usable cache file"));
}

platform::Promise<std::optional<Download>> decideAndFetch(std::string_view collectionName, bool hasUpdatedTime,
                                                          const DateField& updatedTime) {
  using P = platform::Promise<std::optional<Download>>;
  std::string name(collectionName);
  // The remote time is asked for even when a download is certain, as it becomes the new
  // `updatedTime`. `name` is a copy because the reply may come after the caller's view is gone.
  return Update::get(name).then([name, hasUpdatedTime, updatedTime](const DateField& remote) -> P {
    bool download = ModelManager::forceUpdate || !hasUpdatedTime || isLater(remote, updatedTime);
    if (!download) return P::resolved(std::nullopt);
    if (ModelManager::fetchesTables()) {
      return ModelManager::fetchCollectionTable(name).then([name, remote](const std::shared_ptr<const CsvDocument>& table) {
        if (!table) throw platform::Error("the collection " + name + " came back empty");
        // `update` chooses its path by the table pointer: set here with no rows, null for the list
        // reply below.
        return std::optional<Download>(Download{{}, table, remote});
      });
    }
    return ModelManager::fetchCollection(name).then([name, remote](const platform::Value& rows) {
      // An empty reply is no collection (a collection without rows still has
      // its header); taking it as one would wipe the rows out.
      if (!rows.isList()) throw platform::Error("the collection " + name + " came back empty");
      return std::optional<Download>(Download{rows.asList(), nullptr, remote});
    });
  });
}

}  // namespace model_support

}  // namespace qwd
