/*
 * Turns raw texts into rows, lists, numbers and dates, and adds value checks, promise chains,
 * random picks and calendar arithmetic. Rows come from CsvTable, whose trimming rule the comma
 * lists share. The list and number parsers first pass their value through textOf, which separates
 * "no text" from a wrong kind. Two pieces of state outlive a call: the shared random generator,
 * which pickByRandom reseeds, and weekDayForDebug, which overrides getWeekday.
 */
#include "connector/Utils.h"

#include "connector/CsvTable.h"

#include "platform/core/LocalTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>

#include "platform/core/Error.h"
#include "platform/core/EventLoop.h"
#include "platform/core/Log.h"
#include "platform/core/SeededRandom.h"

namespace qwd {

using platform::Date;
using platform::Error;
using platform::Record;
using platform::Value;

namespace {


// One body for both public overloads, whose lines are views or strings. A table without columns
// counts 0 rows, so input without a header gives an empty list.
template <class Line>
std::vector<Utils::RawRow> csvToRows(const std::vector<Line>& lines) {
  const CsvTable table = CsvTable::read(lines);
  std::vector<Utils::RawRow> rows;
  rows.reserve(table.rowCount());
  for (size_t r = 0; r < table.rowCount(); ++r) rows.push_back(table.record(r));
  return rows;
}

// The text of a raw-row value, or nullopt for absent/null.
std::optional<std::string_view> textOf(const Value& v, const char* operation) {
  // Absent cells are ordinary, as short lines leave them, so they must be answered before the kind
  // check, which throws. The view returned is for use only while `v` lives.
  if (v.isNullish()) return std::nullopt;
  if (!v.isText()) throw Error(std::string(operation) + ": a text is expected, got " + v.debugString());
  return std::string_view(v.asText());
}

std::vector<std::string> splitAndTrim(std::string_view text) {
  std::vector<std::string> out;
  // The loop below would turn an empty text into one empty piece, so it is answered here. Quotes
  // do not protect a comma in these lists, and "a," gives "a" and "".
  if (text.empty()) return out;
  size_t start = 0;
  for (;;) {
    size_t comma = text.find(',', start);
    out.emplace_back(CsvTable::trimmed(text.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start)));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return out;
}

std::tm localTm(Date date) { return platform::localCalendar(date); }
using platform::localMs;

// Checks nothing: callers pass a range already known to hold only digits, six at most, which keeps
// the result within an int.
int readInt(std::string_view t, size_t pos, size_t count) {
  int v = 0;
  for (size_t k = 0; k < count; ++k) v = v * 10 + (t[pos + k] - '0');
  return v;
}

// YYYY-MM-DDTHH:MM:SS starting at `pos`.
bool isoAt(std::string_view t, size_t pos) {
  // A `d` stands for any digit; the other characters must match exactly. Only the shape is tested,
  // not whether the numbers form a real date.
  static constexpr std::string_view shape = "dddd-dd-ddTdd:dd:dd";
  if (pos + shape.size() > t.size()) return false;
  for (size_t k = 0; k < shape.size(); ++k) {
    char want = shape[k], c = t[pos + k];
    if (want == 'd' ? (c < '0' || c > '9') : c != want) return false;
  }
  return true;
}

// The general reading: year/month/day with an optional hours:minutes:seconds
// (or hours:minutes), "/" or "-" between the date parts, local time.
std::optional<Date> readGeneralDate(std::string_view text) {
  std::string_view t = CsvTable::trimmed(text);
  size_t pos = 0;
  // Takes one to maxDigits digits at the cursor and fails on none. A digit too many stays unread
  // and trips the next check: in "2014/123/1" the month reads 12, then "3" stands where the
  // separator is due.
  auto number = [&](int& out, size_t maxDigits) {
    size_t start = pos;
    while (pos < t.size() && pos - start < maxDigits && t[pos] >= '0' && t[pos] <= '9') ++pos;
    if (pos == start) return false;
    out = readInt(t, start, pos - start);
    return true;
  };
  auto expect = [&](char c) {
    if (pos < t.size() && t[pos] == c) return ++pos, true;
    return false;
  };
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
  if (!number(y, 6)) return std::nullopt;
  // The first separator is remembered and must come again after the month, so "2014/02-19" is
  // refused.
  char sep = pos < t.size() ? t[pos] : '\0';
  if (sep != '/' && sep != '-') return std::nullopt;
  ++pos;
  if (!number(mo, 2) || !expect(sep) || !number(d, 2)) return std::nullopt;
  // A text that ends after the day keeps the zeros set above and means local midnight. Anything
  // further must begin with a space.
  if (pos < t.size()) {
    if (!expect(' ')) return std::nullopt;
    while (pos < t.size() && t[pos] == ' ') ++pos;
    if (!number(h, 2) || !expect(':') || !number(mi, 2)) return std::nullopt;
    // Seconds may be left out together with their colon, but a colon without digits, as in
    // "06:00:", is refused.
    if (expect(':') && !number(s, 2)) return std::nullopt;
    if (pos != t.size()) return std::nullopt;
  }
  // The day is held to 31 whatever the month, and hour 24 passes; such values go on to localMs as
  // they are.
  if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 24 || mi > 59 || s > 59) return std::nullopt;
  return Date{localMs(y, mo, d, h, mi, s)};
}

}  // namespace

