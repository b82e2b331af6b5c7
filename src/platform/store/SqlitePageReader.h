#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace platform {

// Reads the rows of tables straight from the pages of an SQLite database
// file, page by page, without SQLite's own b-tree walk: for files that SQLite
// no longer opens or walks (a damaged header, a file cut short, a broken
// interior page), whatever table rows still lie whole on their pages are
// found. It trusts nothing it reads: every length and page number is checked
// against the bytes at hand, and a cell that does not fit is skipped.
//
// What it returns is raw: rows of every table, stale copies included. The
// caller checks each row for itself before it believes it.
class SqlitePageReader {
 public:
  // One column of a row, as SQLite's record format holds it.
  struct Column {
    enum class Type { Null, Integer, Real, Text, Blob };
    Type type = Type::Null;
    std::int64_t integer = 0;
    double real = 0;
    std::string bytes;  // text (as stored) or blob
  };
  using Row = std::vector<Column>;

  // The page sizes to try on `file`: the header's own when the header is
  // sound, else every size SQLite allows (512 to 65536), most common first.
  static std::vector<std::uint32_t> pageSizes(std::span<const std::uint8_t> file);

  // The rows of the table leaf pages of `file` read with `pageSize`, in page
  // order, each with exactly `columns` columns (rows of other widths are
  // left out). Overflow chains are followed while they stay inside the file.
  static std::vector<Row> rows(std::span<const std::uint8_t> file, std::uint32_t pageSize, size_t columns);
};

}  // namespace platform
