/*
 * Writes and reads a collection's rows as one checksummed file. On the way out, Writer gathers
 * rows in memory, endRow notes where parts end, and store lays out lead, head, head checksum, pool
 * and parts and saves them in one go. On the way in, open reads just the lead and head and works
 * out from the sizes where the pool and each part lie; readPool and readPart then fetch and check
 * those pieces by offset. Both sides must agree on the order and width of the head's fields, so a
 * layout change needs both and a new kFormatVersion.
 */
#include "models/io/ModelCacheFile.h"

#include <cstring>
#include <memory>
#include <string>

#include "models/io/LocalStore.h"
#include "platform/core/Error.h"

namespace qwd {

namespace {
constexpr char kMagic[4] = {'Q', 'W', 'D', 'M'};
// Magic, format version, head size.
constexpr size_t kLeadSize = 4 + 4 + 8;
constexpr size_t kChecksumSize = sizeof(uint64_t);
// A part's row count, size and checksum in the head.
constexpr size_t kPartEntrySize = 4 + 8 + 8;
}  // namespace

std::string ModelCacheFile::fileName(std::string_view collectionName) {
  return std::string(LocalStore::PREFIX_MODELS) + std::string(collectionName);
}

ModelCacheFile::Writer::Writer(std::string_view collectionName, uint64_t fingerprint, const DateField& updatedTime,
                               uint32_t rowCount, uint64_t generation, std::vector<uint64_t> targetGenerations)
    : collectionName_(collectionName),
      fingerprint_(fingerprint),
      updatedTime_(updatedTime),
      rowCount_(rowCount),
      generation_(generation),
      targetGenerations_(std::move(targetGenerations)) {
  rows_.reserve(64 + static_cast<size_t>(rowCount) * 64);
}

size_t ModelCacheFile::Writer::partStart() const { return parts_.empty() ? 0 : parts_.back().end; }

void ModelCacheFile::Writer::endRow() {
  ++rowsInPart_;
  // Parts close only at row ends, so a row is never split. With rows of 30,000 bytes, the third
  // brings the part to 90,000, past 65,536, and closes it with three rows.
  if (rows_.bytes().size() - partStart() >= kPartBytes) {
    parts_.push_back(PartEnd{rowsInPart_, rows_.bytes().size()});
    rowsInPart_ = 0;
  }
}

void ModelCacheFile::Writer::store() {
  const auto& body = rows_.bytes();
  // What is left becomes the last part. The row count is tested too, because rows that added no
  // bytes must still be counted.
  if (rowsInPart_ || body.size() > partStart()) {
    parts_.push_back(PartEnd{rowsInPart_, body.size()});
    rowsInPart_ = 0;
  }
  uint64_t rows = 0;
  for (const auto& p : parts_) rows += p.rows;
  // `open` refuses a file whose parts do not add up to its row count, so a miscount fails here
  // instead of leaving a file that cannot be opened.
  if (rows != rowCount_) throw platform::Error("model cache file: " + std::to_string(rows) + " rows written of " +
                                               std::to_string(rowCount_));
  const std::string& pool = rows_.pool();

  ByteWriter head;
  head.text(collectionName_);
  head.u64(fingerprint_);
  head.u8(updatedTime_ ? 1 : 0);
  head.i64(updatedTime_ ? updatedTime_->ms : 0);
  head.u32(rowCount_);
  head.u64(generation_);
  head.u32(static_cast<uint32_t>(targetGenerations_.size()));
  for (uint64_t g : targetGenerations_) head.u64(g);
  head.u64(pool.size());
  head.u64(checksum64(reinterpret_cast<const uint8_t*>(pool.data()), pool.size()));
  head.u32(static_cast<uint32_t>(parts_.size()));
  size_t start = 0;
  for (const auto& p : parts_) {
    head.u32(p.rows);
    head.u64(p.end - start);
    head.u64(checksum64(body.data() + start, p.end - start));
    start = p.end;
  }
  const auto& h = head.bytes();

  std::vector<uint8_t> file(kLeadSize + h.size() + kChecksumSize + pool.size() + body.size());
  const uint32_t version = kFormatVersion;
  const uint64_t headSize = h.size();
  std::memcpy(file.data(), kMagic, 4);
  std::memcpy(file.data() + 4, &version, 4);
  std::memcpy(file.data() + 8, &headSize, 8);
  uint8_t* at = file.data() + kLeadSize;
  std::memcpy(at, h.data(), h.size());
  at += h.size();
  // Covers the lead as well as the head, so a changed version or head size is caught too.
  const uint64_t headSum = checksum64(file.data(), kLeadSize + h.size());
  std::memcpy(at, &headSum, kChecksumSize);
  at += kChecksumSize;
  if (!pool.empty()) std::memcpy(at, pool.data(), pool.size());
  at += pool.size();
  if (!body.empty()) std::memcpy(at, body.data(), body.size());
  LocalStore::saveBytes(fileName(collectionName_), file);
}

uint64_t ModelCacheFile::size(std::string_view collectionName) noexcept {
  try {
    return LocalStore::fileSize(fileName(collectionName));
  } catch (const std::exception&) {
    return 0;  // no room for the name
  }
}

bool ModelCacheFile::Opened::readPool() noexcept {
  try {
    const uint64_t n = pool.get()->size();
    auto* bytes = reinterpret_cast<uint8_t*>(pool.get()->bytes());
    return file_->readAt(poolOffset_, bytes, n) && checksum64(bytes, n) == poolChecksum_;
  } catch (const std::exception&) {
    return false;
  }
}

bool ModelCacheFile::Opened::readPart(size_t k, std::vector<uint8_t>& room) const {
  const Part& part = parts.at(k);
  // A larger `room` keeps its size, so bytes past part.size may be left from an earlier part and
  // must not be used.
  if (room.size() < part.size) {
    room = std::vector<uint8_t>();  // room for exactly this part, not twice the last
    room.resize(part.size);
  }
  try {
    if (!file_->readAt(part.offset, room.data(), part.size)) return false;
  } catch (const platform::Error&) {
    return false;
  }
  return checksum64(room.data(), part.size) == part.checksum;
}

std::optional<ModelCacheFile::Opened> ModelCacheFile::open(std::string_view collectionName, uint64_t fingerprint) {
  Opened o;
  try {
    auto file = LocalStore::openFile(fileName(collectionName));
    if (!file) return std::nullopt;
    const uint64_t fileSize = file->size();
    uint8_t lead[kLeadSize];
    // At least 16 + 8 = 24 bytes are needed; this also keeps the subtraction in the head size test
    // from wrapping around.
    if (fileSize < kLeadSize + kChecksumSize || !file->read(lead, kLeadSize)) return std::nullopt;
    uint32_t version;
    uint64_t headSize;
    std::memcpy(&version, lead + 4, 4);
    std::memcpy(&headSize, lead + 8, 8);
    if (std::memcmp(lead, kMagic, 4) != 0 || version != kFormatVersion) return std::nullopt;
    // Tested before the head is allocated, so that a damaged size cannot ask for more memory than
    // the file has bytes.
    if (headSize > fileSize - kLeadSize - kChecksumSize) return std::nullopt;

    std::vector<uint8_t> head(kLeadSize + headSize + kChecksumSize);
    std::memcpy(head.data(), lead, kLeadSize);
    // Continues right after the lead, which the first read consumed; the lead was copied in front
    // because the checksum spans both.
    if (!file->read(head.data() + kLeadSize, headSize + kChecksumSize)) return std::nullopt;
    uint64_t headSum;
    std::memcpy(&headSum, head.data() + kLeadSize + headSize, kChecksumSize);
    if (checksum64(head.data(), kLeadSize + headSize) != headSum) return std::nullopt;

    ByteReader r(head.data() + kLeadSize, headSize);
    if (r.text() != collectionName) return std::nullopt;
    if (r.u64() != fingerprint) return std::nullopt;
    const uint8_t hasTime = r.u8();
    const int64_t ms = r.i64();
    if (hasTime > 1) return std::nullopt;
    if (hasTime) o.updatedTime = platform::Date{ms};
    o.rowCount = r.u32();
    o.generation = r.u64();
    const uint32_t targets = r.count(8);
    o.targetGenerations.reserve(targets);
    for (uint32_t k = 0; k < targets; ++k) o.targetGenerations.push_back(r.u64());

    // Where the pool begins: with a head of 100 bytes, 16 + 100 + 8 = 124.
    uint64_t at = kLeadSize + headSize + kChecksumSize;
    const uint64_t poolSize = r.u64();
    o.poolChecksum_ = r.u64();
    if (poolSize > fileSize - at) return std::nullopt;
    o.poolOffset_ = at;
    at += poolSize;
    const uint32_t partCount = r.count(kPartEntrySize);
    o.parts.reserve(partCount);
    uint64_t rows = 0;
    for (uint32_t k = 0; k < partCount; ++k) {
      Part part;
      part.rows = r.u32();
      part.size = r.u64();
      part.checksum = r.u64();
      // Both limits compare with what is left, since adding a damaged size could overflow. With 10
      // rows in the file and 7 already placed, a part claiming 4 is refused.
      if (part.size > fileSize - at || part.rows > o.rowCount - rows) return std::nullopt;
      part.firstRow = static_cast<uint32_t>(rows);
      part.offset = at;
      rows += part.rows;
      at += part.size;
      o.parts.push_back(part);
    }
    // The parts must use up all rows and all bytes, and the head must be read to its end; a single
    // extra byte at the end of the file refuses it.
    if (rows != o.rowCount || at != fileSize || r.remaining() != 0) return std::nullopt;
    o.pool = TextChunkHold(TextChunk::make(poolSize));
    o.file_ = std::make_shared<const platform::FileReader>(std::move(*file));
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return o;
}

}  // namespace qwd
