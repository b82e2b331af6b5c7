#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"

namespace qwd {

// A master-data collection in the client's CSV dialect, cut into its header
// and rows of cells. The cells are views into the text read, which must
// outlive the table; a row takes no allocation of its own (all cells sit in
// one block).
//
// The dialect: empty lines are skipped; the first remaining line is the
// header. A line is cut at each comma with an even number of double quotes
// after it up to the end of the line. Header names are trimmed of spaces,
// carriage returns and line feeds (quotes stay); a name given twice is one
// column, whose cell is the one at its last position. A cell is trimmed the
// same way, then loses one enclosing pair of quotes (' or ", of any kind)
// when it is at least two characters long. Cells past the header are
// dropped; a line with fewer cells leaves the rest missing. Nothing is
// unescaped. Runs in time linear in the input and accepts any bytes (NUL,
// invalid UTF-8) without failing.
class CsvTable {
 public:
  CsvTable() = default;

  // The lines of `text` cut at `lineBreak` (see `Utils::splitLines`).
  static CsvTable read(std::string_view text, char lineBreak = '\n');
  // Lines already cut (each without its line break).
  static CsvTable read(const std::vector<std::string_view>& lines);
  static CsvTable read(const std::vector<std::string>& lines);

  // The distinct header names, in first-seen order.
  const std::vector<std::string>& columns() const { return columns_; }
  size_t rowCount() const { return columns_.empty() ? 0 : cells_.size() / columns_.size(); }
  // The cell of `row` (below rowCount) in `column` (below columns().size()),
  // or nullopt where the line had no cell.
  std::optional<std::string_view> cell(size_t row, size_t column) const {
    const std::string_view c = cells_[row * columns_.size() + column];
    if (c.data() == &kMissing) return std::nullopt;
    return c;
  }
  // The row as a raw row: each column in order, a text or absent.
  platform::Record record(size_t row) const;

  // The dialect's rules for one piece of a line: `trimmed` takes spaces,
  // carriage returns and line feeds off both ends; `stripped` trims, then
  // takes one enclosing pair of quotes (' or ") off a piece of two or more.
  static bool isTrimmed(char c) { return c == ' ' || c == '\r' || c == '\n'; }
  static bool isQuote(char c) { return c == '"' || c == '\''; }
  static std::string_view trimmed(std::string_view t) {
    size_t b = 0, e = t.size();
    while (b < e && isTrimmed(t[b])) ++b;
    while (e > b && isTrimmed(t[e - 1])) --e;
    return t.substr(b, e - b);
  }
  static std::string_view stripped(std::string_view t) {
    t = trimmed(t);
    if (t.size() >= 2 && isQuote(t.front()) && isQuote(t.back())) return t.substr(1, t.size() - 2);
    return t;
  }

 private:
  class Reader;
  // Missing cells point here, where no text read can lie.
  static constexpr char kMissing = 0;

  std::vector<std::string> columns_;
  std::vector<std::string_view> cells_;  // rowCount x columns, row after row
};

// A CSV text kept together with its table, whose cells are views into it.
class CsvDocument {
 public:
  explicit CsvDocument(std::string text) : text_(std::move(text)), table_(CsvTable::read(text_)) {}
  // The cells point into this document's own text.
  CsvDocument(const CsvDocument&) = delete;
  CsvDocument& operator=(const CsvDocument&) = delete;

  const CsvTable& table() const { return table_; }

 private:
  std::string text_;
  CsvTable table_;
};

}  // namespace qwd
