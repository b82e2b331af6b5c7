// Throughput of the CSV dialect's reader (CsvTable, as the master-data
// pipeline reads its collections) on a generated 64 MB collection (20
// columns, quoted cells holding commas, Japanese text), and its ratio to a
// plain splitter that cuts the same lines at every comma into owned texts.
// Also prints the dialect's raw rows (csv2RawObjsWithRegExp: a record of
// owned texts per line) for comparison.
//
// Usage: bench_csv [megabytes=64] [repeats=6]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "connector/CsvTable.h"
#include "connector/Utils.h"

namespace {

std::string generate(size_t bytes) {
  static const char* japanese[] = {"剣士", "魔法使い", "炎の竜", "水晶片を集める", "東の丘、西の森", "傭兵の砦"};
  std::mt19937 rng(42);
  std::string text;
  text.reserve(bytes + 4096);
  text += "staticID";
  for (int c = 1; c < 20; ++c) text.append(",col").append(std::to_string(c));
  text += '\n';
  for (size_t row = 0; text.size() < bytes; ++row) {
    text.append("c").append(std::to_string(row));
    for (int c = 1; c < 20; ++c) {
      text += ',';
      switch (c % 5) {
        case 0: text += std::to_string(rng() % 100000); break;
        case 1:
          text.append("\"").append(japanese[rng() % 6]).append("、").append(japanese[rng() % 6]).append(", ");
          text.append(std::to_string(rng() % 99)).append("\"");
          break;
        case 2: text += japanese[rng() % 6]; break;
        case 3:
          text.append("\"[A1_R").append(std::to_string(rng() % 9)).append(", A1_R");
          text.append(std::to_string(rng() % 9)).append("]\"");
          break;
        default: text += "2014-07-01 12:00:00"; break;
      }
    }
    text += '\n';
  }
  return text;
}

std::vector<std::string_view> cutLines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  for (;;) {
    size_t nl = text.find('\n', start);
    if (nl == std::string_view::npos) {
      lines.push_back(text.substr(start));
      return lines;
    }
    lines.push_back(text.substr(start, nl - start));
    start = nl + 1;
  }
}

// The baseline: every line cut at every comma into owned texts.
std::vector<std::vector<std::string>> plainSplit(const std::vector<std::string_view>& lines) {
  std::vector<std::vector<std::string>> rows;
  rows.reserve(lines.size());
  for (std::string_view line : lines) {
    auto& cells = rows.emplace_back();
    size_t start = 0;
    for (;;) {
      size_t comma = line.find(',', start);
      if (comma == std::string_view::npos) {
        cells.emplace_back(line.substr(start));
        break;
      }
      cells.emplace_back(line.substr(start, comma - start));
      start = comma + 1;
    }
  }
  return rows;
}

size_t rowCount(const qwd::CsvTable& table) { return table.rowCount(); }
template <class Rows>
size_t rowCount(const Rows& rows) {
  return rows.size();
}

struct Timing {
  double first = 0;  // the first run
  double best = 0;   // the best later run, on memory freed by the run before
};

// Times `repeats` runs of `run`. Only the parsing is timed: the rows are
// released after the clock stops, as a caller keeps them while in use.
template <class F>
Timing timeRuns(int repeats, F&& run) {
  Timing timing;
  timing.best = 1e300;
  for (int r = 0; r < repeats; ++r) {
    auto t0 = std::chrono::steady_clock::now();
    auto rows = run();
    auto t1 = std::chrono::steady_clock::now();
    if (rowCount(rows) == 0) std::abort();
    double seconds = std::chrono::duration<double>(t1 - t0).count();
    if (r == 0) timing.first = seconds;
    else timing.best = std::min(timing.best, seconds);
  }
  if (repeats < 2) timing.best = timing.first;
  return timing;
}

}  // namespace

int main(int argc, char** argv) {
  size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 64;
  int repeats = argc > 2 ? std::atoi(argv[2]) : 6;
  std::string text = generate(megabytes * 1024 * 1024);
  auto lines = cutLines(text);
  double mb = static_cast<double>(text.size()) / (1024.0 * 1024.0);

  // Keep freed memory in the process, so that later runs measure the parser
  // rather than the kernel handing out fresh pages (the rows take about five
  // times the size of the text).
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  mallopt(M_MMAP_THRESHOLD, 1 << 30);

  Timing dialect = timeRuns(repeats, [&] { return qwd::CsvTable::read(lines); });
  Timing plain = timeRuns(repeats, [&] { return plainSplit(lines); });
  Timing raw = timeRuns(repeats, [&] { return qwd::Utils::csv2RawObjsWithRegExp(lines); });

  std::printf("input: %.1f MB, %zu lines, 20 columns; best of %d runs each\n", mb, lines.size(), repeats);
  std::printf("dialect (CsvTable::read):        %6.0f MB/s  (first run, fresh memory: %.0f MB/s)\n",
              mb / dialect.best, mb / dialect.first);
  std::printf("plain line-and-comma splitter:   %6.0f MB/s\n", mb / plain.best);
  std::printf("ratio dialect / plain:           %6.2f  (target >= 0.8; first run target >= 300 MB/s)\n",
              plain.best / dialect.best);
  std::printf("raw rows (csv2RawObjsWithRegExp): %5.0f MB/s  (first run: %.0f MB/s), ratio to plain %.2f\n",
              mb / raw.best, mb / raw.first, plain.best / raw.best);

  // The comma rule stays linear in the line length: one line of 8 MB (about
  // 400k quoted cells) parses at about the same speed as many short ones.
  std::string wide = "a\n";
  while (wide.size() < 8u * 1024 * 1024) wide += "\"x, y\",";
  auto wideLines = cutLines(wide);
  Timing one = timeRuns(3, [&] { return qwd::CsvTable::read(wideLines); });
  std::printf("one 8 MB line:                   %6.0f MB/s\n", static_cast<double>(wide.size()) / (1024.0 * 1024.0) / one.best);
  return 0;
}
