// Latency of LocalKVS save and load for small values, on a store in a
// temporary data directory: median and 99th percentile of single calls.
//
// Usage: bench_kvs [calls=200000]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "models/io/LocalKVS.h"
#include "platform/store/DataDirectory.h"

namespace {

struct Stats {
  double median, p99;
};

Stats stats(std::vector<double>& ns) {
  std::sort(ns.begin(), ns.end());
  return {ns[ns.size() / 2], ns[ns.size() * 99 / 100]};
}

template <class F>
double nanoseconds(F f) {
  auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count();
}

}  // namespace

int main(int argc, char** argv) {
  size_t calls = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 200000;
  std::string dirName = (std::filesystem::temp_directory_path() / "bench-kvs-XXXXXX").string();
  if (!mkdtemp(dirName.data())) return 1;
  std::filesystem::path dir = dirName;
  platform::DataDirectory::setRoot(dir);

  // The keys and value shapes the client keeps: numbers, flags, dates, texts,
  // a small record and the sort choices.
  const std::vector<std::pair<std::string, platform::Value>> entries = {
      {"currentChapter", 3},
      {"enabled_se", true},
      {"enabled_bgm", false},
      {"lastTimeOfFilling", platform::Date{1767225600123}},
      {"lastTimeOfUpdating", platform::Date{1767139200000}},
      {"_sortConfig-monster_list", "rarity"},
      {"_sortConfig-item_list", "name"},
      {"citySoldierNumOfDay", platform::Value(platform::Record{{"0", 2}, {"3", 1}, {"6", 4}})},
  };
  qwd::LocalKVS::init();
  std::vector<double> save, load, committed;
  save.reserve(calls);
  load.reserve(calls);
  for (size_t i = 0; i < calls; ++i) {
    const auto& entry = entries[i % entries.size()];
    const auto& key = entry.first;
    const auto& value = entry.second;
    save.push_back(nanoseconds([&] { qwd::LocalKVS::save(key, value); }));
    load.push_back(nanoseconds([&] { (void)qwd::LocalKVS::load(key); }));
  }
  // Credentials are written to the disk as they are saved: a different cost.
  for (int i = 0; i < 200; ++i)
    committed.push_back(nanoseconds([&] { qwd::LocalKVS::save("username", std::to_string(i)); }));
  double flush = nanoseconds([] { qwd::LocalKVS::close(); });

  auto s = stats(save), l = stats(load), c = stats(committed);
  std::printf("%zu calls each, small values, %zu keys\n", calls, entries.size());
  std::printf("save:  median %8.0f ns   p99 %8.0f ns\n", s.median, s.p99);
  std::printf("load:  median %8.0f ns   p99 %8.0f ns\n", l.median, l.p99);
  std::printf("save of a credential (written out at once, 200 calls): median %.0f us  p99 %.0f us\n",
              c.median / 1e3, c.p99 / 1e3);
  std::printf("closing write-out: %.0f us\n", flush / 1e3);
  std::filesystem::remove_all(dir);
  return 0;
}
