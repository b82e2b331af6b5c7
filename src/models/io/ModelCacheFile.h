#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/Field.h"
#include "models/io/ByteCodec.h"
#include "platform/store/FileReader.h"

namespace qwd {

// The model cache file of one collection ("mdl_" + collection name in the
// cache folder), in our own typed format:
//
//   magic "QWDM", format version, the size of the head;
//   the head: collection name, field-table fingerprint, updatedTime, row
//   count, the identity of the rows and of the rows of each reference
//   field's target (see `BaseModel::generation`), the size and checksum of
//   the text pool, and the parts: each part's row count, size and checksum;
//   the checksum of all of the above;
//   the text pool: the long texts of the rows, each once;
//   the parts, one after the other: the rows (each field by its kind,
//   references as their keys, long texts and long list elements as places
//   in the text pool), cut into parts of about `kPartBytes` at row ends.
//
// The parts and the pool each carry their own checksum, so that they can be
// read and checked apart, on different threads at once. The pool is read
// straight into the block the rows' texts then share, so a collection's long
// texts take one allocation and no copy.
//
// A file of another format version, of another field table, cut short,
// grown, or changed in any byte does not open or fails its part's check: it
// counts as missing.
class ModelCacheFile {
 public:
  static constexpr uint32_t kFormatVersion = 6;
  // A part ends at the first row end at or past this many bytes. A reader
  // holds one part in memory per thread, so parts are kept small.
  static constexpr size_t kPartBytes = 64 * 1024;

  // The bytes of a file as they are made: the caller writes each row into
  // `rows()` and ends it with `endRow()`, then stores the file.
  class Writer {
   public:
    Writer(std::string_view collectionName, uint64_t fingerprint, const DateField& updatedTime, uint32_t rowCount,
           uint64_t generation, std::vector<uint64_t> targetGenerations);
    ByteWriter& rows() { return rows_; }
    // Ends a row; the part it ends is closed when it has grown large enough.
    void endRow();
    // Makes the bytes the collection's cache file (replacing it at once
    // through a temporary file). Throws platform::Error on failure.
    void store();

   private:
    // Where the part being written begins in the rows' bytes.
    size_t partStart() const;
    struct PartEnd {
      uint32_t rows;
      size_t end;
    };
    std::string collectionName_;
    uint64_t fingerprint_;
    DateField updatedTime_;
    uint32_t rowCount_;
    uint64_t generation_;
    std::vector<uint64_t> targetGenerations_;
    ByteWriter rows_;
    std::vector<PartEnd> parts_;
    uint32_t rowsInPart_ = 0;
  };

  // A part of a file: which rows it holds and where its bytes lie.
  struct Part {
    uint32_t firstRow = 0;
    uint32_t rows = 0;
    uint64_t offset = 0;
    uint64_t size = 0;
    uint64_t checksum = 0;
  };

  // A file whose head opened and passed every check: the head's fields, and
  // the pool and parts still to be read. `readPool` and `readPart` may run
  // on different threads at once, each piece once.
  class Opened {
   public:
    DateField updatedTime;
    uint32_t rowCount = 0;
    uint64_t generation = 0;
    std::vector<uint64_t> targetGenerations;
    // The block of the long texts, made to the pool's size; its bytes are
    // there once `readPool` said so.
    TextChunkHold pool;
    std::vector<Part> parts;

    // Reads the pool's bytes into `pool`; false when they cannot be read or
    // fail their checksum. Never throws.
    bool readPool() noexcept;
    // Reads part k's bytes into the front of `room` (made larger when it is
    // too small) and checks them; false when they cannot be read or fail
    // their checksum. Throws only for want of memory.
    bool readPart(size_t k, std::vector<uint8_t>& room) const;

   private:
    friend class ModelCacheFile;
    std::shared_ptr<const platform::FileReader> file_;
    uint64_t poolOffset_ = 0;
    uint64_t poolChecksum_ = 0;
  };
  // The collection's file when it exists and its head passes every check;
  // nullopt otherwise (never throws for a bad or missing file). The rows
  // count only once every part and the pool were read and checked.
  static std::optional<Opened> open(std::string_view collectionName, uint64_t fingerprint);

  // The file's name in the cache folder.
  static std::string fileName(std::string_view collectionName);
  // The size in bytes of the collection's file; 0 when there is none.
  static uint64_t size(std::string_view collectionName) noexcept;
};

// A collection's cache file being read in pieces (its pool and its parts),
// as the pipeline reads many at once: each piece is read once, in any order,
// on any thread, alongside the other pieces and the pieces of other files;
// then `finish` runs once, after all of them.
class CacheFileRead {
 public:
  virtual ~CacheFileRead() = default;
  virtual size_t pieces() const = 0;
  // A piece that cannot be read or does not decode fails the whole read.
  // `room` is scratch memory the caller keeps from piece to piece, one for
  // each thread.
  virtual void readPiece(size_t k, std::vector<uint8_t>& room) noexcept = 0;
  // Once every piece was read: the call, to be made on the event thread,
  // that makes what was read the collection's rows (true), or says there
  // was no usable file (false). Touches no class state itself.
  virtual std::function<bool()> finish() = 0;
};

}  // namespace qwd
