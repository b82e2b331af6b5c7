#pragma once

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "models/PackedList.h"
#include "models/Ref.h"
#include "models/Text.h"
#include "platform/core/Value.h"

namespace qwd {

class ByteWriter;
class ByteReader;

// A date field: null (nullopt), a valid date, or the invalid date that a text
// naming no date gives (see `BaseModel::isValidDate`).
using DateField = std::optional<platform::Date>;

inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
inline constexpr platform::Date kInvalidDate{std::numeric_limits<int64_t>::min()};

// A date field of a master-data row: a `DateField` kept in eight bytes (an
// optional date takes sixteen). The millisecond after the invalid date's,
// which no clock, text or server gives, stands for null; a date set to it
// reads back as null.
class PackedDate {
 public:
  PackedDate() noexcept = default;
  PackedDate(std::nullopt_t) noexcept {}
  PackedDate(platform::Date d) noexcept : d_(d) {}
  PackedDate(const DateField& d) noexcept : d_(d.value_or(kNull)) {}
  operator DateField() const noexcept { return has_value() ? DateField(d_) : std::nullopt; }

  bool has_value() const noexcept { return d_.ms != kNull.ms; }
  explicit operator bool() const noexcept { return has_value(); }
  // The date (of a field that has one).
  const platform::Date& operator*() const noexcept { return d_; }
  const platform::Date* operator->() const noexcept { return &d_; }
  void reset() noexcept { d_ = kNull; }

  friend bool operator==(const PackedDate& a, const PackedDate& b) noexcept { return a.d_.ms == b.d_.ms; }
  friend bool operator==(const PackedDate& a, std::nullopt_t) noexcept { return !a.has_value(); }
  friend bool operator==(const PackedDate& a, const DateField& b) noexcept { return a == PackedDate(b); }

 private:
  static constexpr platform::Date kNull{std::numeric_limits<int64_t>::min() + 1};
  platform::Date d_ = kNull;
};

// How a field is stored in memory (and in a cache file).
// A pair of numbers (a range: lowest, highest).
using NumberPair = std::pair<double, double>;

// A list of texts of a row (the list parse of a column, a group of slots).
using TextList = PackedList<Text>;

enum class FieldKind : uint8_t { Text, Number, Flag, Date, Value, TextList, Ref, RefList, Pair };

// The column conventions of the master data: how a CSV cell is written and
// what the row derives from it. `Plain` is a text or number taken as it is.
enum class Convention : uint8_t {
  Plain,
  Reference,      // a key of another row; `build` resolves it
  ReferenceList,  // keys separated by ",", optionally in "[" "]"
  NumberList,     // the inside of a JSON array
  Flag,           // 0 or 1, kept as a number
  TrueText,       // "true" in any case gives true (constructor)
  Index1,         // a position counted from 1, kept minus 1 (constructor)
  DateTime,       // 2014-07-01 12:00:00, kept as 2014/07/01 12:00:00 (constructor)
  Symbol,         // the name of a library symbol
  Slot,           // one of a group of numbered columns
  TextList,       // plain texts by the list parse
};

// No position: the referenced row was not among its collection's rows of
// the time, or the reference names no row.
inline constexpr uint32_t kNoPosition = UINT32_MAX;

// Positions among a collection's rows (or kNoPosition), kept in the order
// they were added and read back in that order. Each takes one to five
// bytes (most one to three), since a collection may hold millions of them;
// they are kept in blocks of a fixed size, so that adding never copies what
// was added and the room beyond it is less than one block.
class PositionList {
 public:
  PositionList() = default;
  PositionList(PositionList&&) noexcept = default;
  PositionList& operator=(PositionList&&) noexcept = default;

  void push_back(uint32_t position) {
    uint32_t v = position + 1;  // kNoPosition becomes 0
    while (v >= 0x80) {
      put(static_cast<uint8_t>(v | 0x80));
      v >>= 7;
    }
    put(static_cast<uint8_t>(v));
  }
  // A reading of the positions in the order they were added; several
  // readings may go over one list at once while nothing is added.
  class Reading {
   public:
    explicit Reading(const PositionList& list) noexcept : list_(&list) {}
    // The next position; kNoPosition past the end.
    uint32_t next() noexcept { return list_->readAt(at_); }

   private:
    const PositionList* list_;
    size_t at_ = 0;
  };
  // Gives back the room of the last block beyond what was added.
  void shrink_to_fit() {
    const size_t used = size_ % kBlock;
    if (used == 0 || lastShrunk_) return;
    auto exact = std::make_unique_for_overwrite<uint8_t[]>(used);
    std::memcpy(exact.get(), blocks_.back().get(), used);
    blocks_.back() = std::move(exact);
    lastShrunk_ = true;
    blocks_.shrink_to_fit();
  }

