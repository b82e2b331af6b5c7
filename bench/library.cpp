// Loading the symbol library the client loads at start (assets/library):
// the manifests read on one thread, file by file; the whole load of the
// folder from the manifests, as a first start makes it; and the load that
// takes the symbols from the checked copy the first load wrote, as a later
// start makes it. Prints medians in milliseconds (with the least and the
// most).
//
// Usage: bench_library [runs=31]   (the assets of the build, or $CARDRPG_ASSETS)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "models/io/BundledFiles.h"
#include "platform/display/Library.h"
#include "platform/display/ManifestReader.h"

namespace fs = std::filesystem;

namespace {

struct Spread {
  double median, least, most;
};

Spread spreadOf(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  return {ms[ms.size() / 2], ms.front(), ms.back()};
}

template <class F>
double timeMs(F&& f) {
  auto t0 = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

std::vector<std::pair<std::string, std::string>> manifests(const fs::path& dir) {
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().extension() == ".json") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  std::vector<std::pair<std::string, std::string>> texts;
  for (const auto& f : files) {
    std::ifstream in(f, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    texts.emplace_back(f.filename().string(), ss.str());
  }
  return texts;
}

void print(const char* what, const std::vector<double>& ms) {
  const Spread s = spreadOf(ms);
  std::printf("%s: %.2f ms (%.2f to %.2f)\n", what, s.median, s.least, s.most);
}

}  // namespace

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 31;
  const fs::path dir = qwd::BundledFiles::installDir() / "library";
  const auto texts = manifests(dir);
  size_t bytes = 0, symbols = 0;
  for (const auto& [name, text] : texts) bytes += text.size();

  const fs::path scratch = fs::temp_directory_path() / ("bench_library_" + std::to_string(::getpid()));
  const fs::path copy = scratch / "library.copy";
  {
    platform::Library first;
    first.loadDirectory(dir, copy);
  }
  std::vector<double> read, load, fromCopy;
  for (int i = 0; i < runs; ++i) {
    read.push_back(timeMs([&] {
      symbols = 0;
      for (const auto& [name, text] : texts) symbols += platform::ManifestReader::read(name, text).entries.size();
    }));
    load.push_back(timeMs([&] {
      platform::Library library;
      library.loadDirectory(dir);
    }));
    fromCopy.push_back(timeMs([&] {
      platform::Library library;
      library.loadDirectory(dir, copy);
    }));
  }
  const auto copyBytes = fs::file_size(copy);
  fs::remove_all(scratch);
  std::printf("%zu manifests, %zu bytes, %zu symbols; %d runs, medians (least to most)\n", texts.size(), bytes,
              symbols, runs);
  print("manifests read on one thread", read);
  print("library loaded from the manifests", load);
  std::printf("copy: %ju bytes\n", static_cast<std::uintmax_t>(copyBytes));
  print("library loaded from its copy", fromCopy);
  return 0;
}
