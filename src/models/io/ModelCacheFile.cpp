#include "models/io/ModelCacheFile.h"

#include <cstring>
#include <string>

#include "models/io/LocalStore.h"

namespace qwd {

namespace {
constexpr char kMagic[4] = {'Q', 'W', 'D', 'M'};
constexpr size_t kChecksumSize = sizeof(uint64_t);
constexpr size_t kPoolSizeSize = sizeof(uint64_t);
}  // namespace

std::string ModelCacheFile::fileName(std::string_view collectionName) {
  return std::string(LocalStore::PREFIX_MODELS) + std::string(collectionName);
}

ByteWriter ModelCacheFile::begin(std::string_view collectionName, uint64_t fingerprint, const DateField& updatedTime,
                                 uint32_t rowCount) {
  ByteWriter w;
  for (char c : kMagic) w.u8(static_cast<uint8_t>(c));
  w.u32(kFormatVersion);
  w.text(collectionName);
  w.u64(fingerprint);
  w.u8(updatedTime ? 1 : 0);
  w.i64(updatedTime ? updatedTime->ms : 0);
  w.u32(rowCount);
  return w;
}

void ModelCacheFile::store(std::string_view collectionName, ByteWriter& writer) {
  auto& bytes = writer.bytes();
  const std::string& pool = writer.pool();
  bytes.insert(bytes.end(), pool.begin(), pool.end());
  writer.u64(pool.size());
  writer.u64(checksum64(bytes.data(), bytes.size()));
  LocalStore::saveBytes(fileName(collectionName), bytes);
}

std::optional<ModelCacheFile::Opened> ModelCacheFile::open(std::string_view collectionName, uint64_t fingerprint) {
  Opened o;
  try {
    o.bytes = LocalStore::loadBytes(fileName(collectionName));
  } catch (const std::exception&) {
    return std::nullopt;
  }
  const auto& b = o.bytes;
  if (b.size() < sizeof kMagic + kPoolSizeSize + kChecksumSize || std::memcmp(b.data(), kMagic, sizeof kMagic) != 0)
    return std::nullopt;
  size_t body = b.size() - kChecksumSize;
  uint64_t stored;
  std::memcpy(&stored, b.data() + body, kChecksumSize);
  if (stored != checksum64(b.data(), body)) return std::nullopt;
  uint64_t poolSize;
  body -= kPoolSizeSize;
  std::memcpy(&poolSize, b.data() + body, kPoolSizeSize);
  if (poolSize > body - sizeof kMagic) return std::nullopt;
  body -= poolSize;
  o.pool = TextChunkHold(TextChunk::make(poolSize));
  if (poolSize) std::memcpy(o.pool.get()->bytes(), b.data() + body, poolSize);
  try {
    ByteReader r(b.data() + sizeof kMagic, body - sizeof kMagic);
    if (r.u32() != kFormatVersion) return std::nullopt;
    if (r.text() != collectionName) return std::nullopt;
    if (r.u64() != fingerprint) return std::nullopt;
    uint8_t hasTime = r.u8();
    int64_t ms = r.i64();
    if (hasTime > 1) return std::nullopt;
    if (hasTime) o.updatedTime = platform::Date{ms};
    o.rowCount = r.u32();
    o.rowsEnd = body;
    o.rowsOffset = body - r.remaining();
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return o;
}

}  // namespace qwd
