#pragma once

#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "connector/CsvTable.h"
#include "connector/Utils.h"
#include "models/Field.h"
#include "models/ValueShare.h"
#include "models/io/ByteCodec.h"
#include "platform/core/Value.h"

namespace qwd {

namespace schema_detail {
// The text of a cell, whatever kind the source gave it (the local JSON files
// give numbers and flags); null for a missing or null cell.
Text cellText(const platform::Value& cell);
// The number of a cell by the number conversion; NaN for a missing cell.
double cellNumber(const platform::Value& cell);
uint64_t fingerprintStep(uint64_t h, std::string_view s);
void encodeDate(ByteWriter& out, const DateField& d);
DateField decodeDate(ByteReader& in);
platform::Value dateValue(const DateField& d);
// Makes `v` absent. Out of line: inlined into the reset of a row smaller
// than a value (whose table has no value field), the compiler warned of an
// access past the row.
void clearValue(platform::Value& v);
}  // namespace schema_detail

// The field table of a model class Self: its columns in CSV order with their
// conventions, then its derived fields. Everything generic about a row comes
// from it: making a row from a raw row, reading a field by name, the debug
// form, and the row's part of the model cache file.
template <class Self>
class Schema {
 public:
  // `relation`: the class is a master-data relation (no column check).
  Schema(std::string_view collectionName, std::vector<FieldDef<Self>> fields, bool relation = false)
      : collectionName_(collectionName), fields_(std::move(fields)), relation_(relation) {
    uint64_t h = schema_detail::fingerprintStep(0, collectionName_);
    for (const auto& f : fields_) {
      if (f.column) argumentsNeeded_.emplace_back(f.name);
      h = schema_detail::fingerprintStep(h, f.name);
      h = schema_detail::fingerprintStep(h, std::string_view(reinterpret_cast<const char*>(&f.kind), 1));
      if (f.ref) hasRefs_ = true;
      if (f.kind == FieldKind::Value) hasValues_ = true;
      minEncodedSize_ += minBytes(f.kind);
    }
    fingerprint_ = h;
    if (minEncodedSize_ == 0) minEncodedSize_ = 1;
  }

  std::string_view collectionName() const { return collectionName_; }
  const std::vector<FieldDef<Self>>& fields() const { return fields_; }
  // The expected columns, in CSV order: exactly the CSV header.
  const std::vector<std::string>& argumentsNeeded() const { return argumentsNeeded_; }
  bool isRelation() const { return relation_; }
  bool hasRefs() const { return hasRefs_; }
  // Some field holds a dynamic value (see `decode`).
  bool hasValues() const { return hasValues_; }
  // Changes whenever a field is added, removed, renamed or retyped, so a
  // cache file written for another layout is refused.
  uint64_t fingerprint() const { return fingerprint_; }
  // The fewest bytes a row takes in a cache file (at least 1).
  size_t minEncodedSize() const { return minEncodedSize_; }

  const FieldDef<Self>* field(std::string_view name) const {
    for (const auto& f : fields_)
      if (f.name == name) return &f;
    return nullptr;
  }

  // Every field empty: texts null, numbers NaN, flags false, the rest unset.
  void reset(Self& row) const {
    for (const auto& f : fields_) {
      switch (f.kind) {
        case FieldKind::Text: row.*f.text = std::nullopt; break;
        case FieldKind::Number: row.*f.number = kNaN; break;
        case FieldKind::Flag: row.*f.flag = false; break;
        case FieldKind::Date: row.*f.date = std::nullopt; break;
        case FieldKind::Value: schema_detail::clearValue(row.*f.value); break;
        case FieldKind::Pair: row.*f.pair = NumberPair(kNaN, kNaN); break;
        case FieldKind::TextList: (row.*f.texts).clear(); break;
        case FieldKind::Ref:
        case FieldKind::RefList: f.ref->reset(row); break;
      }
    }
  }