std::vector<Utils::RawRow> Utils::csv2RawObjsWithRegExp(const std::vector<std::string_view>& lines) {
  return csvToRows(lines);
}

std::vector<Utils::RawRow> Utils::csv2RawObjsWithRegExp(const std::vector<std::string>& lines) {
  return csvToRows(lines);
}

std::vector<std::string_view> Utils::splitLines(std::string_view text, char separator) {
  std::vector<std::string_view> lines;
  while (true) {
    const size_t at = text.find(separator);
    // When no separator is left, `at` is npos and substr takes the whole rest, so the last piece
    // is stored before the loop ends. Empty text therefore gives one empty piece.
    lines.push_back(text.substr(0, at));
    if (at == std::string_view::npos) break;
    text.remove_prefix(at + 1);
  }
  return lines;
}

std::string Utils::trim(std::string_view text) { return std::string(CsvTable::trimmed(text)); }

std::string Utils::stripIfQuoted(std::string_view text) { return std::string(CsvTable::stripped(text)); }

std::vector<std::string> Utils::parseCommaSeparatedString(const Value& text) {
  auto t = textOf(text, "parseCommaSeparatedString");
  if (!t) return {};
  return splitAndTrim(*t);
}

std::vector<std::string> Utils::parseCommaSeparatedStringWithBrackets(const Value& text) {
  auto t = textOf(text, "parseCommaSeparatedStringWithBrackets");
  if (!t) return {};
  const ListPieces list = listPieces(*t);
  std::vector<std::string> out;
  out.reserve(list.pieces.size());
  for (const auto& p : list.pieces) out.push_back(list.text(*t, p));
  return out;
}

Utils::ListPieces Utils::listPieces(std::string_view t) {
  constexpr size_t npos = std::string_view::npos;
  // The first "[" is paired with the last "]". In "[10, 20]" they are 0 and 7, and the pieces
  // become [1, 3) and [5, 7).
  ListPieces out{t.find('['), t.rfind(']'), {}};
  // Without a pair in the right order both positions become npos, so nothing is removed: "]a["
  // stays one piece with its brackets.
  if (out.open == npos || out.close == npos || out.close < out.open) out.open = out.close = npos;
  // Nothing at all, or nothing between the brackets, means no pieces: "" and "[]" give an empty
  // list, whereas "[ ]" goes on and gives one empty piece.
  if (t.size() == (out.open == npos ? 0 : 2)) return out;
  const auto dropped = [&](size_t i) { return i == out.open || i == out.close; };
  const auto trimmed = [&](size_t i) { return CsvTable::isTrimmed(t[i]) || dropped(i); };
  // Pieces are cut at the commas (a removed bracket is never one) and
  // trimmed, the removed brackets counting as nothing at their ends.
  for (size_t start = 0;;) {
    const size_t comma = std::min(t.find(',', start), t.size());
    size_t b = start, e = comma;
    while (b < e && trimmed(b)) ++b;
    while (e > b && trimmed(e - 1)) --e;
    // Brackets at the ends were trimmed off above, so only one in the middle counts. In "a[b,c]"
    // the first piece covers "a[b" and is marked, and text() makes "ab" of it; the second is plain
    // "c".
    const bool spans = (out.open > b && out.open < e) || (out.close > b && out.close < e);
    out.pieces.push_back({b, e, spans});
    if (comma == t.size()) break;
    start = comma + 1;
  }
  return out;
}

