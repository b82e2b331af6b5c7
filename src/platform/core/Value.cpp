/*
 * Implements a dynamically typed value and its record, with JSON output, comparison and number
 * conversion. Lists and records sit behind shared pointers: readers use the shared data directly,
 * while every change goes through mutableList or mutableRecord, which first copy data that has
 * another owner. The as... accessors throw on the wrong kind, whereas the ...Or accessors and the
 * index operators give a fallback or the absent value. JSON text and loose comparison both build
 * on the two number conversions at the end.
 */
#include "platform/core/Value.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

#include "platform/core/Error.h"
#include "platform/core/JsonFastReader.h"
#include "platform/core/JsonGeneralReader.h"

namespace platform {

namespace {

// One static object, so lookups that find nothing can return a reference that stays valid.
const Value& absentValue() {
  static const Value absent;
  return absent;
}

const char* kindName(Value::Kind k) {
  switch (k) {
    case Value::Kind::Absent: return "absent";
    case Value::Kind::Null: return "null";
    case Value::Kind::Flag: return "flag";
    case Value::Kind::Number: return "number";
    case Value::Kind::Text: return "text";
    case Value::Kind::Date: return "date";
    case Value::Kind::List: return "list";
    case Value::Kind::Record: return "record";
  }
  return "?";
}

// Marked noreturn, which lets the as... accessors end with this call and no return statement.
[[noreturn]] void kindMismatch(Value::Kind want, Value::Kind have) {
  throw Error(std::string("value is ") + kindName(have) + ", expected " + kindName(want));
}

// A value reduced for loose comparison: a number, a text, nullish, or "other".
double looseNumber(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Flag: return v.asFlag() ? 1 : 0;
    case Value::Kind::Number: return v.asNumber();
    case Value::Kind::Text: return textToNumber(v.asText());
    case Value::Kind::Date: return static_cast<double>(v.asDate().ms);
    // NaN equals nothing, itself included, so a kind with no number form never matches in a
    // numeric comparison.
    default: return std::numeric_limits<double>::quiet_NaN();
  }
}

void escapeJson(std::string& out, const std::string& s) {
  out.push_back('"');
  // Unsigned, so that bytes from 0x80 up do not count as below 0x20: UTF-8 text is copied through
  // unescaped.
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out.push_back(static_cast<char>(c));
        }
    }
  }
  out.push_back('"');
}

void writeJson(std::string& out, const Value& v, bool keepDates) {
  switch (v.kind()) {
    // An absent list element is written as null too, so the elements after it keep their indexes.
    case Value::Kind::Absent:
    case Value::Kind::Null: out += "null"; break;
    case Value::Kind::Flag: out += v.asFlag() ? "true" : "false"; break;
    case Value::Kind::Number: {
      double n = v.asNumber();
      // JSON has no form for NaN or the infinities.
      if (!std::isfinite(n)) out += "null";
      else out += numberToText(n);
      break;
    }
    case Value::Kind::Text: escapeJson(out, v.asText()); break;
    case Value::Kind::Date:
      // The wrapper object tells a date from a plain number: 5 ms is written as {"$date":5} with
      // `keepDates`, else as 5.
      if (keepDates) {
        out += "{\"$date\":";
        out += std::to_string(v.asDate().ms);
        out += "}";
      } else {
        out += std::to_string(v.asDate().ms);
      }
      break;
    case Value::Kind::List: {
      out.push_back('[');
      bool first = true;
      for (const auto& e : v.asList()) {
        if (!first) out.push_back(',');
        first = false;
        writeJson(out, e, keepDates);
      }
      out.push_back(']');
      break;
    }
    case Value::Kind::Record: {
      out.push_back('{');
      bool first = true;
      for (const auto& [k, e] : v.asRecord()) {
        // Skipped before the comma is written, so an absent first member leaves no stray comma
        // behind.
        if (e.isAbsent()) continue;
        if (!first) out.push_back(',');
        first = false;
        escapeJson(out, k);
        out.push_back(':');
        writeJson(out, e, keepDates);
      }
      out.push_back('}');
      break;
    }
  }
}

}  // namespace

// ---- Record ----

