#include "models/io/ModelCacheFile.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "models/io/LocalStore.h"

namespace qwd {

namespace {
constexpr char kMagic[4] = {'Q', 'W', 'D', 'M'};
// Magic, format version, pool size.
constexpr size_t kLeadSize = 4 + 4 + 8;
constexpr size_t kChecksumSize = sizeof(uint64_t);

void putLead(uint8_t* lead, uint64_t poolSize) {
  const uint32_t version = ModelCacheFile::kFormatVersion;
  std::memcpy(lead, kMagic, 4);
  std::memcpy(lead + 4, &version, 4);
  std::memcpy(lead + 8, &poolSize, 8);
}
}  // namespace

std::string ModelCacheFile::fileName(std::string_view collectionName) {
  return std::string(LocalStore::PREFIX_MODELS) + std::string(collectionName);
}

ByteWriter ModelCacheFile::begin(std::string_view collectionName, uint64_t fingerprint, const DateField& updatedTime,
                                 uint32_t rowCount, uint64_t generation,
                                 const std::vector<uint64_t>& targetGenerations) {
  ByteWriter w;
  w.text(collectionName);
  w.u64(fingerprint);
  w.u8(updatedTime ? 1 : 0);
  w.i64(updatedTime ? updatedTime->ms : 0);
  w.u32(rowCount);
  w.u64(generation);
  w.u32(static_cast<uint32_t>(targetGenerations.size()));
  for (uint64_t g : targetGenerations) w.u64(g);
  return w;
}

void ModelCacheFile::store(std::string_view collectionName, ByteWriter& writer) {
  const auto& body = writer.bytes();
  const std::string& pool = writer.pool();
  std::vector<uint8_t> file(kLeadSize + pool.size() + body.size() + kChecksumSize);
  putLead(file.data(), pool.size());
  std::memcpy(file.data() + kLeadSize, pool.data(), pool.size());
  std::memcpy(file.data() + kLeadSize + pool.size(), body.data(), body.size());
  const uint64_t sum = checksum64(file.data(), file.size() - kChecksumSize);
  std::memcpy(file.data() + file.size() - kChecksumSize, &sum, kChecksumSize);
  LocalStore::saveBytes(fileName(collectionName), file);
}

namespace {

// The rows of a cache file, read a window at a time and summed on the way.
class FileWindow final : public ByteSource {
 public:
  FileWindow(platform::FileReader file, size_t length, Checksum64 sum)
      : file_(std::move(file)), left_(length), sum_(sum) {}

  std::pair<const uint8_t*, const uint8_t*> refill(const uint8_t* at, const uint8_t* end, size_t n) override {
    const size_t kept = static_cast<size_t>(end - at);
    if (n > kept + left_) ByteReader::fail();
    if (n > capacity_ || !buffer_) {
      // No larger than the rows of a small file, and left as it comes: the
      // bytes are read over it at once.
      const size_t capacity = std::max({n, capacity_ * 2, std::min(kInitialWindow, kept + left_)});
      auto bigger = std::make_unique_for_overwrite<uint8_t[]>(capacity);
      if (kept) std::memcpy(bigger.get(), at, kept);
      buffer_ = std::move(bigger);
      capacity_ = capacity;
    } else if (kept) {
      std::memmove(buffer_.get(), at, kept);
    }
    const size_t more = std::min(left_, capacity_ - kept);
    if (!file_.read(buffer_.get() + kept, more)) ByteReader::fail();
    sum_.update(buffer_.get() + kept, more);
    left_ -= more;
    return {buffer_.get(), buffer_.get() + kept + more};
  }
  size_t left() const override { return left_; }

  // True when every byte was read and the stored checksum matches them.
  bool intact() {
    uint64_t stored;
    return left_ == 0 && file_.read(&stored, sizeof stored) && stored == sum_.value();
  }

 private:
  static constexpr size_t kInitialWindow = 256 * 1024;
  platform::FileReader file_;
  size_t left_;
  Checksum64 sum_;
  std::unique_ptr<uint8_t[]> buffer_;
  size_t capacity_ = 0;
};

}  // namespace

uint64_t ModelCacheFile::size(std::string_view collectionName) noexcept {
  try {
    return LocalStore::fileSize(fileName(collectionName));
  } catch (const std::exception&) {
    return 0;  // no room for the name
  }
}

bool ModelCacheFile::Opened::intact() {
  try {
    return reader.remaining() == 0 && static_cast<FileWindow&>(*window).intact();
  } catch (const std::exception&) {
    return false;
  }
}

std::optional<ModelCacheFile::Opened> ModelCacheFile::open(std::string_view collectionName, uint64_t fingerprint) {
  Opened o;
  try {
    auto file = LocalStore::openFile(fileName(collectionName));
    if (!file) return std::nullopt;
    uint8_t lead[kLeadSize];
    if (file->size() < kLeadSize + kChecksumSize || !file->read(lead, kLeadSize)) return std::nullopt;
    uint32_t version;
    uint64_t poolSize;
    std::memcpy(&version, lead + 4, 4);
    std::memcpy(&poolSize, lead + 8, 8);
    if (std::memcmp(lead, kMagic, 4) != 0 || version != kFormatVersion) return std::nullopt;
    if (poolSize > file->remaining() - kChecksumSize) return std::nullopt;
    o.pool = TextChunkHold(TextChunk::make(poolSize));
    if (!file->read(o.pool.get()->bytes(), poolSize)) return std::nullopt;
    const size_t bodySize = file->remaining() - kChecksumSize;
    Checksum64 sum;
    sum.update(lead, kLeadSize).update(reinterpret_cast<const uint8_t*>(o.pool.get()->bytes()), poolSize);
    o.window = std::make_unique<FileWindow>(std::move(*file), bodySize, sum);
    o.reader = ByteReader(o.window.get(), o.pool.get());

    ByteReader& r = o.reader;
    if (r.text() != collectionName) return std::nullopt;
    if (r.u64() != fingerprint) return std::nullopt;
    uint8_t hasTime = r.u8();
    int64_t ms = r.i64();
    if (hasTime > 1) return std::nullopt;
    if (hasTime) o.updatedTime = platform::Date{ms};
    o.rowCount = r.u32();
    o.generation = r.u64();
    const uint32_t targets = r.count(8);
    o.targetGenerations.reserve(targets);
    for (uint32_t k = 0; k < targets; ++k) o.targetGenerations.push_back(r.u64());
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return o;
}

}  // namespace qwd