// `source` must be the same text that listPieces was given, as the piece bounds and bracket
// positions are offsets into it.
std::string Utils::ListPieces::text(std::string_view source, const Piece& piece) const {
  std::string s;
  s.reserve(piece.end - piece.begin);
  for (size_t i = piece.begin; i < piece.end; ++i)
    if (i != open && i != close) s.push_back(source[i]);
  return s;
}

Value::List Utils::parseCommaSeparatedNumber(const Value& text) {
  auto t = textOf(text, "parseCommaSeparatedNumber");
  if (!t || t->empty()) return {};
  std::string json;
  json.reserve(t->size() + 2);
  json.push_back('[');
  // The text goes in unchanged, so "1,2" is read as [1,2]. The kinds of the elements are not
  // checked: a quoted piece comes back as a text.
  json.append(*t);
  json.push_back(']');
  return Value::fromJson(json).asList();
}

double Utils::StringToNumberWithNaN(const Value& text) {
  auto t = textOf(text, "StringToNumberWithNaN");
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  if (!t) return nan;
  // all_of holds for an empty range, so empty text counts as blank too and gives NaN without
  // reaching textToNumber.
  bool blank = std::all_of(t->begin(), t->end(),
                           [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; });
  return blank ? nan : platform::textToNumber(*t);
}

bool Utils::stringToBoolean(const Value& text) {
  if (!text.isText()) return false;
  const std::string& t = text.asText();
  // Only four characters can match, so other lengths leave before the copy is made. Nothing is
  // trimmed: "TRUE" is true, "true " is not.
  if (t.size() != 4) return false;
  std::string lower(t);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
  return lower == "true";
}

std::string Utils::capitaliseFirstLetter(std::string_view text) {
  std::string out(text);
  if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 'a' + 'A');
  return out;
}

std::string Utils::getSlashSeparatedDatetime(const Value& text) {
  auto t = textOf(text, "getSlashSeparatedDatetime");
  if (!t) return {};
  std::string out(*t);
  std::replace(out.begin(), out.end(), '-', '/');
  return out;
}

// The result tests as true when the value is empty, and carries the reason. The number 0 and a
// record without entries count as not empty.
std::optional<std::string> Utils::isEmpty(const Value& value) {
  switch (value.kind()) {
    case Value::Kind::Absent:
    case Value::Kind::Null: return std::string("nullです");
    case Value::Kind::List:
      if (value.asList().empty()) return std::string("nullか空配列です");
      return std::nullopt;
    case Value::Kind::Text:
      if (value.asText().empty()) return std::string("nullか空文字列です");
      return std::nullopt;
    case Value::Kind::Number:
      if (std::isnan(value.asNumber())) return std::string("NaNです");
      return std::nullopt;
    default: return std::nullopt;
  }
}

void Utils::mustBeNotEmpty(const Value& value, std::string_view label) {
  if (auto reason = isEmpty(value)) throw Error(std::string(label) + " : " + *reason);
}

void Utils::mustBeNotEmptyIfThereIs(const Value& a, const Value& b, std::string_view labelA,
                                    std::string_view labelB) {
  // The check runs one way: a filled `b` beside an empty `a` passes.
  if (!isEmpty(a) && isEmpty(b))
    throw Error(std::string(labelA) + " is not empty, but " + std::string(labelB) + " is empty.");
}

