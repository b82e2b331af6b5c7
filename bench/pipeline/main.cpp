// The master-data pipeline over a generated data set of about 40 MB of CSV
// over the client's collections (copies of the bundled rows, renamed through
// each class's declared columns), served enciphered from a loopback static
// content endpoint.
//
// Prints, from one run:
//   cold start   (fetch, decipher, parse, build, sort, save) and the time to
//                decipher and split the same replies into lines and cells;
//   warm start   (read every cache file, index, link; the median of five)
//                and the time to read the same cache files' bytes from disk;
//   their ratios, and the peak memory of a warm start, taken in a process of
//   its own started on the same data folder (as a warm start of the client
//   is), so that no memory the cold start left to the allocator is counted
//   as free.
//
// Usage: bench_pipeline [megabytes=40]
//        (bench_pipeline --warm-peak FOLDER URL is the process of its own)
#include <httplib.h>
#include <malloc.h>

#include <chrono>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "connector/Utils.h"
#include "models/ModelManager.h"
#include "models/io/BundledFiles.h"
#include "models/io/Crypt.h"
#include "models/io/LocalStore.h"
#include "models/io/RESTClientDummy.h"
#include "models/io/RESTClientRails.h"
#include "models/statics/Update.h"
#include "platform/core/Clock.h"
#include "platform/core/EventLoop.h"
#include "platform/core/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/store/DataDirectory.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// The folder of the bundled UTF-8 collections, where the local data source reads them.
fs::path bundledTexts() {
  return qwd::BundledFiles::installDir() / qwd::RESTClientDummy::basePath / qwd::RESTClientDummy::UTF8_FOLDER;
}

// The bundled sample data set, copied until it reaches the size asked for.
// Copy k renames every key with the suffix "_k", in the key column and in
// the reference columns the classes declare, so every copy is a world of its
// own whose references resolve inside it (other cells keep naming copy 0,
// which exists). Resource rows name a chapter not yet reached, so the
// resource stages fetch no file.
class DataSet {
 public:
  explicit DataSet(const qwd::ModelManager::CollectionList& list) {
    for (const auto* c : list) {
      std::string name(c->collectionName());
      auto text = qwd::BundledFiles::read(bundledTexts() / (name + ".csv"));
      if (!text) continue;
      std::vector<std::string> lines;
      for (auto line : qwd::Utils::splitLines(*text))
        if (!line.empty()) lines.emplace_back(line);
      auto rows = qwd::Utils::csv2RawObjsWithRegExp(lines);
      templates_[name] = {c, rows, text->size()};
      for (const auto& r : rows)
        if (const auto& id = r.get("staticID"); id.isText()) keys_.insert(id.asText());
    }
  }

  size_t bytesPerCopy() const {
    size_t n = 0;
    for (const auto& [name, t] : templates_) n += t.bytes;
    return n;
  }

  // The CSV of a collection: its header and `copies` copies of its rows
  // (one for the constants).
  std::string csv(std::string_view collection, size_t copies) const {
    auto it = templates_.find(std::string(collection));
    if (it == templates_.end()) return {};
    const Template& t = it->second;
    auto cols = t.cls->columns();
    if (collection == "config") copies = 1;
    std::string text;
    text.reserve(t.bytes * copies + 4096);
    for (size_t k = 0; k < cols.size(); ++k) text.append(k ? "," : "").append(cols[k].name);
    text += '\n';
    for (size_t copy = 0; copy < copies; ++copy) {
      std::string suffix;
      if (copy) suffix.append("_").append(std::to_string(copy));
      for (const auto& row : t.rows) {
        for (size_t k = 0; k < cols.size(); ++k) {
          if (k) text += ',';
          const auto& v = row.get(cols[k].name);
          cell(text, cols[k], v.isText() ? v.asText() : std::string(), suffix, t.cls->kind());
        }
        text += '\n';
      }
    }
    return text;
  }

 private:
  struct Template {
    const qwd::ModelClass* cls;
    std::vector<qwd::Utils::RawRow> rows;
    size_t bytes;
  };

  std::string renamed(const std::string& key, const std::string& suffix) const {
    return keys_.count(key) ? key + suffix : key;
  }

