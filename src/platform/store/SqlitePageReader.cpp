#include "platform/store/SqlitePageReader.h"

#include <bit>
#include <cstring>
#include <optional>

namespace platform {

namespace {

constexpr std::uint8_t kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', 0};
constexpr size_t kFileHeader = 100;
constexpr std::uint8_t kTableLeaf = 13;
// Past this many overflow pages a chain is taken as a loop.
constexpr size_t kMaxOverflowPages = 1 << 16;

bool soundHeader(std::span<const std::uint8_t> f) {
  return f.size() >= kFileHeader && std::memcmp(f.data(), kMagic, sizeof kMagic) == 0;
}

std::uint32_t headerPageSize(std::span<const std::uint8_t> f) {
  const std::uint32_t raw = (std::uint32_t{f[16]} << 8) | f[17];
  const std::uint32_t size = raw == 1 ? 65536 : raw;
  return size >= 512 && size <= 65536 && std::has_single_bit(size) ? size : 0;
}

std::uint32_t be(std::span<const std::uint8_t> b, size_t at, size_t n) {
  std::uint32_t v = 0;
  for (size_t i = 0; i < n; ++i) v = (v << 8) | b[at + i];
  return v;
}

// SQLite's variable-length integer at `at`, moving `at` past it; nullopt
// when it runs past `end`.
std::optional<std::uint64_t> varint(std::span<const std::uint8_t> b, size_t& at, size_t end) {
  std::uint64_t v = 0;
  for (int i = 0; i < 9; ++i) {
    if (at >= end) return std::nullopt;
    const std::uint8_t c = b[at++];
    if (i == 8) return (v << 8) | c;
    v = (v << 7) | (c & 0x7f);
    if (!(c & 0x80)) return v;
  }
  return v;
}

// Decodes one record (header of serial types, then the values).
std::optional<SqlitePageReader::Row> decodeRecord(const std::vector<std::uint8_t>& p, size_t columns) {
  std::span<const std::uint8_t> b(p);
  size_t at = 0;
  auto headerSize = varint(b, at, b.size());
  if (!headerSize || *headerSize > b.size() || *headerSize < at) return std::nullopt;
  std::vector<std::uint64_t> types;
  while (at < *headerSize) {
    auto t = varint(b, at, *headerSize);
    if (!t || types.size() == columns) return std::nullopt;
    types.push_back(*t);
  }
  if (types.size() != columns) return std::nullopt;
  SqlitePageReader::Row row(columns);
  size_t data = *headerSize;
  for (size_t i = 0; i < columns; ++i) {
    using T = SqlitePageReader::Column::Type;
    auto& col = row[i];
    const std::uint64_t t = types[i];
    static constexpr size_t kIntBytes[] = {0, 1, 2, 3, 4, 6, 8};
    if (t == 0) {
      col.type = T::Null;
    } else if (t <= 6) {
      const size_t n = kIntBytes[t];
      if (data + n > b.size()) return std::nullopt;
      std::uint64_t v = 0;
      for (size_t k = 0; k < n; ++k) v = (v << 8) | b[data + k];
      if (n < 8 && (b[data] & 0x80)) v |= ~std::uint64_t{0} << (8 * n);  // sign
      col.type = T::Integer;
      col.integer = static_cast<std::int64_t>(v);
      data += n;
    } else if (t == 7) {
      if (data + 8 > b.size()) return std::nullopt;
      std::uint64_t v = 0;
      for (size_t k = 0; k < 8; ++k) v = (v << 8) | b[data + k];
      col.type = T::Real;
      col.real = std::bit_cast<double>(v);
      data += 8;
    } else if (t == 8 || t == 9) {
      col.type = T::Integer;
      col.integer = t == 9 ? 1 : 0;
    } else if (t >= 12) {
      const std::uint64_t n = (t - 12) / 2;
      if (n > b.size() - data) return std::nullopt;
      col.type = (t % 2 == 0) ? T::Blob : T::Text;
      col.bytes.assign(reinterpret_cast<const char*>(b.data() + data), static_cast<size_t>(n));
      data += static_cast<size_t>(n);
    } else {
      return std::nullopt;  // 10 and 11 are reserved
    }
  }
  return row;
}

}  // namespace

std::vector<std::uint32_t> SqlitePageReader::pageSizes(std::span<const std::uint8_t> file) {
  if (soundHeader(file))
    if (std::uint32_t size = headerPageSize(file)) return {size};
  return {4096, 1024, 512, 2048, 8192, 16384, 32768, 65536};
}

std::vector<SqlitePageReader::Row> SqlitePageReader::rows(std::span<const std::uint8_t> file, std::uint32_t pageSize,
                                                          size_t columns) {
  std::vector<Row> out;
  if (pageSize < 512) return out;
  // The bytes at the end of each page that an extension keeps for itself.
  const std::uint32_t reserved = soundHeader(file) && headerPageSize(file) == pageSize ? file[20] : 0;
  if (reserved >= pageSize - 480) return out;
  const std::uint32_t usable = pageSize - reserved;
  const size_t pages = file.size() / pageSize;
  const size_t maxLocal = usable - 35;
  const size_t minLocal = ((usable - 12) * 32 / 255) - 23;

  for (size_t n = 0; n < pages; ++n) {
    const size_t start = n * pageSize;
    const size_t head = start + (n == 0 ? kFileHeader : 0);
    const size_t end = start + usable;
    if (head + 8 > end || file[head] != kTableLeaf) continue;
    const size_t cells = be(file, head + 3, 2);
    if (head + 8 + cells * 2 > end) continue;
    for (size_t c = 0; c < cells; ++c) {
      size_t at = start + be(file, head + 8 + c * 2, 2);
      if (at < head + 8 + cells * 2 || at >= end) continue;
      auto payload = varint(file, at, end);
      auto rowid = varint(file, at, end);
      if (!payload || !rowid || *payload > (std::uint64_t{1} << 31)) continue;
      const size_t total = static_cast<size_t>(*payload);
      size_t local = total;
      if (total > maxLocal) {
        const size_t k = minLocal + (total - minLocal) % (usable - 4);
        local = k <= maxLocal ? k : minLocal;
      }
      if (at + local > end) continue;
      std::vector<std::uint8_t> bytes(file.begin() + static_cast<std::ptrdiff_t>(at),
                                      file.begin() + static_cast<std::ptrdiff_t>(at + local));
      if (local < total) {
        if (at + local + 4 > end) continue;
        std::uint32_t next = be(file, at + local, 4);
        size_t hops = 0;
        while (bytes.size() < total && next != 0 && next <= pages && hops++ < kMaxOverflowPages) {
          const size_t o = (static_cast<size_t>(next) - 1) * pageSize;
          const size_t take = std::min<size_t>(usable - 4, total - bytes.size());
          bytes.insert(bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(o + 4),
                       file.begin() + static_cast<std::ptrdiff_t>(o + 4 + take));
          next = be(file, o, 4);
        }
        if (bytes.size() < total) continue;
      }
      if (auto row = decodeRecord(bytes, columns)) out.push_back(std::move(*row));
    }
  }
  return out;
}

}  // namespace platform