void Utils::shouldBeZeroOrPositive(double number, std::string_view label) {
  if (number < 0) throw Error(std::string(label) + " : " + "is not zero or positive number.");
}

void Utils::isRangeValid(std::pair<double, double> range, std::string_view label) {
  if (range.second < range.first) throw Error(std::string(label) + " is invalid range.");
}

void Utils::validateRawObj(const RawRow& row, const std::vector<std::string>& needed) {
  // Rows of a collection whose header is the expected one list exactly the
  // needed keys in their order: nothing is unexpected, nothing missing.
  if (row.size() == needed.size() &&
      std::equal(row.begin(), row.end(), needed.begin(), [](const auto& entry, const std::string& name) {
        return entry.first == name;
      }))
    return;
  // The list of keys is built only for rows that miss the quick comparison above.
  if (auto line = columnCheckLine(row.keys(), needed)) log(*line);
}

std::optional<std::string> Utils::columnCheckLine(const std::vector<std::string>& keys,
                                                  const std::vector<std::string>& needed) {
  if (keys == needed) return std::nullopt;
  auto isNeeded = [&](const std::string& key) {
    return std::find(needed.begin(), needed.end(), key) != needed.end();
  };
  // Unexpected keys are looked for first and the first finding ends the check. With keys id, name,
  // foo and needed name, price, the line names "foo" and says nothing of "price". The same names
  // in another order pass both loops.
  for (const auto& key : keys) {
    if (!isNeeded(key) && key != "id" && key != "EOL")
      return "読み込んだデータ(CSV/サーバー)のキーの中に、想定外のものが存在しました。 " + key;
  }
  for (const std::string& name : needed) {
    if (std::find(keys.begin(), keys.end(), name) == keys.end())
      return "読み込んだデータ(CSV/サーバー)のキーの中に、必要なものが存在しませんでした。 " + name;
  }
  return std::nullopt;
}

namespace {

// The state of one serial run, shared by its callbacks so that it lives until the last step
// settles. `steps` and `results` may be the caller's own lists, which then show the progress.
struct SerialRun {
  std::shared_ptr<Utils::SerialSteps> steps;
  std::shared_ptr<Value::List> results;
  std::function<void(size_t)> onStep;
};

platform::Promise<Value::List> runSerial(std::shared_ptr<SerialRun> run) {
  if (run->steps->empty()) return platform::Promise<Value::List>::resolved(*run->results);
  // The step is moved out before its slot is erased, so it stays alive while it runs and is handed
  // only the steps after it.
  Utils::SerialStep step = std::move(run->steps->front());
  run->steps->erase(run->steps->begin());
  platform::Promise<Utils::SerialStepResult> next;
  try {
    next = step.run(*run->steps);
  } catch (...) {
    // A step that throws is turned into a rejection, so callers have one way of failure to handle.
    return platform::Promise<Value::List>::rejected(platform::detail::currentExceptionAsError());
  }
  return next.then([run](const Utils::SerialStepResult& result) {
    run->results->push_back(result.second);
    // The count comes from the list the step returned, which replaces the waiting one. If B and C
    // wait and the step returns only C, onStep gets 1 and B never runs.
    if (run->onStep) run->onStep(result.first.size());
    *run->steps = result.first;
    // Returning the promise of the rest chains it to this one, so the next step starts only after
    // this value is stored.
    return runSerial(run);
  });
}

}  // namespace

platform::Promise<Value::List> Utils::allThenSerial(std::shared_ptr<SerialSteps> steps,
                                                    std::shared_ptr<Value::List> results,
                                                    std::function<void(size_t)> onStep) {
  // Either list may be null; a fresh one then serves for this run.
  if (!steps) steps = std::make_shared<SerialSteps>();
  if (!results) results = std::make_shared<Value::List>();
  return runSerial(std::make_shared<SerialRun>(SerialRun{std::move(steps), std::move(results), std::move(onStep)}));
}