  // Copies and converts every column of `raw` into `row` (the column check
  // is the caller's). Raw rows from the CSV dialect list their cells in
  // header order, so a cell is found at its column's position first.
  void fromRaw(Self& row, const platform::Record& raw) const {
    size_t i = 0;
    const size_t n = raw.size();
    auto it = raw.begin();
    for (const auto& f : fields_) {
      if (!f.column) continue;
      const platform::Value* cell;
      if (i < n && (it + static_cast<std::ptrdiff_t>(i))->first == f.name) cell = &(it + static_cast<std::ptrdiff_t>(i))->second;
      else cell = &raw.get(f.name);
      ++i;
      switch (f.kind) {
        case FieldKind::Text: setText(row, f, schema_detail::cellText(*cell)); break;
        case FieldKind::Number: setNumber(row, f, schema_detail::cellNumber(*cell)); break;
        case FieldKind::Flag: setFlag(row, f, schema_detail::cellText(*cell)); break;
        default: break;  // columns are texts, numbers or flags only
      }
    }
  }

  // For a table with the header `header`: the place in it of each column of
  // this table, in order; kNoColumn for a column it lacks.
  static constexpr size_t kNoColumn = SIZE_MAX;
  std::vector<size_t> columnPlaces(const std::vector<std::string>& header) const {
    std::vector<size_t> out;
    for (const auto& f : fields_) {
      if (!f.column) continue;
      const auto at = std::find(header.begin(), header.end(), f.name);
      out.push_back(at == header.end() ? kNoColumn : static_cast<size_t>(at - header.begin()));
    }
    return out;
  }
  // The same as `fromRaw` given the raw row of line `r` of `table`, read
  // straight from its cells (`places` from `columnPlaces` of its header).
  void fromCells(Self& row, const CsvTable& table, size_t r, const std::vector<size_t>& places) const {
    size_t i = 0;
    for (const auto& f : fields_) {
      if (!f.column) continue;
      const size_t at = places[i++];
      const std::optional<std::string_view> cell = at == kNoColumn ? std::nullopt : table.cell(r, at);
      switch (f.kind) {
        case FieldKind::Text: setText(row, f, cell ? Text(*cell) : Text()); break;
        case FieldKind::Number: setNumber(row, f, cell ? platform::textToNumber(*cell) : kNaN); break;
        case FieldKind::Flag: setFlag(row, f, cell ? Text(*cell) : Text()); break;
        default: break;
      }
    }
  }

  // The field called `name` as a value (absent for a name not in the table).
  // References give their key.
  platform::Value get(const Self& row, std::string_view name) const {
    const FieldDef<Self>* f = field(name);
    return f ? get(row, *f) : platform::Value();
  }
  platform::Value get(const Self& row, const FieldDef<Self>& f) const {
    switch (f.kind) {
      case FieldKind::Text: {
        const Text& t = row.*f.text;
        return t ? platform::Value(*t) : platform::Value::null();
      }
      case FieldKind::Number: return row.*f.number;
      case FieldKind::Flag: return row.*f.flag;
      case FieldKind::Date: return schema_detail::dateValue(row.*f.date);
      case FieldKind::Value: return row.*f.value;
      case FieldKind::Pair: return platform::Value::List{(row.*f.pair).first, (row.*f.pair).second};
      case FieldKind::TextList: {
        platform::Value::List l;
        l.reserve((row.*f.texts).size());
        for (const auto& s : row.*f.texts) l.emplace_back(s ? platform::Value(*s) : platform::Value::null());
        return l;
      }
      case FieldKind::Ref:
      case FieldKind::RefList: return f.ref->get(row);
    }
    return {};
  }

  // Every field, in table order, as a record (the debug form of a row).
  platform::Record toRecord(const Self& row) const {
    platform::Record r;
    r.reserve(fields_.size());
    for (const auto& f : fields_) r.set(f.name, get(row, f));
    return r;
  }

