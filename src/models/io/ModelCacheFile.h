#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "models/Field.h"
#include "models/io/ByteCodec.h"

namespace qwd {

// The model cache file of one collection ("mdl_" + collection name in the
// cache folder), in our own typed format:
//
//   magic "QWDM", format version, the size of the text pool;
//   the text pool: the long texts of the rows, each once;
//   collection name, field-table fingerprint, updatedTime, row count, the
//   identity of the rows and of the rows of each reference field's target
//   (see `BaseModel::generation`), the rows (each field by its kind, references as their keys, long texts and
//   long list elements as places in the text pool);
//   a checksum of all of it.
//
// The pool is read straight into the block the rows' texts then share, so
// a collection's long texts take one allocation and no copy; the rows are
// read through a small window, never held whole.
//
// A file of another format version, of another field table, cut short or
// changed in any byte does not open: it counts as missing.
class ModelCacheFile {
 public:
  static constexpr uint32_t kFormatVersion = 4;

  // Starts the bytes of a file; the caller appends `rowCount` rows.
  static ByteWriter begin(std::string_view collectionName, uint64_t fingerprint, const DateField& updatedTime,
                          uint32_t rowCount, uint64_t generation, const std::vector<uint64_t>& targetGenerations);
  // Puts the writer's text pool in front, seals the bytes and makes them the
  // collection's cache file (replacing it at once through a temporary file).
  // Throws platform::Error on failure.
  static void store(std::string_view collectionName, ByteWriter& writer);

  // A file that opened: the header's fields and the pool, with the rows
  // still to be read through `rows()`, a window at a time.
  struct Opened {
    DateField updatedTime;
    uint32_t rowCount = 0;
    uint64_t generation = 0;
    std::vector<uint64_t> targetGenerations;
    TextChunkHold pool;
    std::unique_ptr<ByteSource> window;
    ByteReader reader{static_cast<const uint8_t*>(nullptr), 0};
    ByteReader& rows() { return reader; }
    // Once every row was read: true when the file's checksum holds, so that
    // what was read may be used.
    bool intact();
  };
  // The collection's file when it exists and its header passes every check;
  // nullopt otherwise (never throws for a bad or missing file). The rows
  // count only once `intact()` says so.
  static std::optional<Opened> open(std::string_view collectionName, uint64_t fingerprint);

  // The file's name in the cache folder.
  static std::string fileName(std::string_view collectionName);
  // The size in bytes of the collection's file; 0 when there is none.
  static uint64_t size(std::string_view collectionName) noexcept;
};

}  // namespace qwd