platform::Promise<Value> Utils::allThenWithKeys(const std::vector<platform::Promise<Value>>& promises,
                                                const std::vector<std::string>& keys) {
  // Answered before the counts are compared, so an empty list of promises gives null whatever the
  // keys.
  if (promises.empty()) return platform::Promise<Value>::resolved(Value::null());
  if (keys.size() != promises.size()) {
    return platform::Promise<Value>::rejected(Error("allThenWithKeys: " + std::to_string(promises.size()) +
                                                    " promises but " + std::to_string(keys.size()) + " keys"));
  }
  // The keys are captured by copy, because the callback runs later, when the caller's vector may
  // be gone.
  return platform::all(promises).then([keys](const std::vector<Value>& values) {
    Record out;
    for (size_t k = 0; k < values.size(); ++k) out.set(keys[k], values[k]);
    return Value(std::move(out));
  });
}

Value::List Utils::pickByRandom(const Value::List& candidates, double count) {
  platform::SeededRandom& generator = platform::SeededRandom::shared();
  // This replaces the state of the shared generator, so a seeded sequence in progress elsewhere
  // does not continue after a pick.
  generator.reseed(platform::SeededRandom::randomSeed());
  Value::List picked;
  // Written as a negation so that NaN also ends here; `count < 1` would let it through to the
  // conversion below.
  if (!(count >= 1)) return picked;
  // The cap keeps infinity and huge counts within what the conversion to size_t can hold. A
  // fraction is cut: 2.7 gives two picks.
  const auto times = static_cast<size_t>(std::min(count, 4294967295.0));
  // Space is set aside for at most 65536 picks; beyond that the list grows as it fills, so a huge
  // count does not claim its memory at once.
  picked.reserve(std::min<size_t>(times, 1 << 16));
  for (size_t k = 0; k < times; ++k) {
    // With three candidates a draw of 0.5 gives floor(1.5) = 1. With none the position is 0, which
    // fails the bounds test below and yields an absent value.
    auto position = static_cast<size_t>(std::floor(generator.next() * static_cast<double>(candidates.size())));
    picked.push_back(position < candidates.size() ? candidates[position] : Value());
  }
  return picked;
}

double Utils::getIndexBySID(const Value::List& list, std::string_view staticID) {
  for (size_t k = 0; k < list.size(); ++k) {
    const Value& sid = list[k]["staticID"];
    if (sid.isText() && sid.asText() == staticID) return static_cast<double>(k);
  }
  // NaN equals nothing, itself included, so callers must test for it with std::isnan before using
  // the result as a position.
  return std::numeric_limits<double>::quiet_NaN();
}

double Utils::sum(const Value& listOrRecord) {
  double total = 0;
  if (listOrRecord.isList()) {
    for (const Value& v : listOrRecord.asList()) total += v.asNumber();
  } else if (listOrRecord.isRecord()) {
    for (const auto& entry : listOrRecord.asRecord()) total += entry.second.asNumber();
  } else if (!listOrRecord.isNullish()) {
    throw Error("sum: a list or a record is expected, got " + listOrRecord.debugString());
  }
  return total;
}

Record Utils::object(const Value::List& keys, const Value::List& values) {
  Record out;
  // `keys` sets the length; values beyond it are ignored.
  for (size_t k = 0; k < keys.size(); ++k) out.set(keys[k].asText(), k < values.size() ? values[k] : Value());
  return out;
}

Record Utils::object(const Value::List& pairs) {
  Record out;
  for (const Value& pair : pairs) out.set(pair[size_t{0}].asText(), pair[size_t{1}]);
  return out;
}

// Gives an empty list for n below 1.
std::vector<int32_t> Utils::getArrayOfOneToNumber(int32_t n) {
  std::vector<int32_t> out;
  for (int32_t k = 1; k <= n; ++k) out.push_back(k);
  return out;
}