  void encode(const Self& row, ByteWriter& out) const {
    for (const auto& f : fields_) {
      switch (f.kind) {
        case FieldKind::Text: out.optText(row.*f.text); break;
        case FieldKind::Number: out.f64(row.*f.number); break;
        case FieldKind::Flag: out.u8(row.*f.flag ? 1 : 0); break;
        case FieldKind::Date: schema_detail::encodeDate(out, row.*f.date); break;
        case FieldKind::Value: out.value(row.*f.value); break;
        case FieldKind::Pair:
          out.f64((row.*f.pair).first);
          out.f64((row.*f.pair).second);
          break;
        case FieldKind::TextList:
          out.u32(static_cast<uint32_t>((row.*f.texts).size()));
          for (const auto& s : row.*f.texts) out.optText(s);
          break;
        case FieldKind::Ref:
        case FieldKind::RefList: f.ref->encode(row, out); break;
      }
    }
  }

  // The identities of the targets of the reference fields now, in table order.
  std::vector<uint64_t> targetGenerations() const {
    std::vector<uint64_t> out;
    for (const auto& f : fields_)
      if (f.ref) out.push_back(f.ref->targetGeneration());
    return out;
  }
  // Which reference fields may link by the read positions, given the
  // identities their targets had when the file was written.
  std::vector<bool> usablePositions(const std::vector<uint64_t>& written) const {
    std::vector<bool> out;
    size_t k = 0;
    for (const auto& f : fields_)
      if (f.ref) {
        out.push_back(k < written.size() && written[k] != 0 && written[k] == f.ref->targetGeneration());
        ++k;
      }
    return out;
  }

  // Reads `row` as `encode` wrote it. Value fields go through `values`, so
  // that equal ones read from one file share.
  void decode(Self& row, ByteReader& in, PositionList& positions, ValueShare::Reader& values) const {
    for (const auto& f : fields_) {
      switch (f.kind) {
        case FieldKind::Text: row.*f.text = in.optText(); break;
        case FieldKind::Number: row.*f.number = in.f64(); break;
        case FieldKind::Flag: {
          uint8_t b = in.u8();
          if (b > 1) ByteReader::fail();
          row.*f.flag = b == 1;
          break;
        }
        case FieldKind::Date: row.*f.date = schema_detail::decodeDate(in); break;
        case FieldKind::Value: {
          const uint8_t* from = in.position();
          row.*f.value = in.value();
          values.keep(row.*f.value, std::span(from, in.position()));
          break;
        }
        case FieldKind::Pair: {
          const double first = in.f64();
          row.*f.pair = NumberPair(first, in.f64());
          break;
        }
        case FieldKind::TextList: {
          uint32_t n = in.count(1);
          auto& list = row.*f.texts;
          list.clear();
          list.reserve(n);
          for (uint32_t k = 0; k < n; ++k) list.push_back(in.optText());
          break;
        }
        case FieldKind::Ref:
        case FieldKind::RefList: f.ref->decode(row, in, positions); break;
      }
    }
  }

  // Drops the references of `row` to rows of its own collection (the links
  // that would keep a retired collection alive through its own rows).
  void releaseOwnCollection(Self& row) const {
    if (!hasRefs_) return;
    for (const auto& f : fields_)
      if (f.ref && f.ref->targetsOwnCollection()) f.ref->reset(row);
  }

  // Links every reference of `row` to the rows its keys name now, by the
  // read positions where they are still good.
  void link(Self& row, LinkCursor& cursor) const {
    if (!hasRefs_) return;
    size_t k = 0;
    for (const auto& f : fields_)
      if (f.ref) f.ref->link(row, cursor, k++);
  }

