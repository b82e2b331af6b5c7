#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

// A point in time: milliseconds since the Unix epoch (UTC).
struct Date {
  int64_t ms = 0;
  friend bool operator==(const Date&, const Date&) = default;
  friend auto operator<=>(const Date&, const Date&) = default;
};

class Value;

// An ordered record: keys keep their insertion order (as the wire and the CSV
// headers give them). Lookup is linear, which is fastest for the small records
// the system uses.
class Record {
 public:
  using Entry = std::pair<std::string, Value>;

  Record() = default;
  Record(std::initializer_list<Entry> entries);

  bool has(std::string_view key) const;
  // The value under `key`, or an absent value.
  const Value& get(std::string_view key) const;
  // Sets `key`, keeping its position when present, appending otherwise.
  void set(std::string_view key, Value value);
  // Appends an entry without looking for `key`: for builders that know their
  // keys are distinct (a second entry of one key would never be read).
  void appendNew(std::string key, Value value);
  // The value under `key`, inserted as absent when missing.
  Value& at(std::string_view key);
  bool erase(std::string_view key);
  std::vector<std::string> keys() const;
  // Defined after Value: an entry is complete only there.
  size_t size() const;
  bool empty() const;
  void reserve(size_t n);

  using iterator = std::vector<Entry>::iterator;
  using const_iterator = std::vector<Entry>::const_iterator;
  const_iterator begin() const;
  const_iterator end() const;
  iterator begin();
  iterator end();

  friend bool operator==(const Record& a, const Record& b);

 private:
  std::vector<Entry> entries_;
};

// The dynamic value of the system's edges: wire records, stored values, raw
// CSV rows, page parameters and the property bags of display objects.
//
// Copies are cheap: lists and records are shared and copied on first write.
class Value {
 public:
  enum class Kind { Absent, Null, Flag, Number, Text, Date, List, Record };
  using List = std::vector<Value>;

  Value() = default;  // absent
  static Value null();
  Value(std::nullptr_t);
  Value(bool b);
  Value(int n);
  Value(unsigned n);
  Value(long n);
  Value(long long n);
  Value(unsigned long n);
  Value(double n);
  Value(const char* s);
  Value(std::string s);
  Value(std::string_view s);
  Value(Date d);
  Value(List list);
  Value(Record record);

  Kind kind() const;
  bool isAbsent() const { return kind() == Kind::Absent; }
  bool isNull() const { return kind() == Kind::Null; }
  // Absent or null.
  bool isNullish() const { return isAbsent() || isNull(); }
  bool isFlag() const { return kind() == Kind::Flag; }
  bool isNumber() const { return kind() == Kind::Number; }
  bool isText() const { return kind() == Kind::Text; }
  bool isDate() const { return kind() == Kind::Date; }
  bool isList() const { return kind() == Kind::List; }
  bool isRecord() const { return kind() == Kind::Record; }

  // Typed reads. Each throws platform::Error when the kind differs.
  bool asFlag() const;
  double asNumber() const;
  const std::string& asText() const;
  Date asDate() const;
  const List& asList() const;
  const Record& asRecord() const;
  List& mutableList();
  Record& mutableRecord();

  // Lenient reads with a fallback for other kinds.
  bool flagOr(bool fallback) const;
  double numberOr(double fallback) const;
  std::string textOr(std::string fallback) const;

  // Script-style truthiness: absent, null, false, 0, NaN and "" are false.
  bool truthy() const;

  // Record field (absent when this is not a record or lacks the key).
  const Value& operator[](std::string_view key) const;
  // List element (absent when out of range or not a list).
  const Value& operator[](size_t index) const;
  // Writes a record field; an absent or null value becomes an empty record first.
  void set(std::string_view key, Value value);
  // Appends to a list; an absent or null value becomes an empty list first.
  void push(Value value);
  size_t size() const;  // elements of a list or fields of a record, else 0

  // Loose equality of the master-data finders: a text and a number compare as
  // numbers (the empty text is 0), a flag as 0 or 1, null equals absent, two
  // texts compare exactly; lists and records compare element by element.
  bool looselyEquals(const Value& other) const;

  // Strict deep equality (kinds must match; NaN differs from itself).
  friend bool operator==(const Value& a, const Value& b);

  // JSON form. Dates are kept as {"$date": <ms>} unless `keepDates` is false,
  // in which case they are written as their milliseconds. Absent record
  // fields are left out; NaN and infinities become null.
  std::string toJson(bool keepDates = true) const;
  // Parses JSON text; {"$date": n} comes back as a date. Throws
  // platform::Error with a message on malformed text and on lists or
  // records nested more than 512 deep.
  static Value fromJson(std::string_view text);

  // The value as plain text: a text as it is, a number in the runtime's
  // form (numberToText), a flag as "true" or "false", null as "null", absent
  // as "", a date as its milliseconds, a list or record as JSON.
  std::string toText() const;

  // A short human-readable form for debug output.
  std::string debugString() const;

 private:
  struct NullTag {
    friend bool operator==(NullTag, NullTag) { return true; }
  };
  using Storage = std::variant<std::monostate, NullTag, bool, double, std::string, Date,
                               std::shared_ptr<List>, std::shared_ptr<Record>>;
  Storage v_;
};

inline size_t Record::size() const { return entries_.size(); }
inline bool Record::empty() const { return entries_.empty(); }
inline void Record::reserve(size_t n) { entries_.reserve(n); }
inline void Record::appendNew(std::string key, Value value) { entries_.emplace_back(std::move(key), std::move(value)); }
inline Record::const_iterator Record::begin() const { return entries_.begin(); }
inline Record::const_iterator Record::end() const { return entries_.end(); }
inline Record::iterator Record::begin() { return entries_.begin(); }
inline Record::iterator Record::end() { return entries_.end(); }

// Converts a text cell to a number: "" is 0, a decimal number with optional
// sign, fraction and exponent is its value, anything else is NaN.
double textToNumber(std::string_view text);

// Formats a number the way the script runtime prints it: integers without a
// fraction, others with the shortest round-trip form.
std::string numberToText(double n);

}  // namespace platform
