/*
 * Checks the CSV reader against expected cells and against a second, plain reader defined here.
 * slowCut splits one line by the wording of the quote rule and slowRead builds a SlowTable from
 * the pieces, while rowOf and rowsOf bring a CsvTable into the same shape for comparison. The
 * fixed tables test both readers; the random test then relies on the slow one for its expected
 * values. Both share the trimming and unquoting helpers of Utils, so a mistake in those would not
 * show as a difference.
 */
#include "connector/CsvTable.h"

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "connector/Utils.h"

namespace qwd {
namespace {

using Cells = std::vector<std::optional<std::string>>;

// Copies the cells of one row into strings of its own, one entry per column in column order.
Cells rowOf(const CsvTable& table, size_t row) {
  Cells out;
  for (size_t j = 0; j < table.columns().size(); ++j) {
    auto c = table.cell(row, j);
    // Keeps a missing cell (nullopt) apart from an empty one (""), a difference the tests rely on
    // for short rows.
    out.push_back(c ? std::optional<std::string>(*c) : std::nullopt);
  }
  return out;
}

std::vector<Cells> rowsOf(const CsvTable& table) {
  std::vector<Cells> out;
  for (size_t r = 0; r < table.rowCount(); ++r) out.push_back(rowOf(table, r));
  return out;
}

// The dialect read the slow way, one character and one comma at a time, as
// its rule is worded: a comma cuts when the count of double quotes after it
// up to the end of the line is even.
std::vector<std::string_view> slowCut(std::string_view line) {
  // The pieces are views into the line, so the line must outlive them.
  std::vector<std::string_view> pieces;
  size_t start = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] != ',') continue;
    // Counting from the comma itself changes nothing, as it is no quote. In x,"y,z the first comma
    // has one quote after it and stays, the second has none and cuts, which gives x,"y and z.
    if (std::count(line.begin() + static_cast<std::ptrdiff_t>(i), line.end(), '"') % 2 != 0) continue;
    pieces.push_back(line.substr(start, i - start));
    start = i + 1;
  }
  // The rest after the last cut is added even when empty, so a line ending in a comma yields a
  // final empty piece.
  pieces.push_back(line.substr(start));
  return pieces;
}

// The slow reader's result: each row has exactly one entry per distinct column.
struct SlowTable {
  std::vector<std::string> columns;
  std::vector<Cells> rows;
};

SlowTable slowRead(const std::vector<std::string>& lines) {
  SlowTable t;
  // For each column, the position in a line from which its cell is taken.
  std::vector<size_t> last;
  bool header = true;
  for (const auto& line : lines) {
    // Empty lines go before the header is chosen, so the header is the first line that has any
    // byte.
    if (line.empty()) continue;
    auto pieces = slowCut(line);
    if (header) {
      for (size_t k = 0; k < pieces.size(); ++k) {
        std::string name = Utils::trim(pieces[k]);
        auto at = std::find(t.columns.begin(), t.columns.end(), name);
        // A repeated name keeps its first place among the columns but reads from its last
        // position: a,b,a gives the columns a and b with positions 2 and 1, so 1,2,3 reads as a=3
        // and b=2.
        if (at == t.columns.end()) {
          t.columns.push_back(name);
          last.push_back(k);
        } else {
          last[static_cast<size_t>(at - t.columns.begin())] = k;
        }
      }
      header = false;
      continue;
    }
    Cells row;
    // Walking the columns instead of the pieces drops surplus pieces and marks the ones a short
    // line lacks. Cells lose a pair of quotes here; header names are trimmed and keep theirs.
    for (size_t k : last) row.push_back(k < pieces.size() ? std::optional(Utils::stripIfQuoted(pieces[k])) : std::nullopt);
    t.rows.push_back(row);
  }
  return t;
}