 private:
  std::string_view collectionName_;
  std::vector<FieldDef<Self>> fields_;
  std::vector<std::string> argumentsNeeded_;
  // A column's cell, by the field's convention.
  static void setText(Self& row, const FieldDef<Self>& f, Text t) {
    if (f.convention == Convention::DateTime && t) t = Utils::getSlashSeparatedDatetime(platform::Value(*t));
    row.*f.text = std::move(t);
  }
  static void setNumber(Self& row, const FieldDef<Self>& f, double v) {
    row.*f.number = f.convention == Convention::Index1 ? v - 1 : v;
  }
  static void setFlag(Self& row, const FieldDef<Self>& f, const Text& t) {
    row.*f.flag = t && Utils::stringToBoolean(platform::Value(*t));
  }
  // What a field of each kind takes at the least, by `encode`.
  static size_t minBytes(FieldKind k) {
    switch (k) {
      case FieldKind::Text: return 1;
      case FieldKind::Number: return 8;
      case FieldKind::Flag: return 1;
      case FieldKind::Date: return 1;
      case FieldKind::Value: return 1;
      case FieldKind::TextList: return 4;
      case FieldKind::Ref: return 5;
      case FieldKind::RefList: return 4;
      case FieldKind::Pair: return 16;
    }
    return 1;
  }
  bool relation_;
  bool hasRefs_ = false;
  bool hasValues_ = false;
  size_t minEncodedSize_ = 0;
  uint64_t fingerprint_ = 0;
};

namespace schema_detail {

template <class T>
void encodeRef(ByteWriter& out, const Ref<T>& r) {
  out.optText(r.key());
  out.u32(r.hasKey() ? T::positionOf(r.get()) : kNoPosition);
}
template <class T>
void decodeRef(ByteReader& in, Ref<T>& r, PositionList& positions) {
  r = Ref<T>(in.optText());
  positions.push_back(in.u32());
}
// The keys given up go to `debit`: the keys of one collection's rows mostly
// share its text pool, whose count would otherwise be touched once a key by
// every thread linking a part of the collection.
template <class T>
void linkRef(Ref<T>& r, uint32_t position, AnchorCredit* credit, TextChunkDebit& debit) {
  if (!r.hasKey()) return;
  const auto& rows = T::instances();
  if (position < rows.size()) {
    r.dropKey(debit);
    r = Ref<T>::to(rows[position], credit);
    return;
  }
  // The row that holds a linked reference's key may go with the old link.
  Text key = r ? r.key() : r.takeKey();
  if (auto row = T::fromDic(*key)) {
    key.resetInto(debit);
    r = Ref<T>::to(row, credit);
  } else {
    r = Ref<T>(std::move(key));
  }
}
template <class T>
platform::Value refValue(const Ref<T>& r) {
  return r.hasKey() ? platform::Value(*r.key()) : platform::Value::null();
}

template <class Self, class T>
class RefFieldAccess final : public RefAccess<Self> {
 public:
  explicit RefFieldAccess(Ref<T> Self::*m) : m_(m) {}
  void encode(const Self& row, ByteWriter& out) const override { encodeRef(out, row.*m_); }
  void decode(Self& row, ByteReader& in, PositionList& positions) const override {
    decodeRef(in, row.*m_, positions);
  }
  void link(Self& row, LinkCursor& cursor, size_t field) const override {
    linkRef(row.*m_, cursor.take(field), &cursor.credit(field), cursor.debit());
  }
  uint64_t targetGeneration() const override { return T::generation(); }
  platform::Value get(const Self& row) const override { return refValue(row.*m_); }
  void reset(Self& row) const override { row.*m_ = Ref<T>{}; }
  bool targetsOwnCollection() const override { return std::is_same_v<Self, T>; }

 private:
  Ref<T> Self::*m_;
};

template <class Self, class T>
class RefListFieldAccess final : public RefAccess<Self> {
 public:
  explicit RefListFieldAccess(RefList<T> Self::*m) : m_(m) {}
  void encode(const Self& row, ByteWriter& out) const override {
    const auto& l = row.*m_;
    out.u32(static_cast<uint32_t>(l.size()));
    for (const auto& r : l) encodeRef(out, r);
  }
  void decode(Self& row, ByteReader& in, PositionList& positions) const override {
    auto& l = row.*m_;
    uint32_t n = in.count(5);
    l.assign(n, Ref<T>{});
    for (auto& r : l) decodeRef(in, r, positions);
  }
  void link(Self& row, LinkCursor& cursor, size_t field) const override {
    for (auto& r : row.*m_) linkRef(r, cursor.take(field), &cursor.credit(field), cursor.debit());
  }
  uint64_t targetGeneration() const override { return T::generation(); }
  platform::Value get(const Self& row) const override {
    platform::Value::List l;
    for (const auto& r : row.*m_) l.push_back(refValue(r));
    return l;
  }
  void reset(Self& row) const override { (row.*m_).clear(); }
  bool targetsOwnCollection() const override { return std::is_same_v<Self, T>; }

