#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "models/Field.h"
#include "models/io/ByteCodec.h"

namespace qwd {

// The model cache file of one collection ("mdl_" + collection name in the
// cache folder), in our own typed format:
//
//   magic "QWDM", format version, collection name, field-table fingerprint,
//   updatedTime, row count, the rows (each field by its kind, references as
//   their keys, long texts as places in the text pool), the text pool, its
//   size, and a checksum of everything before it.
//
// The rows read back share the file's text pool: one block per collection
// instead of one per long text.
//
// A file of another format version, of another field table, cut short or
// changed in any byte does not open: it counts as missing.
class ModelCacheFile {
 public:
  static constexpr uint32_t kFormatVersion = 2;

  // Starts the bytes of a file; the caller appends `rowCount` rows.
  static ByteWriter begin(std::string_view collectionName, uint64_t fingerprint, const DateField& updatedTime,
                          uint32_t rowCount);
  // Appends the writer's text pool, seals the bytes and makes them the collection's cache file (replacing it
  // at once through a temporary file). Throws platform::Error on failure.
  static void store(std::string_view collectionName, ByteWriter& writer);

  // A file that opened: its bytes, the header's fields, and where the rows start.
  struct Opened {
    std::vector<uint8_t> bytes;
    DateField updatedTime;
    uint32_t rowCount = 0;
    size_t rowsOffset = 0;
    size_t rowsEnd = 0;
    TextChunkHold pool;
    ByteReader rows() const { return ByteReader(bytes.data() + rowsOffset, rowsEnd - rowsOffset, pool.get()); }
  };
  // The collection's file when it exists and passes every check; nullopt
  // otherwise (never throws for a bad or missing file).
  static std::optional<Opened> open(std::string_view collectionName, uint64_t fingerprint);

  // The file's name in the cache folder.
  static std::string fileName(std::string_view collectionName);
};

}  // namespace qwd