// Lines whose separators fall at every place of the eight-byte words the
// reader scans, next to bytes that differ from a comma or a quote only in
// their high bit, and next to NUL bytes.
TEST(CsvTable, CellsAtEveryPlaceOfAWord) {
  struct Case {
    const char* name;
    std::string line;
    Cells cells;  // under the header "a,b,c"
  };
  // The explicit length is needed, since a string built from a plain literal would end at the NUL
  // and be empty.
  const std::string nul("\0", 1);
  const std::vector<Case> cases = {
      {"comma at the last byte of a word", "aaaaaaa,b,c", {"aaaaaaa", "b", "c"}},
      {"comma at the first byte of a word", "aaaaaaaa,b,c", {"aaaaaaaa", "b", "c"}},
      {"commas at both ends of the second word", "aaaaaaa,bbbbbbb,c", {"aaaaaaa", "bbbbbbb", "c"}},
      {"a line of exactly one word", "aaa,bb,c", {"aaa", "bb", "c"}},
      {"a line of two words and a byte", "aaaaaaaa,bbbbbb,c", {"aaaaaaaa", "bbbbbb", "c"}},
      {"quote pair across a word edge", "aaaaa,\"b,b\",c", {"aaaaa", "b,b", "c"}},
      {"quote at the last byte of a word", "aaaaaa,\"bbbbbbbbb,b\",c", {"aaaaaa", "bbbbbbbbb,b", "c"}},
      {"lone quote in the second word", "aaaaaaaaa,\"b,c", {"aaaaaaaaa,\"b", "c", std::nullopt}},
      {"high-bit twins of comma and quote", "\xac\xa2\xac,\xa2\xac,\xac", {"\xac\xa2\xac", "\xa2\xac", "\xac"}},
      {"NUL bytes around a comma", nul + "," + nul + nul + "," + nul, {nul, nul + nul, nul}},
      {"NUL bytes fill the last word", "a,b,c" + nul + nul, {"a", "b", "c" + nul + nul}},
      {"a comma as the last byte", "aaaaaaa,bbbbbbb,", {"aaaaaaa", "bbbbbbb", ""}},
      {"commas only", ",,,,,,,,,,,,,,,,,", {"", "", ""}},
      {"quotes only", "\"\"\"\"\"\"\"\"\"", {"\"\"\"\"\"\"\"", std::nullopt, std::nullopt}},
      {"quoted cells the length of a word", "\"1234567\",\"12345678\",\"123456789\"",
       {"1234567", "12345678", "123456789"}},
      {"a long line of quoted commas",
       "\"x, y, z, x, y, z, x, y, z\",\"p,q,r,s,t,u,v,w,x,y,z\",tail,more,cells",
       {"x, y, z, x, y, z, x, y, z", "p,q,r,s,t,u,v,w,x,y,z", "tail"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> lines = {"a,b,c", c.line};
    auto table = CsvTable::read(lines);
    // Stops here if the row is missing, before the lines below ask for row 0.
    ASSERT_EQ(table.rowCount(), 1u);
    EXPECT_EQ(rowOf(table, 0), c.cells);
    // Holds the slow reader to the same written cells, so that it can serve as the reference for
    // random lines.
    EXPECT_EQ(slowRead(lines).rows.at(0), c.cells);
  }
}

// The text read whole cuts its lines as `Utils::splitLines` does and gives
// the same table as its lines read one by one.
TEST(CsvTable, TextReadWholeAsItsLines) {
  struct Case {
    const char* name;
    std::string text;
    char lineBreak;
    std::vector<std::string> columns;
    std::vector<Cells> rows;
  };
  // With a carriage return as the break, a line feed is ordinary cell content; with a line feed as
  // the break, the carriage return before it is trimmed away.
  const std::vector<Case> cases = {
      {"line feeds", "id,name\n1,\"a, b\"\n2,c", '\n', {"id", "name"}, {{"1", "a, b"}, {"2", "c"}}},
      {"CRLF: the CR is trimmed", "id,name\r\n1,x\r\n2,\r\n", '\n', {"id", "name"}, {{"1", "x"}, {"2", ""}}},
      {"empty lines skipped, a last line without a break", "\n\nid\n\n1\n\n2", '\n', {"id"}, {{"1"}, {"2"}}},
      {"carriage returns as the break", "id,n\r1,\"p\nq\"\r2,r\r", '\r', {"id", "n"}, {{"1", "p\nq"}, {"2", "r"}}},
      {"header only", "a,b\n", '\n', {"a", "b"}, {}},
      {"nothing", "", '\n', {}, {}},
      {"only line breaks", "\n\n\n", '\n', {}, {}},
      {"short and long rows", "a,b\n1\n1,2,3\n", '\n', {"a", "b"}, {{"1", std::nullopt}, {"1", "2"}}},
      {"duplicate names: the last position", "a,b,a\n1,2,3\n1,2\n", '\n', {"a", "b"},
       {{"3", "2"}, {std::nullopt, "2"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto whole = CsvTable::read(c.text, c.lineBreak);
    EXPECT_EQ(whole.columns(), c.columns);
    EXPECT_EQ(rowsOf(whole), c.rows);
    // The list of pieces is gone after this statement and the table is read later, while c.text,
    // into which the pieces point, lives on.
    auto byLines = CsvTable::read(Utils::splitLines(c.text, c.lineBreak));
    EXPECT_EQ(byLines.columns(), c.columns);
    EXPECT_EQ(rowsOf(byLines), c.rows);
  }
}

TEST(CsvTable, RecordsAreTheRawRows) {
  const std::vector<std::string> lines = {"a,b,a", "1,2,3", "4"};
  // In the row 4 both columns are absent: a reads position 2, b reads position 1, and the line has
  // only position 0.
  auto table = CsvTable::read(lines);
  auto rows = Utils::csv2RawObjsWithRegExp(lines);
  ASSERT_EQ(rows.size(), 2u);
  for (size_t r = 0; r < rows.size(); ++r) EXPECT_EQ(table.record(r), rows[r]) << r;
  EXPECT_EQ(rows[0], (platform::Record{{"a", "3"}, {"b", "2"}}));
  EXPECT_EQ(rows[1], (platform::Record{{"a", platform::Value()}, {"b", platform::Value()}}));
}

// Random lines, biased towards the dialect's special bytes and long enough
// to span several words, read by the table and the slow way.
TEST(CsvTable, RandomLinesReadAsTheSlowWay) {
  // A fixed seed gives the same lines on each run, so the round number printed on failure is
  // enough to find the case again.
  std::mt19937 rng(20261229);
  // The length of 9 keeps the NUL and the two bytes after it in the set. The comma stands twice,
  // which doubles its share.
  const std::string special("\",,'\r \0\xac\xa2", 9);
  for (int round = 0; round < 3000; ++round) {
    std::vector<std::string> lines(1 + rng() % 6);
    for (auto& line : lines) {
      // Lengths run from 0 to 69, so empty lines, and inputs made only of them, can occur too.
      const size_t length = rng() % 70;
      // Two draws in three take a special byte, the third a lowercase letter.
      for (size_t k = 0; k < length; ++k)
        line.push_back(rng() % 3 ? special[rng() % special.size()] : static_cast<char>('a' + rng() % 26));
    }
    const SlowTable want = slowRead(lines);
    auto table = CsvTable::read(lines);
    ASSERT_EQ(table.columns(), want.columns) << round;
    ASSERT_EQ(rowsOf(table), want.rows) << round;
  }
}

}  // namespace
}  // namespace qwd
