#pragma once

#include <algorithm>
#include <atomic>
#include <cmath>
#include <concepts>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "models/Field.h"
#include "models/RowBlock.h"
#include "models/RowIndex.h"
#include "models/Schema.h"
#include "models/io/ModelCacheFile.h"
#include "platform/core/Promise.h"
#include "platform/core/Value.h"

namespace qwd {

// What every master-data model shares that does not depend on its class.
namespace model_support {

// The list parse of reference-list columns: the stretch from the first "["
// to the last "]" loses its brackets, then the text is split at every "," and
// each piece trimmed; the empty text gives the empty list. A piece longer
// than Text::kInline that stands in `text` as it is shares `text`'s chunk
// where `text` has one (see `Text::substr`).
std::vector<Text> parseList(const Text& text);
// "[" + text + "]" read as JSON; the empty (or null) text gives the empty
// list. Throws platform::Error for a text that is not valid JSON.
platform::Value::List parseNumberList(const Text& text);
// The local date and time a date-time column names (2014/07/01 12:00:00,
// also with "-"); null for null or the empty text; the invalid date for a
// text that names no date.
DateField parseDateTime(const Text& text);
bool isValidDate(const DateField& d);
// True when both are valid dates and `a` is strictly later than `b`.
bool isLater(const DateField& a, const DateField& b);
// The texts of a group of numbered slot columns, in order, without the
// empty ones (null, the empty text, 0 and NaN).
std::vector<Text> gatherSlots(std::initializer_list<const Text*> slots);
// Writes a value to the debug output, after a separator line and a title
// when a title is given.
void debug(const platform::Value& value, std::optional<std::string_view> title = std::nullopt);
// The decision and download of `update`. Resolves with nothing when the
// collection is current, else with the raw rows (or, for a CSV reply, its
// table) and the remote time.
struct Download {
  platform::Value::List rows;
  std::shared_ptr<const CsvDocument> table;
  DateField remoteTime;
};
platform::Promise<std::optional<Download>> decideAndFetch(std::string_view collectionName, bool hasUpdatedTime,
                                                          const DateField& updatedTime);
// A new identity for a collection's rows (never 0).
uint64_t newGeneration();
// Logs the outcome of reading a cache file for the pipeline's load step.
void logLoad(std::string_view collectionName, bool read);

}  // namespace model_support

// The base of every master-data model class Self. Self declares, once, its
// collection name and its field table:
//
//   class Job : public BaseModel<Job> {
//    public:
//     static constexpr const char* collectionName = "jobs";
//     static const Schema<Job>& schema();
//     Text staticID; ...
//     void build();                         // optional: derived fields
//     static double sortKey(const Job&);    // optional: the collection's order
//     using BaseModel::findOneBySID;        // the finders the class offers
//   };
//
// Further optional members: `void afterColumns()` (conversions of the
// constructor beyond the conventions, a derived key, from the columns read),
// `static void afterReplace()` (run after a download replaced the rows),
// `static void afterPipeline()` (run after every pipeline run, in list order:
// the experience tables), and for a relation `using Target = <class it
// writes into>;` with a schema made with `relation` true. A class joins the
// pipeline with one line in the collection list of ModelManager.cpp.
//
// The class-level `build` is reached as `BaseModel<Self>::build()` where the
// row's own `build` hides it.
// and gets from it the collection statics (`instances`, `dic`,
// `updatedTime`), the constructor from a raw row with the column check and
// conversions, the finders, the dictionary, the download, build, sort and the
// model cache file. The finders are protected: each class makes public (by a
// using-declaration) those it offers.
//
// Rows are shared: `instances` holds them, the dictionary and references of
// other rows point at them. Everything runs on the event thread.
template <class Self>
class BaseModel {
 public:
  using Row = std::shared_ptr<Self>;
  using Rows = std::vector<Row>;