 private:
  static constexpr size_t kBlock = 4096;
  uint32_t readAt(size_t& at) const noexcept {
    uint32_t v = 0;
    for (int shift = 0; at < size_ && shift < 35; shift += 7) {
      const uint8_t b = blocks_[at / kBlock][at % kBlock];
      ++at;
      v |= uint32_t{b & 0x7Fu} << shift;
      if (b < 0x80) return v - 1;
    }
    return kNoPosition;
  }
  void put(uint8_t b) {
    const size_t at = size_ % kBlock;
    if (at == 0) blocks_.push_back(std::make_unique_for_overwrite<uint8_t[]>(kBlock));
    else if (lastShrunk_) regrowLast(at);
    blocks_.back()[at] = b;
    ++size_;
  }
  // The last block, given back to its first `used` bytes, at its full size again.
  void regrowLast(size_t used) {
    auto full = std::make_unique_for_overwrite<uint8_t[]>(kBlock);
    std::memcpy(full.get(), blocks_.back().get(), used);
    blocks_.back() = std::move(full);
    lastShrunk_ = false;
  }

  std::vector<std::unique_ptr<uint8_t[]>> blocks_;
  size_t size_ = 0;
  bool lastShrunk_ = false;
};

// The positions, among their collection's rows, of the rows the references
// of a collection named when its cache file was written: one per reference,
// in the order the rows and their fields were read, kept for each part of
// the rows the file was read in (with its first row), so that the parts can
// be linked apart. `written` holds the identities the targets of the
// reference fields had then; `usable[k]` is set, when linking, where the
// target of the k-th reference field still holds those very rows in the same
// order.
struct LinkPositions {
  struct Part {
    uint32_t firstRow = 0;
    PositionList positions;
  };
  std::vector<Part> parts;
  std::vector<uint64_t> written;
  std::vector<bool> usable;
};

// What the link of a stretch of a collection's rows keeps while it runs: the
// positions it reads, and for each reference field the holds of its target's
// block (classes, and the parts of one class, are linked side by side, many
// into the same targets).
class LinkCursor {
 public:
  // No positions: every reference by its key.
  LinkCursor() = default;
  // The positions of the stretch's rows; `usable` says which fields may
  // take theirs (see `LinkPositions`).
  LinkCursor(const PositionList& positions, const std::vector<bool>& usable) : usable_(&usable) {
    reading_.emplace(positions);
  }
  // The next position, or kNoPosition when the field's target changed.
  uint32_t take(size_t field) {
    if (!reading_) return kNoPosition;
    const uint32_t p = reading_->next();
    return field < usable_->size() && (*usable_)[field] ? p : kNoPosition;
  }
  AnchorCredit& credit(size_t field) {
    if (field >= credits_.size()) credits_.resize(field + 1);
    return credits_[field];
  }
  // Where the keys the link gives up leave their holds.
  TextChunkDebit& debit() { return debit_; }

 private:
  std::optional<PositionList::Reading> reading_;
  const std::vector<bool>* usable_ = nullptr;
  std::vector<AnchorCredit> credits_;
  TextChunkDebit debit_;
};

// Type-erased access to a reference field of rows of class Self.
template <class Self>
class RefAccess {
 public:
  virtual ~RefAccess() = default;
  // The key, and where the row it names stands among its collection's rows.
  virtual void encode(const Self& row, ByteWriter& out) const = 0;
  // The key; the position goes to `positions`.
  virtual void decode(Self& row, ByteReader& in, PositionList& positions) const = 0;
  // Points every reference at the row its key names: the row at the read
  // position when the target is unchanged since, else the row under the key
  // in the target collection's dictionary. The positions, and the holds of
  // the target's block, come from `cursor`.
  virtual void link(Self& row, LinkCursor& cursor, size_t field) const = 0;
  // The identity of the target collection's rows now (see
  // `BaseModel::generation`).
  virtual uint64_t targetGeneration() const = 0;
  // The key (or list of keys) as a value; null when unset.
  virtual platform::Value get(const Self& row) const = 0;
  virtual void reset(Self& row) const = 0;
  // True when the field refers to rows of Self's own collection.
  virtual bool targetsOwnCollection() const = 0;
};

// One entry of a model class's field table: its name, kind, convention and
// where it lives in the row. Columns come from the CSV (in CSV order);
// derived fields are set by the constructor or by `build`.
template <class Self>
struct FieldDef {
  std::string_view name;
  FieldKind kind = FieldKind::Text;
  Convention convention = Convention::Plain;
  bool column = false;
  Text Self::*text = nullptr;
  double Self::*number = nullptr;
  bool Self::*flag = nullptr;
  PackedDate Self::*date = nullptr;
  platform::Value Self::*value = nullptr;
  NumberPair Self::*pair = nullptr;
  TextList Self::*texts = nullptr;
  std::shared_ptr<const RefAccess<Self>> ref;
};

}  // namespace qwd
