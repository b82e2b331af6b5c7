// Start-up time: from process start to the title page opening, of the
// cardrpg executable run headless on the bundled data, with a cold cache (a
// fresh data directory) and then a warm one (the same directory again).
// Prints both in milliseconds (the median of the runs, and the least and the
// most) and the warm start's share of the 2 s that Android vitals allow a
// warm start (target: under 5 %).
//
// Usage: bench_startup [path/to/cardrpg] [runs=9]   (default: ../apps/cardrpg
// beside this program's folder, or $CARDRPG_BIN)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr double kWarmStartThresholdMs = 2000;
// The staged start-up waits 100 ms, then 100 ms, and opens the title page at
// the first 100-ms poll tick after the first-load page's 0.5-s transition:
// at least 700 ms of every start are these waits.
constexpr double kStagedWaitsMs = 700;

// Runs cardrpg headless on `dataDir` until it prints the title page's
// address; the milliseconds from the start of the process, or -1.
double timeToTitle(const fs::path& cardrpg, const fs::path& dataDir) {
  std::string cmd = "'" + cardrpg.string() + "' --headless --data-dir '" + dataDir.string() + "' 2>/dev/null";
  auto start = std::chrono::steady_clock::now();
  FILE* out = popen(cmd.c_str(), "r");
  if (!out) return -1;
  char line[512];
  double ms = -1;
  while (std::fgets(line, sizeof line, out)) {
    if (std::string(line) == "up 1\n") {
      ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      break;
    }
  }
  while (std::fgets(line, sizeof line, out)) {
  }
  pclose(out);
  return ms;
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
  std::vector<double> colds, warms;
  for (int i = 0; i < runs; ++i) {
    fs::path dir = base / std::to_string(i);
    double c = timeToTitle(cardrpg, dir);
    double w = timeToTitle(cardrpg, dir);
    if (c < 0 || w < 0) {
      std::fprintf(stderr, "bench_startup: cardrpg did not reach the title page\n");
      fs::remove_all(base);
      return 1;
    }
    colds.push_back(c);
    warms.push_back(w);
  }
  fs::remove_all(base);
  const Spread c = spreadOf(colds), w = spreadOf(warms);
  const double warm = w.median;
  std::printf("%d runs each, medians (least to most)\n", runs);
  std::printf("cold start to title page: %.1f ms (%.1f to %.1f)\n", c.median, c.least, c.most);
  std::printf("warm start to title page: %.1f ms (%.1f to %.1f)\n", warm, w.least, w.most);
  std::printf("warm start share of %.0f ms: %.2f %% (target under 5 %%)\n", kWarmStartThresholdMs,
              warm / kWarmStartThresholdMs * 100);
  std::printf("of which the staged start-up's fixed waits: %.0f ms (%.1f %%); the rest: %.1f ms (%.2f %%)\n",
              kStagedWaitsMs, kStagedWaitsMs / kWarmStartThresholdMs * 100, warm - kStagedWaitsMs,
              (warm - kStagedWaitsMs) / kWarmStartThresholdMs * 100);
  std::printf("target: the rest under 1 %% of %.0f ms\n", kWarmStartThresholdMs);
  return 0;
}