  // The rows in collection order (empty while there are none).
  static const Rows& instances() { return instances_ ? *instances_ : empty(); }
  // The same rows shared: the holder keeps them, in this order, after the
  // collection's rows are replaced (null while there are none).
  static std::shared_ptr<const Rows> sharedInstances() { return instances_; }
  // False until the collection was read from its cache file or downloaded.
  static bool hasInstances() { return instances_ != nullptr; }
  static const RowIndex<Self>& dic() { return dic_; }
  static const DateField& updatedTime() { return updatedTime_; }
  static bool hasUpdatedTime() { return hasUpdatedTime_; }

  // The row under `key` in the dictionary, or null. This is how references
  // are resolved, whether or not the class offers `findOneBySID`.
  static Row fromDic(std::string_view key) {
    if (key.empty()) return nullptr;
    return dic_.find(key);
  }
  // The same for a key kept as a Text (null names no row).
  template <class K>
    requires std::same_as<K, Text>
  static Row fromDic(const K& key) {
    return fromDic(key.view());
  }

  // The constructor given nothing: an empty row, no column check.
  static Self make() {
    Self row;
    Self::schema().reset(row);
    return row;
  }
  // The constructor given a raw row: the column check (not for relations),
  // then every column copied and converted.
  static Self make(const platform::Record& raw) {
    const auto& s = Self::schema();
    if (!s.isRelation()) Utils::validateRawObj(raw, s.argumentsNeeded());
    Self row;
    s.reset(row);
    s.fromRaw(row, raw);
    if constexpr (requires(Self& r) { r.afterColumns(); }) row.afterColumns();
    return row;
  }

  // One new row per raw row, in order; they replace `instances`, and
  // `remoteTime` replaces `updatedTime`. The dictionary is left as it was.
  static const Rows& instanciateAndReplaceWithRawObjs(const platform::Value::List& raw, const DateField& remoteTime) {
    auto block = std::make_shared<RowBlock<Self>>();
    block->reserve(raw.size());
    for (const auto& r : raw) {
      if (r.isRecord()) block->push_back(make(r.asRecord()));
      else block->push_back(make(platform::Record{}));
    }
    replaceWith(std::move(block), remoteTime);
    return instances();
  }
  // The same for the rows of a CSV table, made straight from its cells: the
  // rows, and the lines the column check writes, are those of the raw rows
  // of the table (`CsvTable::record`).
  static const Rows& instanciateAndReplaceWithTable(const CsvTable& table, const DateField& remoteTime) {
    const auto& s = Self::schema();
    const std::vector<size_t> places = s.columnPlaces(table.columns());
    std::optional<std::string> checkLine;
    if (!s.isRelation()) checkLine = Utils::columnCheckLine(table.columns(), s.argumentsNeeded());
    auto block = std::make_shared<RowBlock<Self>>();
    const size_t n = table.rowCount();
    block->reserve(n);
    for (size_t r = 0; r < n; ++r) {
      if (checkLine) Utils::log(*checkLine);
      Self& row = block->emplace_back();
      s.reset(row);
      s.fromCells(row, table, r, places);
      if constexpr (requires(Self& x) { x.afterColumns(); }) row.afterColumns();
    }
    replaceWith(std::move(block), remoteTime);
    return instances();
  }

  // Decides whether to download (the `forceUpdate` setting, no
  // `updatedTime` yet, or a strictly later remote time), and if so fetches the
  // collection and replaces the rows. Resolves true when it downloaded; a
  // failed list or fetch rejects and leaves the rows as they were.
  static platform::Promise<bool> update() {
    return model_support::decideAndFetch(Self::collectionName, hasUpdatedTime_, updatedTime_)
        .then([](const std::optional<model_support::Download>& d) {
          if (!d) return false;
          if (d->table) instanciateAndReplaceWithTable(d->table->table(), d->remoteTime);
          else instanciateAndReplaceWithRawObjs(d->rows, d->remoteTime);
          return true;
        });
  }

