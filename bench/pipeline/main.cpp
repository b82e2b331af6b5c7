// The master-data pipeline over a generated data set of about 40 MB of CSV
// spread over the client's collections (rows made from each class's declared
// columns), served enciphered from a loopback static content endpoint.
//
// Prints, from one run:
//   cold start   (fetch, decipher, parse, build, sort, save) and the time to
//                decipher and split the same replies into lines and cells;
//   warm start   (read every cache file, index, link) and the time to read
//                the same cache files' bytes from disk;
//   their ratios, and the peak memory of the warm start.
//
// Usage: bench_pipeline [megabytes=40]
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
#include <string>
#include <thread>
#include <vector>

#include "connector/Utils.h"
#include "models/ModelManager.h"
#include "models/io/Crypt.h"
#include "models/io/LocalStore.h"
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

// One cell of row `i` for a column of the given kind and convention.
void cell(std::string& out, const qwd::ModelClass::Column& c, size_t i, size_t salt) {
  using qwd::Convention;
  using qwd::FieldKind;
  if (c.name == "staticID") {
    out.append("id_").append(std::to_string(i));
    return;
  }
  if (c.name == "chapter") {  // keeps resource rows past the chapter reached: no file fetches
    out += "99";
    return;
  }
  switch (c.convention) {
    case Convention::Reference: out.append("id_").append(std::to_string((i * 7 + salt) % (i + 1))); return;
    case Convention::ReferenceList:
      out.append("\"[id_").append(std::to_string(i / 2)).append(", id_").append(std::to_string(i / 3)).append("]\"");
      return;
    case Convention::NumberList: out.append("\"").append(std::to_string(i % 640)).append(",").append(std::to_string(i % 960)).append("\""); return;
    case Convention::DateTime: out += "2014-07-01 12:00:00"; return;
    case Convention::TrueText: out += (i % 2) ? "true" : "FALSE"; return;
    case Convention::Flag: out += (i % 3) ? "1" : "0"; return;
    case Convention::Index1: out += std::to_string(i % 6 + 1); return;
    default: break;
  }
  if (c.kind == FieldKind::Number) out += std::to_string((i * 31 + salt) % 100000);
  else out.append("名前の").append(std::to_string(i % 1000)).append("番");
}

// A collection of about `bytes` of CSV made from the class's columns.
std::string generate(const qwd::ModelClass& cls, size_t bytes, size_t maxRows) {
  auto cols = cls.columns();
  std::string text;
  text.reserve(bytes + 4096);
  for (size_t k = 0; k < cols.size(); ++k) text.append(k ? "," : "").append(cols[k].name);
  text += '\n';
  for (size_t i = 0; i < maxRows && text.size() < bytes; ++i) {
    for (size_t k = 0; k < cols.size(); ++k) {
      if (k) text += ',';
      cell(text, cols[k], i, k);
    }
    text += '\n';
  }
  return text;
}

size_t peakKb() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stoul(line.substr(6));
  return 0;
}
size_t rssKb() {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stoul(line.substr(6));
  return 0;
}
void resetPeak() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

}  // namespace

int main(int argc, char** argv) {
  const size_t megabytes = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 40;
  const size_t total = megabytes * 1024 * 1024;
  platform::setLogSink([](std::string_view) {});  // the column checks and load lines stay quiet

  const fs::path root = fs::temp_directory_path() / ("bench_pipeline_" + std::to_string(::getpid()));
  platform::DataDirectory::setRoot(root);
  qwd::Crypt::setKey("bench-key-16byte");

  // The data set: one row for the constants, the rest spread evenly.
  const auto& list = qwd::ModelManager::collectionList();
  std::map<std::string, std::string> plain, wire;
  size_t many = 0;
  for (const auto* c : list)
    if (c->collectionName() != "config") ++many;
  size_t csvBytes = 0;
  std::string updates = "staticID,updatedStr\n";
  for (const auto* c : list) {
    std::string name(c->collectionName());
    bool single = name == "config";
    plain[name] = generate(*c, single ? 0 : total / std::max<size_t>(many, 1), single ? 1 : SIZE_MAX);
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

  auto split = [](const std::string& text) {
    std::vector<std::string_view> lines;
    size_t at = 0;
    while (at <= text.size()) {
      size_t nl = text.find('\n', at);
      if (nl == std::string::npos) nl = text.size();
      lines.emplace_back(text.data() + at, nl - at);
      at = nl + 1;
    }
    return lines;
  };
  // The client's own transport to the static content endpoint.
  qwd::ModelManager::dataSource = "server";
  qwd::RESTClientRails::endpointStatic = base;
  qwd::ModelManager::setResourceFetcher([](std::string_view) {
    return platform::Promise<std::vector<uint8_t>>::rejected(platform::Error("no resource fetch expected"));
  });

  auto runPipeline = [&](const char* what) {
    auto p = qwd::ModelManager::init();
    if (!loop.runUntil([&] { return !p.isPending(); }, 600000) || p.isRejected()) {
      std::fprintf(stderr, "%s run failed: %s\n", what, p.isRejected() ? p.error().what() : "timeout");
      std::exit(1);
    }
  };

  // Cold start.
  qwd::ModelManager::clearAll();
  auto t0 = Clock::now();
  runPipeline("cold");
  const double coldMs = msSince(t0);

  // The same replies deciphered and cut into lines and cells.
  t0 = Clock::now();
  size_t cells = 0;
  for (const auto& [name, cipher] : wire) {
    std::string text = qwd::Crypt::decryptSimple(cipher);
    auto rows = qwd::Utils::csv2RawObjsWithRegExp(split(text));
    for (const auto& r : rows) cells += r.size();
  }
  const double splitMs = msSince(t0);

  // Warm start, from a clean slate of memory.
  qwd::ModelManager::clearAll();
  qwd::Update::clear();
  malloc_trim(0);
  resetPeak();
  const size_t rssBefore = rssKb();
  t0 = Clock::now();
  runPipeline("warm");
  const double warmMs = msSince(t0);
  const size_t warmPeak = peakKb();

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
    for (const auto* c : list) c->link();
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
  std::printf("decipher + split       %9.1f ms   cold ratio %.2f (target 8)\n", splitMs, coldMs / splitMs);
  std::printf("warm start             %9.1f ms   (read, index, link alone: median %.1f ms)\n", warmMs, loadMs);
  std::printf("raw read of cache      %9.1f ms (median)   warm ratio %.2f, cache part %.2f (target 3)\n", rawMs, warmMs / rawMs,
              loadMs / rawMs);
  std::printf("warm start peak memory %9.1f MB above %.1f MB before (%.2f x the CSV, target 3)\n",
              (warmPeak - rssBefore) / 1024.0, rssBefore / 1024.0, (warmPeak - rssBefore) * 1024.0 / csvBytes);

  server.stop();
  serving.join();
  std::error_code ec;
  fs::remove_all(root, ec);
  return 0;
}
