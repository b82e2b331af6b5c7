#include "connector/CsvTable.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace qwd {

namespace {


// Eight bytes at a time: the high bit of each byte of the result is set
// exactly where the byte of `word` equals the byte repeated in `pattern`.
constexpr uint64_t kLow7 = 0x7f7f7f7f7f7f7f7fULL;
constexpr uint64_t kOnes = 0x0101010101010101ULL;
constexpr uint64_t kComma = kOnes * static_cast<unsigned char>(',');
constexpr uint64_t kQuote = kOnes * static_cast<unsigned char>('"');

inline uint64_t bytesEqual(uint64_t word, uint64_t pattern) {
  const uint64_t x = word ^ pattern;
  return ~(((x & kLow7) + kLow7) | x | kLow7);
}

// The bytes [0, count) of `p` as a word whose lowest byte is p[0]; the
// missing bytes are zero.
inline uint64_t loadWord(const char* p, size_t count) {
  uint64_t word = 0;
  std::memcpy(&word, p, count);
  if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
  return word;
}

}  // namespace

// Reads one line after another into a table: the first line given is the
// header. Scratch buffers are kept from line to line.
class CsvTable::Reader {
 public:
  explicit Reader(CsvTable& table) : table_(table) {}

  bool hasHeader() const { return !position_.empty(); }

  // Takes the header line (not empty).
  void header(std::string_view line) {
    const size_t width = cut(line);
    for (size_t k = 0; k < width; ++k) {
      std::string name(CsvTable::trimmed(pieces_[k]));
      auto found = std::find(table_.columns_.begin(), table_.columns_.end(), name);
      if (found == table_.columns_.end()) {
        table_.columns_.push_back(std::move(name));
        position_.push_back(k);
      } else {
        position_[static_cast<size_t>(found - table_.columns_.begin())] = k;
      }
    }
    width_ = width;
  }

  // Takes every line of `all`, skipping the empty ones.
  template <class Line>
  void lines(const std::vector<Line>& all) {
    for (size_t i = 0; i < all.size(); ++i) {
      const std::string_view line(all[i]);
      if (line.empty()) continue;
      if (hasHeader()) {
        row(line);
      } else {
        header(line);
        expect(all.size() - i - 1);
      }
    }
  }

  // Room for `lines` more rows.
  void expect(size_t lines) { table_.cells_.reserve(table_.cells_.size() + lines * position_.size()); }

  // Takes a row's line (not empty).
  void row(std::string_view line) {
    const size_t count = cut(line);
    for (size_t k : position_) table_.cells_.push_back(k < count ? CsvTable::stripped(pieces_[k]) : std::string_view(&kMissing, 0));
  }

 private:
  // Cuts the line into pieces_ (the first width_ pieces once the header is
  // known, every piece for the header) and returns how many there are.
  // Commas are found eight bytes at a time together with the double quotes
  // before them; a comma cuts when its count of quotes before has the parity
  // of the line's count, so that the count after it is even.
  size_t cut(std::string_view line) {
    const char* p = line.data();
    const size_t n = line.size();
    commas_.clear();
    size_t parity = 0;
    const auto scan = [&](uint64_t word, size_t base) {
      for (uint64_t hits = bytesEqual(word, kComma) | bytesEqual(word, kQuote); hits; hits &= hits - 1) {
        const size_t at = base + (static_cast<size_t>(std::countr_zero(hits)) >> 3);
        if (p[at] == '"') parity ^= 1;
        else commas_.push_back(at << 1 | parity);
      }
    };
    size_t i = 0;
    for (; i + 8 <= n; i += 8) scan(loadWord(p + i, 8), i);
    if (i < n) scan(loadWord(p + i, n - i), i);

    const size_t keep = hasHeader() ? width_ : static_cast<size_t>(-1);
    size_t count = 0;
    const auto piece = [&](size_t begin, size_t end) {
      if (count < keep) {
        if (count == pieces_.size()) pieces_.emplace_back();
        pieces_[count] = std::string_view(p + begin, end - begin);
      }
      ++count;
    };
    size_t start = 0;
    for (size_t c : commas_) {
      if ((c & 1) != parity) continue;
      piece(start, c >> 1);
      start = (c >> 1) + 1;
    }
    piece(start, n);
    return count;
  }

  CsvTable& table_;
  std::vector<size_t> position_;  // per column: its last position in the header
  size_t width_ = 0;              // the header's count of cells
  std::vector<std::string_view> pieces_;
  std::vector<size_t> commas_;  // position << 1 | parity of the quotes before
};

CsvTable CsvTable::read(std::string_view text, char lineBreak) {
  CsvTable table;
  Reader reader(table);
  const char* p = text.data();
  const char* end = p + text.size();
  while (p != end) {
    const char* stop = static_cast<const char*>(std::memchr(p, lineBreak, static_cast<size_t>(end - p)));
    if (!stop) stop = end;
    const std::string_view line(p, static_cast<size_t>(stop - p));
    p = stop == end ? end : stop + 1;
    if (line.empty()) continue;
    if (reader.hasHeader()) {
      reader.row(line);
      continue;
    }
    reader.header(line);
    size_t lines = 1;
    for (const char* q = p; (q = static_cast<const char*>(std::memchr(q, lineBreak, static_cast<size_t>(end - q))));
         ++q)
      ++lines;
    reader.expect(lines);
  }
  return table;
}

CsvTable CsvTable::read(const std::vector<std::string_view>& lines) {
  CsvTable table;
  Reader reader(table);
  reader.lines(lines);
  return table;
}

CsvTable CsvTable::read(const std::vector<std::string>& lines) {
  CsvTable table;
  Reader reader(table);
  reader.lines(lines);
  return table;
}

platform::Record CsvTable::record(size_t row) const {
  platform::Record out;
  out.reserve(columns_.size());
  for (size_t j = 0; j < columns_.size(); ++j) {
    auto c = cell(row, j);
    out.appendNew(columns_[j], c ? platform::Value(*c) : platform::Value());
  }
  return out;
}

}  // namespace qwd