std::vector<int32_t> Utils::getArrayOfNumberToOne(int32_t n) {
  std::vector<int32_t> out;
  for (int32_t k = n; k >= 1; --k) out.push_back(k);
  return out;
}

Value Utils::clone(const Value& value) {
  if (value.isList()) {
    Value::List copy;
    copy.reserve(value.asList().size());
    for (const Value& v : value.asList()) copy.push_back(clone(v));
    return Value(std::move(copy));
  }
  if (value.isRecord()) {
    Record copy;
    copy.reserve(value.asRecord().size());
    for (const auto& [key, v] : value.asRecord()) copy.set(key, clone(v));
    return Value(std::move(copy));
  }
  return value;
}

std::optional<std::string> Utils::getWeekday(std::optional<Date> date) {
  static constexpr const char* names[] = {"sun", "mon", "tue", "wed", "thu", "fri", "sat"};
  // While the override is set, `date` is ignored. 2 answers "tue"; 7 or 2.5 gives nullopt and does
  // not fall back to the real weekday. The range test must precede the array access.
  if (!std::isnan(weekDayForDebug)) {
    double position = weekDayForDebug;
    if (position >= 0 && position <= 6 && position == std::floor(position))
      return std::string(names[static_cast<int>(position)]);
    return std::nullopt;
  }
  // tm_wday counts from Sunday as 0, the order in which the names are listed.
  return std::string(names[localTm(date.value_or(now())).tm_wday]);
}

int32_t Utils::getDayOfYear(Date date) {
  std::tm tm = localTm(date);
  int64_t startOfYear = localMs(tm.tm_year + 1900, 1, 1, 0, 0, 0);
  // Days begun are rounded up: 2 January 06:00 lies 1.25 days after the start of the year and
  // gives 2. Exactly at the start the result is 0.
  return static_cast<int32_t>(std::ceil(static_cast<double>(date.ms - startOfYear) / 86400000.0));
}

int32_t Utils::getWeekOfYear(Date date) {
  int32_t d = getDayOfYear(date);
  std::tm tm = localTm(date);
  int64_t startOfYear = localMs(tm.tm_year + 1900, 1, 1, 0, 0, 0);
  int w = localTm(Date{startOfYear}).tm_wday;
  // `w` is the weekday of 1 January. Weeks begin on Sunday, and days before the first Sunday are
  // in week 0. If 1 January is a Wednesday (w = 3), day 4 gives floor(6 / 7) = 0 and day 5, a
  // Sunday, gives 1. A year that begins on Sunday would start at 0, hence the added 1.
  auto k = static_cast<int32_t>(std::floor((d + w - 1) / 7.0));
  return w == 0 ? k + 1 : k;
}

std::optional<Date> Utils::fromISO8601(std::string_view text) {
  // The leftmost match wins. Adding 19 to `pos` instead of subtracting it from the size avoids
  // unsigned wrap-around for shorter texts, which go straight to the general reading.
  for (size_t pos = 0; pos + 19 <= text.size(); ++pos) {
    if (isoAt(text, pos)) {
      return Date{localMs(readInt(text, pos, 4), readInt(text, pos + 5, 2), readInt(text, pos + 8, 2),
                          readInt(text, pos + 11, 2), readInt(text, pos + 14, 2), readInt(text, pos + 17, 2))};
    }
  }
  return readGeneralDate(text);
}

void Utils::debug(const Value& value, std::optional<std::string_view> header) {
  if (header) {
    log(std::string(34, '-'));
    log(*header);
  }
  log(value.isText() ? value.asText() : value.debugString());
}

void Utils::log(std::string_view text) { platform::debugLine(text); }

Date Utils::now() {
  // The loop's clock comes first, so dates agree with the time that the loop's own code sees, even
  // where that differs from the system clock.
  if (platform::EventLoop* loop = platform::EventLoop::currentOrNull()) return Date{loop->clock().wallMs()};
  using namespace std::chrono;
  return Date{duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count()};
}

}  // namespace qwd