  // Calls `build` on every row, in order. A throw ends the step.
  static void build() {
    if constexpr (hasRowBuild()) {
      for (const auto& r : instances()) r->build();
    }
  }

  // Rebuilds the dictionary: each row under its key, a later row replacing
  // an earlier one of the same key. Keys are fixed once rows are made, so
  // the dictionary of rows indexed before is kept as it is.
  // Relations keep no dictionary.
  static void makeDic() {
    if (Self::schema().isRelation()) return;
    if (generation_ != 0 && dicGeneration_ == generation_) return;
    dic_ = RowIndex<Self>(instances_);
    dicGeneration_ = generation_;
  }

  // Links the references of every row again to the rows their keys name in
  // the dictionaries now (after a read from the cache file and indexing).
  // Right after a read, a reference whose target still holds the rows it
  // held when the file was written goes straight to the row at its written
  // position, without a lookup.
  static void link() {
    const size_t parts = beginLink();
    for (size_t k = 0; k < parts; ++k) linkPart(k);
    if (parts) endLink();
  }
  // `link` in steps: `beginLink` gives the count of parts of the rows to
  // link (0: nothing to link, and no more steps); `linkPart` links each,
  // the parts side by side on different threads if need be, as long as
  // nothing else touches the rows or the dictionaries meanwhile; `endLink`
  // runs once after all of them. Rows linked by their read positions go in
  // the parts their file was read in; other rows in one part.
  static size_t beginLink() {
    const auto& s = Self::schema();
    if (!s.hasRefs()) return 0;
    if (!linksByPositions()) return 1;
    positions_.usable = s.usablePositions(positions_.written);
    return std::max<size_t>(positions_.parts.size(), 1);
  }
  static void linkPart(size_t k) {
    const auto& s = Self::schema();
    const auto& rows = instances();
    const auto& parts = positions_.parts;
    if (!linksByPositions() || k >= parts.size()) {
      LinkCursor cursor;
      for (const auto& r : rows) s.link(*r, cursor);
      return;
    }
    const size_t from = std::min<size_t>(parts[k].firstRow, rows.size());
    const size_t to = k + 1 < parts.size() ? std::min<size_t>(parts[k + 1].firstRow, rows.size()) : rows.size();
    LinkCursor cursor(parts[k].positions, positions_.usable);
    for (size_t i = from; i < to; ++i) s.link(*rows[i], cursor);
  }
  static void endLink() { positions_ = LinkPositions(); }

  // The identity of the rows in `instances`, in their order: a new random
  // number whenever they are replaced or reordered, the written one when they
  // are read from the cache file; 0 while there are none.
  static uint64_t generation() { return generation_; }

  // The position in `instances` of `row` when it is one of the rows there
  // now, else kNoPosition. May be called from several threads at once (the
  // cache files of the collections that refer here are written side by
  // side) as long as the rows stay as they are meanwhile.
  static uint32_t positionOf(const Self* row) {
    const size_t at = blockIndexOf(row);
    if (at == kNotInBlock) return kNoPosition;
    return blockPositions()[at];
  }
  // Where `row` lies when it is one of the rows of the collection's storage
  // now, for references to it; no anchor otherwise.
  static RowPlace placeOf(const Self* row) {
    const size_t at = blockIndexOf(row);
    if (at == kNotInBlock) return RowPlace{};
    return RowPlace{anchor_.get(), static_cast<uint32_t>(at)};
  }

  // Reads the model cache file into `instances` and `updatedTime` and
  // rebuilds the dictionary; false (and nothing changed) when there is no
  // usable file. References stay unlinked until `link`.
  static bool load() {
    auto read = readCache();
    if (!read) return false;
    adoptCache(std::move(*read));
    return true;
  }