  void cell(std::string& out, const qwd::ModelClass::Column& c, const std::string& value, const std::string& suffix,
            qwd::ModelClass::Kind kind) const {
    using qwd::Convention;
    if (c.name == "chapter" && kind == qwd::ModelClass::Kind::Resource) {
      out += "99";
      return;
    }
    std::string v = value;
    if (c.name == "staticID" && !v.empty()) v += suffix;
    else if (c.convention == Convention::Reference || c.convention == Convention::Slot) v = renamed(v, suffix);
    else if (c.convention == Convention::ReferenceList) {
      auto keys = qwd::Utils::parseCommaSeparatedStringWithBrackets(platform::Value(v));
      if (!keys.empty()) {
        v = "[";
        for (size_t i = 0; i < keys.size(); ++i) v.append(i ? ", " : "").append(renamed(keys[i], suffix));
        v += "]";
      }
    }
    if (v.find_first_of(",\"") != std::string::npos) out.append("\"").append(v).append("\"");
    else out += v;
  }

  std::map<std::string, Template> templates_;
  std::set<std::string> keys_;
};

// A "Vm...:" line of the process status in kB ("VmHWM:": the peak resident size).
size_t statusKb(std::string_view field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind(field, 0) == 0) return std::stoul(line.substr(field.size()));
  return 0;
}
size_t peakKb() { return statusKb("VmHWM:"); }
size_t rssKb() { return statusKb("VmRSS:"); }
void resetPeak() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

constexpr const char* kKey = "bench-key-16byte";

// Runs the pipeline on `loop` to its end; exits the program when it fails.
void runPipeline(platform::EventLoop& loop, const char* what) {
  auto p = qwd::ModelManager::init();
  if (!loop.runUntil([&] { return !p.isPending(); }, 600000) || p.isRejected()) {
    std::fprintf(stderr, "%s run failed: %s\n", what, p.isRejected() ? p.error().what() : "timeout");
    std::exit(1);
  }
}

// The client's own transport to the static content endpoint at `base`.
void useServer(const std::string& base) {
  qwd::ModelManager::dataSource = "server";
  qwd::RESTClientRails::endpointStatic = base;
  qwd::ModelManager::setResourceFetcher([](std::string_view) {
    return platform::Promise<std::vector<uint8_t>>::rejected(platform::Error("no resource fetch expected"));
  });
}