 private:
  RefList<T> Self::*m_;
};

}  // namespace schema_detail

// The declarations that make up a field table:
//   using F = Fields<Card>;
//   F::col("staticID", &Card::staticID), F::col("jobSID", &Card::jobSID, Convention::Reference),
//   F::derived("job", &Card::job), ...
template <class Self>
struct Fields {
  static FieldDef<Self> def(std::string_view name, FieldKind kind, Convention c, bool column) {
    FieldDef<Self> f;
    f.name = name;
    f.kind = kind;
    f.convention = c;
    f.column = column;
    return f;
  }
  static FieldDef<Self> col(std::string_view name, Text Self::*m, Convention c = Convention::Plain) {
    FieldDef<Self> f = def(name, FieldKind::Text, c, true);
    f.text = m;
    return f;
  }
  static FieldDef<Self> col(std::string_view name, double Self::*m, Convention c = Convention::Plain) {
    FieldDef<Self> f = def(name, FieldKind::Number, c, true);
    f.number = m;
    return f;
  }
  // A true-text column.
  static FieldDef<Self> col(std::string_view name, bool Self::*m) {
    FieldDef<Self> f = def(name, FieldKind::Flag, Convention::TrueText, true);
    f.flag = m;
    return f;
  }

  static FieldDef<Self> derived(std::string_view name, Text Self::*m) {
    FieldDef<Self> f = def(name, FieldKind::Text, Convention::Plain, false);
    f.text = m;
    return f;
  }
  static FieldDef<Self> derived(std::string_view name, double Self::*m) {
    FieldDef<Self> f = def(name, FieldKind::Number, Convention::Plain, false);
    f.number = m;
    return f;
  }
  static FieldDef<Self> derived(std::string_view name, bool Self::*m) {
    FieldDef<Self> f = def(name, FieldKind::Flag, Convention::Plain, false);
    f.flag = m;
    return f;
  }
  static FieldDef<Self> derived(std::string_view name, PackedDate Self::*m) {
    FieldDef<Self> f = def(name, FieldKind::Date, Convention::Plain, false);
    f.date = m;
    return f;
  }
  static FieldDef<Self> derived(std::string_view name, platform::Value Self::*m) {
    FieldDef<Self> f = def(name, FieldKind::Value, Convention::Plain, false);
    f.value = m;
    return f;
  }
  static FieldDef<Self> derived(std::string_view name, NumberPair Self::*m) {
    FieldDef<Self> f = def(name, FieldKind::Pair, Convention::Plain, false);
    f.pair = m;
    return f;
  }
  static FieldDef<Self> derived(std::string_view name, TextList Self::*m) {
    FieldDef<Self> f = def(name, FieldKind::TextList, Convention::Plain, false);
    f.texts = m;
    return f;
  }
  // `Owner` is the record or a part of it that several records share.
  template <class T, class Owner>
    requires std::derived_from<Self, Owner>
  static FieldDef<Self> derived(std::string_view name, Ref<T> Owner::*m) {
    FieldDef<Self> f = def(name, FieldKind::Ref, Convention::Plain, false);
    Ref<T> Self::*own = m;
    f.ref = std::make_shared<schema_detail::RefFieldAccess<Self, T>>(own);
    return f;
  }
  template <class T>
  static FieldDef<Self> derived(std::string_view name, RefList<T> Self::*m) {
    FieldDef<Self> f = def(name, FieldKind::RefList, Convention::Plain, false);
    f.ref = std::make_shared<schema_detail::RefListFieldAccess<Self, T>>(m);
    return f;
  }
};

}  // namespace qwd