  // What a read of the model cache file gave, not yet the collection's rows.
  struct CacheRead {
    std::shared_ptr<RowBlock<Self>> block;
    DateField updatedTime;
    uint64_t generation = 0;
    LinkPositions positions;
    // The rows of the block and their dictionary, made along with the read.
    std::shared_ptr<const Rows> rows;
    RowIndex<Self> dic;
  };
  // Reads and checks the model cache file without touching the collection,
  // so that the files of different collections can be read on different
  // threads at once. Nothing for a missing or unusable file.
  static std::optional<CacheRead> readCache() {
    auto file = openCache();
    if (!file) return std::nullopt;
    file->readAll();
    return file->take();
  }

  // The model cache file read in pieces (see `CacheFileRead`).
  class PiecewiseRead final : public CacheFileRead {
   public:
    explicit PiecewiseRead(ModelCacheFile::Opened file) : file_(std::move(file)), made_(file_.parts.size()) {
      read_.positions.parts.resize(file_.parts.size());
      for (size_t k = 0; k < file_.parts.size(); ++k) read_.positions.parts[k].firstRow = file_.parts[k].firstRow;
      // Room for every row, not yet made: each part makes its own rows, so
      // that the parts touch their memory side by side.
      read_.block = std::make_shared<RowBlock<Self>>(file_.rowCount, RowAllocator<Self>::deferredRows());
      if (Self::schema().hasValues()) values_ = std::make_unique<ValueShare>();
    }
    PiecewiseRead(const PiecewiseRead&) = delete;
    PiecewiseRead& operator=(const PiecewiseRead&) = delete;
    ~PiecewiseRead() override {
      // The rows of parts never read are made, so that the block can go.
      if (read_.block)
        for (size_t k = 0; k < made_.size(); ++k) makeRows(k);
    }
    size_t pieces() const override { return file_.parts.size() + 1; }
    // Reads every piece in turn, on this thread.
    void readAll() noexcept {
      std::vector<uint8_t> room;
      for (size_t k = 0; k < pieces(); ++k) readPiece(k, room);
    }
    void readPiece(size_t k, std::vector<uint8_t>& room) noexcept override {
      try {
        if (k == 0 ? file_.readPool() : readPart(k - 1, room)) return;
      } catch (const std::exception&) {
      }
      failed_.store(true, std::memory_order_relaxed);
    }
    // Once every piece was read: the rows and their dictionary; nothing when
    // a piece failed.
    std::optional<CacheRead> take() {
      values_.reset();
      if (failed_.load(std::memory_order_relaxed)) return std::nullopt;
      for (size_t k = 0; k < made_.size(); ++k)
        if (!made_[k]) return std::nullopt;
      try {
        read_.updatedTime = file_.updatedTime;
        read_.generation = file_.generation;
        read_.positions.written = std::move(file_.targetGenerations);
        read_.rows = rowsOf(read_.block);
        if (!Self::schema().isRelation()) read_.dic = RowIndex<Self>(read_.rows);
        return std::move(read_);
      } catch (const std::exception&) {
        return std::nullopt;
      }
    }
    std::function<bool()> finish() override {
      auto read = std::make_shared<std::optional<CacheRead>>(take());
      return [read] {
        if (!*read) return false;
        adoptCache(std::move(**read));
        return true;
      };
    }

   private:
    // Makes the rows of part k, once. A row made empty allocates nothing
    // (its texts are short or null, its lists empty).
    void makeRows(size_t k) noexcept {
      if (made_[k]) return;
      const auto& part = file_.parts[k];
      Self* row = read_.block->data() + part.firstRow;
      for (uint32_t i = 0; i < part.rows; ++i) std::construct_at(row + i);
      made_[k] = 1;
    }
    // Decodes part k into its rows; false when it does not read whole.
    bool readPart(size_t k, std::vector<uint8_t>& room) {
      makeRows(k);
      const auto& part = file_.parts[k];
      if (!file_.readPart(k, room)) return false;
      ByteReader in(room.data(), part.size, file_.pool.get());
      // A long text takes at least nine bytes of the rows.
      TextChunkCredit credit(file_.pool.get(), part.size / 9);
      in.useCredit(&credit);
      const auto& s = Self::schema();
      Self* row = read_.block->data() + part.firstRow;
      // Filled here and put in place once: the parts' lists lie side by side.
      PositionList positions;
      ValueShare::Reader values(values_.get());
      for (uint32_t i = 0; i < part.rows; ++i) s.decode(row[i], in, positions, values);
      positions.shrink_to_fit();
      read_.positions.parts[k].positions = std::move(positions);
      return in.remaining() == 0;
    }

