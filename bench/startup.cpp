// Start-up time: from process start to the title page opening, of the
// cardrpg executable run headless on the bundled data, with a cold cache (a
// fresh data directory) and then a warm one (the same directory again).
//
// The staged start-up holds fixed waits: a start delay before the first-load
// page, another before the master data loads, then a poll every 100 ms that
// opens the title page at the first tick after the first-load page's 0.5-s
// transition. How many poll ticks that takes depends on the run: a pipeline
// that ends before the transition's last frame leaves five ticks to wait, one
// that ends after it four, so a fixed model of the waits ("700 ms") moves the
// figure by a whole poll interval between runs, and hides 100 ms of work in
// the runs that take four. The figure held to the target is therefore the
// time the start-up spends that is not a fixed wait: the time to the title
// page less the two start delays and the poll intervals this run waited
// (the client's debug log records each poll tick). It is printed split at the
// first-load page: the process's start, the library and the shell before it;
// the master data (the pipeline) and the title page after it.
//
// Prints medians of the runs (with the least and the most), and the warm
// start's work beyond the waits against 1 % of the 2 s that Android vitals
// allow a warm start.
//
// Usage: bench_startup [path/to/cardrpg] [runs=9]   (default: ../apps/cardrpg
// beside this program's folder, or $CARDRPG_BIN)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "project/Game.h"

namespace fs = std::filesystem;

namespace {

constexpr double kWarmStartThresholdMs = 2000;
constexpr double kTargetShare = 0.01;
// The checkpoint the shell logs on every poll tick.
constexpr const char* kPollTickLine = "Game.contentsStart";

struct Start {
  double firstPageMs = 0;  // process start to the first-load page
  double titleMs = 0;      // process start to the title page
  int pollTicks = 0;

  double waitsMs() const { return 2.0 * qwd::Game::START_DELAY_MS + pollTicks * double(qwd::Game::POLL_MS); }
  double workMs() const { return titleMs - waitsMs(); }
  double workBeforeFirstPageMs() const { return firstPageMs - qwd::Game::START_DELAY_MS; }
};

int countLines(const fs::path& file, const std::string& text) {
  std::ifstream in(file);
  int n = 0;
  for (std::string line; std::getline(in, line);) n += line == text;
  return n;
}

// Runs cardrpg headless on `dataDir` until it prints the title page's
// address; nothing when it does not get there.
std::optional<Start> startOnce(const fs::path& cardrpg, const fs::path& dataDir) {
  std::string cmd = "'" + cardrpg.string() + "' --headless --data-dir '" + dataDir.string() + "' 2>/dev/null";
  auto start = std::chrono::steady_clock::now();
  auto since = [&] { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count(); };
  FILE* out = popen(cmd.c_str(), "r");
  if (!out) return std::nullopt;
  char line[512];
  Start s;
  bool first = false, title = false;
  while (!title && std::fgets(line, sizeof line, out)) {
    const std::string l(line);
    if (l == "up 0\n" && !first) {
      s.firstPageMs = since();
      first = true;
    } else if (l == "up 1\n") {
      s.titleMs = since();
      title = true;
    }
  }
  while (std::fgets(line, sizeof line, out)) {
  }
  pclose(out);
  if (!first || !title) return std::nullopt;
  s.pollTicks = countLines(dataDir / "debug.log", kPollTickLine);
  if (s.pollTicks < 1) return std::nullopt;
  return s;
}

struct Spread {
  double median, least, most;
};

Spread spreadOf(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  const size_t n = ms.size();
  const double median = n % 2 ? ms[n / 2] : (ms[n / 2 - 1] + ms[n / 2]) / 2;
  return {median, ms.front(), ms.back()};
}

template <class F>
Spread spreadOf(const std::vector<Start>& starts, F figure) {
  std::vector<double> ms;
  for (const auto& s : starts) ms.push_back(figure(s));
  return spreadOf(ms);
}

void print(const char* name, const std::vector<Start>& starts) {
  const Spread title = spreadOf(starts, [](const Start& s) { return s.titleMs; });
  const Spread waits = spreadOf(starts, [](const Start& s) { return s.waitsMs(); });
  const Spread work = spreadOf(starts, [](const Start& s) { return s.workMs(); });
  const Spread before = spreadOf(starts, [](const Start& s) { return s.workBeforeFirstPageMs(); });
  const Spread after = spreadOf(starts, [](const Start& s) { return s.workMs() - s.workBeforeFirstPageMs(); });
  std::printf("%s start to title page: %.1f ms (%.1f to %.1f), of which fixed waits %.0f ms (%.0f to %.0f)\n", name,
              title.median, title.least, title.most, waits.median, waits.least, waits.most);
  std::printf("  work beyond the waits: %.1f ms (%.1f to %.1f)\n", work.median, work.least, work.most);
  std::printf("    before the first-load page (process start, library, shell): %.1f ms (%.1f to %.1f)\n",
              before.median, before.least, before.most);
  std::printf("    after it (master data, title page): %.1f ms (%.1f to %.1f)\n", after.median, after.least,
              after.most);
}

}  // namespace

int main(int argc, char** argv) {
  fs::path cardrpg;
  if (argc > 1) cardrpg = argv[1];
  else if (const char* bin = std::getenv("CARDRPG_BIN")) cardrpg = bin;
  else cardrpg = fs::absolute(argv[0]).parent_path().parent_path() / "apps" / "cardrpg";
  if (!fs::exists(cardrpg)) {
    std::fprintf(stderr, "bench_startup: no cardrpg at %s\n", cardrpg.c_str());
    return 2;
  }
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;
  fs::path base = fs::temp_directory_path() / ("bench_startup_" + std::to_string(::getpid()));
  std::vector<Start> colds, warms;
  for (int i = 0; i < runs; ++i) {
    fs::path dir = base / std::to_string(i);
    auto c = startOnce(cardrpg, dir);
    auto w = c ? startOnce(cardrpg, dir) : std::nullopt;
    if (!c || !w) {
      std::fprintf(stderr, "bench_startup: cardrpg did not reach the title page (or logged no poll tick)\n");
      fs::remove_all(base);
      return 1;
    }
    colds.push_back(*c);
    warms.push_back(*w);
  }
  fs::remove_all(base);
  std::printf("%d runs each, medians (least to most)\n", runs);
  print("cold", colds);
  print("warm", warms);
  const double work = spreadOf(warms, [](const Start& s) { return s.workMs(); }).median;
  std::printf("warm start's work beyond the waits: %.1f ms = %.2f %% of %.0f ms (target: under %.0f %%, %.0f ms)\n",
              work, work / kWarmStartThresholdMs * 100, kWarmStartThresholdMs, kTargetShare * 100,
              kTargetShare * kWarmStartThresholdMs);
  return 0;
}