Record::Record(std::initializer_list<Entry> entries) {
  // Goes through `set`, so a repeated key keeps its first place and takes its last value: a=1,
  // b=2, a=3 gives a=3, b=2.
  for (const auto& e : entries) set(e.first, e.second);
}

bool Record::has(std::string_view key) const {
  for (const auto& e : entries_)
    if (e.first == key) return true;
  return false;
}

// A missing key and a key that holds the absent value look alike here; `has` tells them apart.
const Value& Record::get(std::string_view key) const {
  for (const auto& e : entries_)
    if (e.first == key) return e.second;
  return absentValue();
}

void Record::set(std::string_view key, Value value) { at(key) = std::move(value); }

// Finds the entry by linear search or appends an absent one, so keys stay unique and in the order
// they were first added. Merely calling this creates the key.
Value& Record::at(std::string_view key) {
  for (auto& e : entries_)
    if (e.first == key) return e.second;
  entries_.emplace_back(std::string(key), Value());
  return entries_.back().second;
}

bool Record::erase(std::string_view key) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (it->first == key) {
      // Erasing invalidates the iterator, so the loop must end here; with unique keys there is no
      // second match to look for.
      entries_.erase(it);
      return true;
    }
  }
  return false;
}

std::vector<std::string> Record::keys() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const auto& e : entries_) out.push_back(e.first);
  return out;
}

// The order of the keys does not count: a=1, b=2 equals b=2, a=1. With equal sizes and unique
// keys, finding each key of `a` in `b` is enough. `has` is needed because `get` alone would let an
// absent member match a missing one.
bool operator==(const Record& a, const Record& b) {
  if (a.size() != b.size()) return false;
  for (const auto& [k, v] : a) {
    if (!b.has(k) || !(b.get(k) == v)) return false;
  }
  return true;
}

// ---- Value ----

Value Value::null() {
  Value v;
  v.v_ = NullTag{};
  return v;
}
Value::Value(std::nullptr_t) : v_(NullTag{}) {}
Value::Value(bool b) : v_(b) {}
Value::Value(int n) : v_(static_cast<double>(n)) {}
Value::Value(unsigned n) : v_(static_cast<double>(n)) {}
// A double holds whole numbers exactly only up to 2^53; larger ones are rounded, here and in the
// other wide integer constructors.
Value::Value(long n) : v_(static_cast<double>(n)) {}
Value::Value(long long n) : v_(static_cast<double>(n)) {}
Value::Value(unsigned long n) : v_(static_cast<double>(n)) {}
Value::Value(double n) : v_(n) {}
// `s` must not be null, as std::string reads it up to its terminating zero.
Value::Value(const char* s) : v_(std::string(s)) {}
Value::Value(std::string s) : v_(std::move(s)) {}
Value::Value(std::string_view s) : v_(std::in_place_type<std::string>, s) {}
Value::Value(Date d) : v_(d) {}
Value::Value(List list) : v_(std::make_shared<List>(std::move(list))) {}
Value::Value(Record record) : v_(std::make_shared<Record>(std::move(record))) {}

// The kind is the variant's index, so the variant's alternatives and the Kind enumerators must
// stay in the same order.
Value::Kind Value::kind() const { return static_cast<Kind>(v_.index()); }

bool Value::asFlag() const {
  if (auto* p = std::get_if<bool>(&v_)) return *p;
  kindMismatch(Kind::Flag, kind());
}
double Value::asNumber() const {
  if (auto* p = std::get_if<double>(&v_)) return *p;
  kindMismatch(Kind::Number, kind());
}
const std::string& Value::asText() const {
  if (auto* p = std::get_if<std::string>(&v_)) return *p;
  kindMismatch(Kind::Text, kind());
}
Date Value::asDate() const {
  if (auto* p = std::get_if<Date>(&v_)) return *p;
  kindMismatch(Kind::Date, kind());
}
const Value::List& Value::asList() const {
  if (auto* p = std::get_if<std::shared_ptr<List>>(&v_)) return **p;
  kindMismatch(Kind::List, kind());
}
const Record& Value::asRecord() const {
  if (auto* p = std::get_if<std::shared_ptr<Record>>(&v_)) return **p;
  kindMismatch(Kind::Record, kind());
}
Value::List& Value::mutableList() {
  auto* p = std::get_if<std::shared_ptr<List>>(&v_);
  if (!p) kindMismatch(Kind::List, kind());
  // Copy on write: with another owner present, this value moves to its own copy and the others
  // keep the old data. The copy is one level deep; nested lists and records are separated only
  // when they are changed themselves.
  if (p->use_count() > 1) *p = std::make_shared<List>(**p);
  return **p;
}
Record& Value::mutableRecord() {
  auto* p = std::get_if<std::shared_ptr<Record>>(&v_);
  if (!p) kindMismatch(Kind::Record, kind());
  if (p->use_count() > 1) *p = std::make_shared<Record>(**p);
  return **p;
}