    ModelCacheFile::Opened file_;
    CacheRead read_;
    // Per part: its rows were made. Each part writes only its own entry.
    std::vector<uint8_t> made_;
    std::atomic<bool> failed_{false};
    // Equal value fields of all parts, kept once; it points into the rows
    // of the block, so it goes first.
    std::unique_ptr<ValueShare> values_;
  };

  // The model cache file opened for a read in pieces; null for a missing or
  // unusable file. Touches no class state.
  static std::unique_ptr<PiecewiseRead> openCache() {
    const auto& s = Self::schema();
    auto file = ModelCacheFile::open(Self::collectionName, s.fingerprint());
    if (!file) return nullptr;
    // Each part must hold room for its rows before room is made for them:
    // a damaged count fails here.
    for (const auto& part : file->parts)
      if (part.rows > part.size / s.minEncodedSize()) return nullptr;
    try {
      return std::make_unique<PiecewiseRead>(std::move(*file));
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
  }
  // Makes what `readCache` gave the collection's rows and indexes them.
  static void adoptCache(CacheRead&& read) {
    adopt(std::move(read.block), read.updatedTime, true, read.generation, std::move(read.rows));
    positions_ = std::move(read.positions);
    positionsGeneration_ = generation_;
    if (!Self::schema().isRelation()) {
      dic_ = std::move(read.dic);
      dicGeneration_ = generation_;
    }
  }

  // Writes `updatedTime` and the rows to the model cache file, replacing it.
  static void save() {
    const auto& s = Self::schema();
    const auto& rows = instances();
    ModelCacheFile::Writer w(Self::collectionName, s.fingerprint(), updatedTime_, static_cast<uint32_t>(rows.size()),
                             generation_, s.targetGenerations());
    for (const auto& r : rows) {
      s.encode(*r, w.rows());
      w.endRow();
    }
    w.store();
  }

  // Forgets `updatedTime` but keeps the rows: the next `update` downloads
  // the collection again (rows that were downloaded but never made it into
  // the cache file).
  static void markStale() {
    updatedTime_.reset();
    hasUpdatedTime_ = false;
  }

  // Writes every row to the debug output.
  static void dump() {
    platform::Value::List l;
    for (const auto& r : instances()) l.emplace_back(Self::schema().toRecord(*r));
    model_support::debug(l, Self::collectionName);
  }

  // A row as a record of every field (references by key).
  static platform::Record toRecord(const Self& row) { return Self::schema().toRecord(row); }

  // Forgets the rows, the dictionary and `updatedTime` (the state at start).
  static void clear() {
    retire();
    instances_.reset();
    block_.reset();
    anchor_ = AnchorHold();
    generation_ = 0;
    positions_ = LinkPositions();
    dic_ = RowIndex<Self>();
    dicGeneration_ = 0;
    updatedTime_.reset();
    hasUpdatedTime_ = false;
  }

 protected:
  // The row under `key`; null for the empty key or one that names no row.
  static Row findOneBySID(std::string_view key) { return fromDic(key); }

  // The first row for which `pred` holds, in `instances` order.
  static Row find(const std::function<bool(const Self&)>& pred) {
    for (const auto& r : instances())
      if (r && pred(*r)) return r;
    return nullptr;
  }
  // The first row matching `pattern` (every field loosely equal).
  static Row findWhere(const platform::Record& pattern) {
    for (const auto& r : instances())
      if (r && matches(*r, pattern)) return r;
    return nullptr;
  }
  // Every row matching `pattern`, in order; an empty pattern gives all.
  static Rows filter(const platform::Record& pattern) {
    Rows out;
    for (const auto& r : instances())
      if (r && matches(*r, pattern)) out.push_back(r);
    return out;
  }
  // The position of the first row keyed `key`, NaN when none is.
  static double getIndexBySID(std::string_view key) {
    const auto& rows = instances();
    for (size_t i = 0; i < rows.size(); ++i)
      if (rows[i] && rows[i]->staticID && *rows[i]->staticID == key) return static_cast<double>(i);
    return kNaN;
  }
  // The first row whose field `field` loosely equals `value`: a linear
  // search that does not use the dictionary.
  static Row _findOneBySID(const platform::Value& value, std::string_view field = "staticID") {
    const auto& s = Self::schema();
    const auto* f = s.field(field);
    for (const auto& r : instances()) {
      if (!r) continue;
      platform::Value v = f ? s.get(*r, *f) : platform::Value();
      if (v.looselyEquals(value)) return r;
    }
    return nullptr;
  }

  // Orders the rows by the class's ascending `sortKey` (NaN keys last) and
  // resolves with the new list. Only classes that declare `sortKey` offer it.
  // (Checked in the body: a constraint here would be judged while the class
  // is still incomplete, where some compilers keep the answer.)
  static platform::Promise<Rows> sort() {
    static_assert(requires(const Self& r) { Self::sortKey(r); }, "sort needs a sortKey");
    std::vector<std::pair<double, Row>> keyed;
    keyed.reserve(instances().size());
    for (const auto& r : instances()) keyed.emplace_back(Self::sortKey(*r), r);
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
      if (std::isnan(a.first)) return false;
      if (std::isnan(b.first)) return true;
      return a.first < b.first;
    });
    Rows out;
    out.reserve(keyed.size());
    for (auto& [k, r] : keyed) out.push_back(std::move(r));
    instances_ = std::make_shared<const Rows>(out);
    generation_ = model_support::newGeneration();
    return platform::Promise<Rows>::resolved(std::move(out));
  }