// The process of its own: one warm start on the data folder `root` against
// the endpoint `base`; prints the resident size before it and its peak, in kB.
int warmPeak(const fs::path& root, const std::string& base) {
  platform::setLogSink([](std::string_view) {});
  platform::DataDirectory::setRoot(root);
  qwd::Crypt::setKey(kKey);
  platform::RealClock clock;
  platform::EventLoop loop(clock);
  platform::EventLoop::Scope scope(loop);
  platform::HttpClient http(loop);
  platform::HttpClient::Scope httpScope(http);
  useServer(base);
  resetPeak();
  const size_t before = rssKb();
  runPipeline(loop, "warm");
  std::printf("%zu %zu\n", before, peakKb());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string_view(argv[1]) == "--warm-peak") return warmPeak(argv[2], argv[3]);
  const size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 40;
  const size_t total = megabytes * 1024 * 1024;
  platform::setLogSink([](std::string_view) {});  // the column checks and load lines stay quiet

  const fs::path root = fs::temp_directory_path() / ("bench_pipeline_" + std::to_string(::getpid()));
  platform::DataDirectory::setRoot(root);
  qwd::Crypt::setKey(kKey);

  // The data set: copies of the bundled data up to the size asked for.
  const auto& list = qwd::ModelManager::collectionList();
  const DataSet set(list);
  if (set.bytesPerCopy() == 0) {
    std::fprintf(stderr, "no bundled data in %s\n", bundledTexts().c_str());
    return 1;
  }
  const size_t copies = std::max<size_t>(1, total / std::max<size_t>(set.bytesPerCopy(), 1));
  std::map<std::string, std::string> plain, wire;
  size_t csvBytes = 0;
  std::string updates = "staticID,updatedStr\n";
  for (const auto* c : list) {
    std::string name(c->collectionName());
    plain[name] = set.csv(name, copies);
    csvBytes += plain[name].size();
    updates += name + ",2014-07-01 12:00:00\n";
  }
  plain["updates"] = updates;
  for (const auto& [name, text] : plain) wire[name] = qwd::Crypt::encryptSimple(text);

  httplib::Server server;
  server.Get(R"(/collections/(.+)\.csvc)", [&](const httplib::Request& req, httplib::Response& res) {
    auto it = wire.find(req.matches[1].str());
    if (it == wire.end()) res.status = 404;
    else res.set_content(it->second, "text/plain");
  });
  int port = server.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  const std::string base = "http://127.0.0.1:" + std::to_string(port) + "/collections/";

  platform::RealClock clock;
  platform::EventLoop loop(clock);
  platform::EventLoop::Scope scope(loop);
  platform::HttpClient http(loop);
  platform::HttpClient::Scope httpScope(http);

  useServer(base);

  // Cold start.
  qwd::ModelManager::clearAll();
  auto t0 = Clock::now();
  runPipeline(loop, "cold");
  const double coldMs = msSince(t0);

  // The same replies deciphered and cut into lines and cells.
  t0 = Clock::now();
  size_t cells = 0;
  for (const auto& [name, cipher] : wire) {
    std::string text = qwd::Crypt::decryptSimple(cipher);
    auto rows = qwd::Utils::csv2RawObjsWithRegExp(qwd::Utils::splitLines(text));
    for (const auto& r : rows) cells += r.size();
  }
  const double splitMs = msSince(t0);

  // The peak memory of a warm start, in a process of its own.
  size_t rssBefore = 0, warmPeakKb = 0;
  {
    const std::string cmd = "'" + fs::read_symlink("/proc/self/exe").string() + "' --warm-peak '" + root.string() +
                            "' '" + base + "'";
    FILE* child = popen(cmd.c_str(), "r");
    if (!child || std::fscanf(child, "%zu %zu", &rssBefore, &warmPeakKb) != 2 || pclose(child) != 0) {
      std::fprintf(stderr, "the warm start of its own failed\n");
      return 1;
    }
  }

  // Warm start, each time from a clean slate of memory: the median time of five.
  std::vector<double> warms;
  for (int k = 0; k < 5; ++k) {
    qwd::ModelManager::clearAll();
    qwd::Update::clear();
    malloc_trim(0);
    t0 = Clock::now();
    runPipeline(loop, "warm");
    warms.push_back(msSince(t0));
  }
  std::sort(warms.begin(), warms.end());
  const double warmMs = warms[2];

  // Only the cache part of the warm start (read, index, link), and the
  // bytes of the same cache files read from disk: the median of five.
  std::vector<double> loads, raws;
  size_t cacheBytes = 0;
  for (int k = 0; k < 5; ++k) {
    qwd::ModelManager::clearAll();
    malloc_trim(0);
    t0 = Clock::now();
    qwd::ModelManager::load();
    for (const auto* c : list) c->makeDic();
    qwd::ModelManager::link(list);
    loads.push_back(msSince(t0));

    t0 = Clock::now();
    cacheBytes = 0;
    for (const auto* c : list) {
      auto bytes = qwd::LocalStore::loadBytes("mdl_" + std::string(c->collectionName()));
      cacheBytes += bytes.size();
    }
    raws.push_back(msSince(t0));
  }
  std::sort(loads.begin(), loads.end());
  std::sort(raws.begin(), raws.end());
  const double loadMs = loads[2];
  const double rawMs = raws[2];

  size_t rows = 0;
  for (const auto* c : list) rows += c->size();
  std::printf("collections            %zu (%zu rows, %zu cells)\n", list.size(), rows, cells);
  std::printf("CSV size               %.1f MB\n", csvBytes / 1048576.0);
  std::printf("cache files            %.1f MB\n", cacheBytes / 1048576.0);
  std::printf("cold start             %9.1f ms\n", coldMs);
  std::printf("decipher + split       %9.1f ms   cold ratio %.2f (target <= 3)\n", splitMs, coldMs / splitMs);
  std::printf("warm start             %9.1f ms (median)   (read, index, link alone: median %.1f ms)\n", warmMs, loadMs);
  std::printf("raw read of cache      %9.1f ms (median)   warm ratio %.2f, cache part %.2f (target <= 1.5)\n", rawMs, warmMs / rawMs,
              loadMs / rawMs);
  std::printf("warm start peak memory %9.1f MB above %.1f MB before (%.2f x the CSV, target <= 2)\n",
              (warmPeakKb - rssBefore) / 1024.0, rssBefore / 1024.0, (warmPeakKb - rssBefore) * 1024.0 / csvBytes);

  server.stop();
  serving.join();
  std::error_code ec;
  fs::remove_all(root, ec);
  return 0;
}