bool Value::flagOr(bool fallback) const {
  if (auto* p = std::get_if<bool>(&v_)) return *p;
  return fallback;
}
double Value::numberOr(double fallback) const {
  if (auto* p = std::get_if<double>(&v_)) return *p;
  return fallback;
}
std::string Value::textOr(std::string fallback) const {
  if (auto* p = std::get_if<std::string>(&v_)) return *p;
  return fallback;
}

// Follows script rules: 0, NaN and empty text are false, but the text "0", an empty list and a
// date of 0 ms are true.
bool Value::truthy() const {
  switch (kind()) {
    case Kind::Absent:
    case Kind::Null: return false;
    case Kind::Flag: return asFlag();
    case Kind::Number: {
      double n = asNumber();
      return n != 0 && !std::isnan(n);
    }
    case Kind::Text: return !asText().empty();
    default: return true;
  }
}

// Never throws for a wrong kind or a missing key, so lookups can be chained: v["a"]["b"] is absent
// when "a" is missing.
const Value& Value::operator[](std::string_view key) const {
  if (auto* p = std::get_if<std::shared_ptr<Record>>(&v_)) return (*p)->get(key);
  return absentValue();
}

const Value& Value::operator[](size_t index) const {
  if (auto* p = std::get_if<std::shared_ptr<List>>(&v_)) {
    if (index < (*p)->size()) return (**p)[index];
  }
  return absentValue();
}

void Value::set(std::string_view key, Value value) {
  // An absent or null value turns into a record on its first `set`; a value of any other kind but
  // a record makes mutableRecord throw.
  if (isNullish()) v_ = std::make_shared<Record>();
  mutableRecord().set(key, std::move(value));
}

void Value::push(Value value) {
  if (isNullish()) v_ = std::make_shared<List>();
  mutableList().push_back(std::move(value));
}

// Counts elements or members only; a text has size 0, whatever its length.
size_t Value::size() const {
  if (auto* p = std::get_if<std::shared_ptr<List>>(&v_)) return (*p)->size();
  if (auto* p = std::get_if<std::shared_ptr<Record>>(&v_)) return (*p)->size();
  return 0;
}

bool Value::looselyEquals(const Value& other) const {
  // Absent and null equal each other and nothing else, so null does not equal 0 or empty text.
  if (isNullish() || other.isNullish()) return isNullish() && other.isNullish();
  // Two texts are compared as text, so "1" and "1.0" differ although each of them equals the
  // number 1.
  if (isText() && other.isText()) return asText() == other.asText();
  if (isList() && other.isList()) {
    const auto& a = asList();
    const auto& b = other.asList();
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!a[i].looselyEquals(b[i])) return false;
    return true;
  }
  if (isRecord() && other.isRecord()) {
    const auto& a = asRecord();
    const auto& b = other.asRecord();
    if (a.size() != b.size()) return false;
    for (const auto& [k, v] : a)
      if (!b.has(k) || !v.looselyEquals(b.get(k))) return false;
    return true;
  }
  // A list or record never equals a simple value; past this line both sides have a number form.
  if (isList() || isRecord() || other.isList() || other.isRecord()) return false;
  // The flag true equals the text "1" (1 == 1), and empty text equals 0. Text that is no number
  // gives NaN and equals nothing here.
  return looseNumber(*this) == looseNumber(other);
}