  // A reference resolved through the target class's dictionary.
  template <class T>
  static Ref<T> ref(const Text& key) {
    if (!key) return Ref<T>();
    if (auto row = T::fromDic(*key)) return Ref<T>::to(row);
    return Ref<T>(key);
  }
  // Every key of the list parse mapped to a row of T, in order (null entries
  // for keys that name none).
  template <class T>
  static RefList<T> refList(const Text& text) {
    RefList<T> out;
    for (auto& k : model_support::parseList(text)) {
      if (auto row = T::fromDic(k)) out.push_back(Ref<T>::to(row));
      else out.push_back(Ref<T>(std::move(k)));
    }
    return out;
  }

  static bool matches(const Self& row, const platform::Record& pattern) {
    const auto& s = Self::schema();
    for (const auto& [name, want] : pattern)
      if (!s.get(row, name).looselyEquals(want)) return false;
    return true;
  }

 private:
  // True when Self declares its own `void build()` on rows.
  static constexpr bool hasRowBuild() {
    if constexpr (requires { &Self::build; }) {
      if constexpr (std::is_member_function_pointer_v<decltype(&Self::build)>)
        return std::is_void_v<std::invoke_result_t<decltype(&Self::build), Self&>>;
      else return false;
    } else {
      return false;
    }
  }
  // The rows of `block`, in its order, each sharing the ownership of it.
  static std::shared_ptr<const Rows> rowsOf(const std::shared_ptr<RowBlock<Self>>& block) {
    Rows rows;
    rows.reserve(block->size());
    for (auto& r : *block) rows.emplace_back(block, &r);
    return std::make_shared<const Rows>(std::move(rows));
  }
  // Downloaded rows in place of the collection's.
  static void replaceWith(std::shared_ptr<RowBlock<Self>> block, const DateField& remoteTime) {
    adopt(std::move(block), remoteTime, true);
    if constexpr (requires { Self::afterReplace(); }) Self::afterReplace();
  }
  static void adopt(std::shared_ptr<RowBlock<Self>> block, const DateField& time, bool hasTime,
                    uint64_t generation = 0, std::shared_ptr<const Rows> rows = nullptr) {
    retire();
    instances_ = rows ? std::move(rows) : rowsOf(block);
    block_ = std::move(block);
    anchor_ = AnchorHold(RowAnchor::make(block_, block_->data()));
    generation_ = generation ? generation : model_support::newGeneration();
    positions_ = LinkPositions();
    updatedTime_ = time;
    hasUpdatedTime_ = hasTime && time.has_value();
  }
  // True while the rows are those read from the cache file, in its order:
  // their references link by the read positions.
  static bool linksByPositions() { return positionsGeneration_ == generation_; }
  // Rows share one block, so a row that refers to another row of its own
  // collection keeps the whole block alive: such links (a card's next card,
  // a route's neighbours) are dropped when the rows are replaced or cleared.
  static void retire() {
    if (!instances_) return;
    for (const auto& r : *instances_)
      if (r) Self::schema().releaseOwnCollection(*r);
  }
  static constexpr size_t kNotInBlock = SIZE_MAX;
  // The place of `row` in `block_`, or kNotInBlock.
  static size_t blockIndexOf(const Self* row) {
    if (!row || !block_ || block_->empty()) return kNotInBlock;
    const Self* base = block_->data();
    std::less<const Self*> before;
    if (before(row, base) || !before(row, base + block_->size())) return kNotInBlock;
    return static_cast<size_t>(row - base);
  }
  static const Rows& empty() {
    static const Rows e;
    return e;
  }
  // The position in `instances` by place in `block_`, built once for each
  // generation of the rows, by whichever caller comes first.
  static const std::vector<uint32_t>& blockPositions() {
    if (blockPositionsGeneration_.load(std::memory_order_acquire) != generation_) {
      std::lock_guard<std::mutex> lock(blockPositionsMutex_);
      if (blockPositionsGeneration_.load(std::memory_order_relaxed) != generation_) {
        const Self* base = block_->data();
        const auto& rows = instances();
        blockPositions_.assign(block_->size(), kNoPosition);
        for (size_t i = 0; i < rows.size(); ++i)
          blockPositions_[static_cast<size_t>(rows[i].get() - base)] = static_cast<uint32_t>(i);
        blockPositionsGeneration_.store(generation_, std::memory_order_release);
      }
    }
    return blockPositions_;
  }

  // Shared with the dictionary, which keeps the rows it was made from.
  static inline std::shared_ptr<const Rows> instances_;
  // The rows' own storage (`instances` points into it, in any order).
  static inline std::shared_ptr<RowBlock<Self>> block_;
  // Held while `block_` is the storage; references into it hold it too.
  static inline AnchorHold anchor_;
  static inline uint64_t generation_ = 0;
  // Position in `instances` by place in the block, for `positionOf`.
  static inline std::vector<uint32_t> blockPositions_;
  static inline std::atomic<uint64_t> blockPositionsGeneration_{0};
  static inline std::mutex blockPositionsMutex_;
  // What the last read brought for `link`, good while the rows are those read.
  static inline LinkPositions positions_;
  static inline uint64_t positionsGeneration_ = 0;
  static inline uint64_t dicGeneration_ = 0;
  static inline RowIndex<Self> dic_;
  static inline DateField updatedTime_;
  static inline bool hasUpdatedTime_ = false;
};

}  // namespace qwd