// Strict equality: the kinds must match, so absent differs from null and the number 1 from the
// text "1". NaN differs from itself, and so does a list that holds it.
bool operator==(const Value& a, const Value& b) {
  if (a.kind() != b.kind()) return false;
  switch (a.kind()) {
    case Value::Kind::Absent:
    case Value::Kind::Null: return true;
    case Value::Kind::Flag: return a.asFlag() == b.asFlag();
    case Value::Kind::Number: return a.asNumber() == b.asNumber();
    case Value::Kind::Text: return a.asText() == b.asText();
    case Value::Kind::Date: return a.asDate() == b.asDate();
    case Value::Kind::List: return a.asList() == b.asList();
    case Value::Kind::Record: return a.asRecord() == b.asRecord();
  }
  return false;
}

std::string Value::toJson(bool keepDates) const {
  std::string out;
  writeJson(out, *this, keepDates);
  return out;
}

Value Value::fromJson(std::string_view text) {
  // When the fast reader gives no result, the general reader starts again on the whole text and
  // its outcome stands.
  if (auto value = JsonFastReader::read(text)) return std::move(*value);
  return JsonGeneralReader::read(text);
}

std::string Value::toText() const {
  switch (kind()) {
    case Kind::Absent: return "";
    case Kind::Null: return "null";
    case Kind::Flag: return asFlag() ? "true" : "false";
    case Kind::Number: return numberToText(asNumber());
    case Kind::Text: return asText();
    case Kind::Date: return std::to_string(asDate().ms);
    // Lists and records become JSON, with the dates inside them as plain milliseconds.
    default: return toJson(false);
  }
}

// Unlike toText, this makes an absent value visible; text comes out without quotes or escapes.
std::string Value::debugString() const {
  if (isAbsent()) return "undefined";
  if (isText()) return asText();
  return toJson();
}

double textToNumber(std::string_view text) {
  // Surrounding white space is ignored, as the script runtime does.
  size_t b = 0, e = text.size();
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (b < e && space(text[b])) ++b;
  while (e > b && space(text[e - 1])) --e;
  // Empty or blank text counts as 0, not as NaN.
  if (b == e) return 0;
  std::string_view t = text.substr(b, e - b);
  bool negative = false;
  if (t.front() == '+' || t.front() == '-') {
    negative = t.front() == '-';
    // from_chars accepts no plus sign, so the sign is taken off here and applied at the end.
    t.remove_prefix(1);
    if (t.empty()) return std::numeric_limits<double>::quiet_NaN();
  }
  // Only decimal forms: digits, one optional point, an optional exponent.
  size_t i = 0;
  size_t digits = 0;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
  }
  // Digits on either side of the point will do: "5." and ".5" pass, "." does not.
  if (digits == 0) return std::numeric_limits<double>::quiet_NaN();
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    size_t expDigits = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++expDigits;
    if (expDigits == 0) return std::numeric_limits<double>::quiet_NaN();
  }
  // Leftover characters make the text no number: "12px" stops at the p and "0x10" at the x.
  if (i != t.size()) return std::numeric_limits<double>::quiet_NaN();
  double value = 0;
  std::string buf(t);
  if (buf.front() == '.') buf.insert(buf.begin(), '0');
  auto res = std::from_chars(buf.data(), buf.data() + buf.size(), value);
  if (res.ec == std::errc::result_out_of_range) value = std::numeric_limits<double>::infinity();
  return negative ? -value : value;
}

std::string numberToText(double n) {
  if (std::isnan(n)) return "NaN";
  if (std::isinf(n)) return n > 0 ? "Infinity" : "-Infinity";
  // Also catches negative zero, which the format below would print as "-0".
  if (n == 0) return "0";
  // Whole numbers below 1e21 are written without an exponent; 21 digits, a sign and the
  // terminating zero fit in the 32 bytes.
  if (std::fabs(n) < 1e21 && n == std::floor(n)) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", n);
    return buf;
  }
  char buf[32];
  // Gives the shortest text that reads back as the same double, so 0.1 stays "0.1". It adds no
  // terminating zero, so the string is built from the end pointer.
  auto res = std::to_chars(buf, buf + sizeof buf, n);
  return std::string(buf, res.ptr);
}

}  // namespace platform
