/*
 * Serves a small set of master data from memory over loopback and runs the client's loading
 * pipeline against it. The server object answers collection requests with enciphered CSV and
 * resource requests with raw bytes, and it remembers how far its request logs have been read. The
 * fixture points the static settings of the pipeline at these servers, seeds the data and undoes
 * the settings afterwards. A test usually changes the served data, calls run, and then looks at
 * the requests, the progress or a snapshot of the rows.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "ModelFixtures.h"
#include "connector/Utils.h"
#include "models/ModelManager.h"
#include "models/io/Crypt.h"
#include "models/io/LocalKVS.h"
#include "models/io/RESTClientRails.h"
#include "models/io/RemoteStore.h"
#include "models/io/RemoteStoreImpl.h"
#include "models/statics/Animation.h"
#include "models/statics/Config.h"
#include "models/statics/Image.h"
#include "models/statics/Update.h"
#include "platform/display/BitmapData.h"
#include "platform/media/PngWriter.h"
#include "platform/net/HttpClient.h"
#include "platform/store/DataDirectory.h"
#include "support/LoopbackServer.h"
#include "support/NetFixture.h"
#include "support/TempDir.h"

namespace testmodels {

// SetUp gives this to qwd::Crypt. The servers encipher through the same class in the same process,
// so both ends work with one key.
constexpr const char* kWireKey = "k3y-for-loopback";

// A small picture file (PNG), one colour per `shade`: the resource step
// keeps only bodies that decode as pictures.
inline std::string pictureFile(int shade) {
  // The shade lands in the lowest colour byte under full alpha: shade 1 gives 0xFF000028 and shade
  // 3 gives 0xFF000078. Up to shade 6 (240) the product stays within that byte.
  platform::BitmapData b(2, 2, true, 0xFF000000u | static_cast<uint32_t>(shade * 40));
  auto png = platform::PngWriter::encode(b);
  return std::string(png.begin(), png.end());
}

// The count is both the length of "main" and the place of its "end" label, so 12 gives 12 frames
// with "end" at 12. The "shadow" child spans 1 to 2 whatever the count.
inline std::string animationFile(int frames) {
  return R"({"format":"cardrpg-animation","version":1,"root":{"name":"root","kind":"movie","children":[)"
         R"({"name":"main","kind":"movie","frames":)" +
         std::to_string(frames) +
         R"(,"labels":{"start":1,"end":)" + std::to_string(frames) +
         R"(},"look":{"color":"#FF0000","caption":"boss"},"children":[{"name":"shadow","kind":"shape","from":1,"to":2}]}]}})";
}

// The static content endpoint and the resource endpoint on loopback, serving
// a master-data set held in memory: enciphered CSV texts under
// "collections/<name>.csvc" and plain bytes under "resources/images/..." and
// "resources/swfs/...". Faults can be switched on per collection or file.
class MasterDataServers {
 public:
  // Both handlers capture this object and run while tests may be changing the data, so each takes
  // the mutex before it looks anything up.
  MasterDataServers() {
    statics.onRequest([this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      // Strips prefix and ending to get the collection's name: "/collections/config.csvc" becomes
      // "config". The path must start with that prefix.
      std::string name = req.path.substr(std::string("/collections/").size());
      name = name.substr(0, name.size() - std::string(".csvc").size());
      // Checked before the lookup, so a garbled name gets a successful answer with an
      // undecipherable body even if no text was ever put for it.
      if (garbled.count(name)) {
        res.set_content("this is not cipher text", "text/plain");
        return;
      }
      auto it = csv.find(name);
      if (it == csv.end()) {
        res.status = 404;
        return;
      }
      // Enciphering happens per request; the stored text stays plain, so a later put simply
      // replaces it.
      res.set_content(qwd::Crypt::encryptSimple(it->second), "text/plain");
    });
    resources.onRequest([this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      std::string path = req.path.substr(std::string("/resources/").size());
      auto it = files.find(path);
      if (it == files.end()) {
        res.status = 404;
        return;
      }
      res.set_content(it->second, "application/octet-stream");
    });
  }

  // Sets a collection's CSV text and its update time (date-time text).
  void put(const std::string& name, const std::string& text, const std::string& updated) {
    std::lock_guard lock(mutex_);
    csv[name] = text;
    times[name] = updated;
    // The "updates" collection is rebuilt from all known times on each put, so it never lags
    // behind the data. After the first put it holds the header and one line such as
    // "config,2014-07-01 12:00:00".
    std::string list = "staticID,updatedStr\n";
    for (const auto& [n, t] : times) list += n + "," + t + "\n";
    csv["updates"] = list;
  }
  // The path is relative to "resources/", for example "images/pic1.png". Unlike put, this leaves
  // the "updates" list alone.
  void putFile(const std::string& path, const std::string& bytes) {
    std::lock_guard lock(mutex_);
    files[path] = bytes;
  }
  void garble(const std::string& name, bool on) {
    std::lock_guard lock(mutex_);
    if (on) garbled.insert(name);
    else garbled.erase(name);
  }

  // The collections (or files) asked for since the last call.
  std::vector<std::string> takeCollectionRequests() { return take(statics, "/collections/", collectionsSeen_); }
  std::vector<std::string> takeFileRequests() { return take(resources, "/resources/", filesSeen_); }

  testsupport::LoopbackServer statics;
  testsupport::LoopbackServer resources;

 private:
  // The server's log keeps growing, so the caller's counter marks what was already handed out.
  // With 3 seen and 5 logged, the last two are returned and the counter becomes 5.
  static std::vector<std::string> take(testsupport::LoopbackServer& s, const std::string& prefix, size_t& seen) {
    auto all = s.requests();
    std::vector<std::string> out;
    for (size_t i = seen; i < all.size(); ++i) {
      std::string p = all[i].path.substr(prefix.size());
      // Collection names lose their ending ("config.csvc" becomes "config"), while file paths such
      // as "images/pic1.png" stay whole.
      if (p.size() > 5 && p.ends_with(".csvc")) p.resize(p.size() - 5);
      out.push_back(p);
    }
    seen = all.size();
    return out;
  }

  // Guards the texts, times, files and garbled names, which the handlers read and the tests
  // change.
  std::mutex mutex_;
  std::map<std::string, std::string> csv;
  std::map<std::string, std::string> times;
  std::map<std::string, std::string> files;
  std::set<std::string> garbled;
  size_t collectionsSeen_ = 0;
  size_t filesSeen_ = 0;
};

// Runs the pipeline over Config, Image, Animation and the test classes,
// fetching through the client's transport from MasterDataServers.
class PipelineFixture : public testsupport::NetFixture {
 protected:
  void SetUp() override {
    platform::DataDirectory::setRoot(dir.path());
    qwd::Crypt::setKey(kWireKey);
    qwd::ModelManager::setCollectionList({&qwd::modelClass<qwd::Config>(), &qwd::modelClass<qwd::Image>(),
                                          &qwd::modelClass<qwd::Animation>(), &qwd::modelClass<Target>(),
                                          &qwd::modelClass<TargetRel>(), &qwd::modelClass<Sample>()});
    qwd::ModelManager::clearAll();
    // A static setting that an earlier test may have switched on, so each test starts by switching
    // it off.
    qwd::ModelManager::forceUpdate = false;
    useSources(servers.statics.url("collections/"), servers.resources.url("resources/"));
    // The listener captures the fixture, so TearDown has to remove it before the fixture is
    // destroyed.
    qwd::ModelManager::setProgressListener([this](double v, const std::string& text) { progress.emplace_back(v, text); });
    seed();
  }
  void TearDown() override {
    qwd::ModelManager::setProgressListener(nullptr);
    qwd::RESTClientRails::endpointStatic.clear();
    qwd::RemoteStoreImpl::baseUrl.clear();
    qwd::ModelManager::clearAll();
    qwd::ModelManager::setCollectionList({});
    // The local store is closed while the data root is still set; the temporary directory itself
    // is a member and goes only after TearDown.
    qwd::LocalKVS::close();
    qwd::Crypt::clearKey();
    platform::DataDirectory::setRoot("");
  }

  // The client's own transport: the static content endpoint through
  // RESTClientRails, the resource endpoint through the resource store.
  void useSources(const std::string& staticBase, const std::string& resourceBase) {
    qwd::ModelManager::dataSource = "server";
    qwd::RemoteStore::imageSource = "server";
    qwd::RESTClientRails::endpointStatic = staticBase;
    qwd::RemoteStoreImpl::baseUrl = resourceBase;
    // Null fetchers remove any that a test installed, so that requests really reach the two
    // addresses above.
    qwd::ModelManager::setCollectionFetcher(nullptr);
    qwd::ModelManager::setResourceFetcher(nullptr);
  }

  // Takes its columns from the schema, so new needed fields are filled without a change here. The
  // given value goes into the first column and 7 into the others: with three columns, "30" gives
  // "30,7,7". The value must not be empty, since an empty row is how the loop recognises the first
  // column.
  static std::string configCsv(const std::string& trapFindFirst) {
    std::string header, row;
    for (const auto& f : qwd::Config::schema().argumentsNeeded()) {
      header += (header.empty() ? "" : ",") + f;
      row += row.empty() ? trapFindFirst : ",7";
    }
    return header + "\n" + row + "\n";
  }

  // Each image and animation row has its file put under the matching name, images in "images/" and
  // animations in "swfs/".
  void seed() {
    servers.put("config", configCsv("30"), "2014-07-01 12:00:00");
    servers.put("images",
                "staticID,name,chapter,updatedStr\n"
                "pic1.png,first,1,2014-01-01 00:00:00\n"
                "pic3.png,third,3,2014-01-01 00:00:00\n",
                "2014-07-01 12:00:00");
    servers.put("animations", "staticID,name,chapter,updatedStr\nboss.anim,boss,1,2014-01-01 00:00:00\n",
                "2014-07-01 12:00:00");
    servers.put("t_targets", "staticID,label\nt1,one\nt2,two\n", "2014-07-01 12:00:00");
    servers.put("t_targetrels", "targetSID,boost\nt1,1.5\nt2,2.5\n", "2014-07-01 12:00:00");
    servers.put("t_samples", samplesCsv("1,2"), "2014-07-01 12:00:00");
    servers.putFile("images/pic1.png", pictureFile(1));
    servers.putFile("images/pic3.png", pictureFile(3));
    servers.putFile("swfs/boss.anim", animationFile(12));
  }
  // The points are quoted so that "1,2" stays one field. The rows differ on purpose in form: "s2"
  // has a bracketed list of targets and a start time, "s1" a single bare target and empty start
  // and points. "s2" also comes first, so file order and key order differ.
  static std::string samplesCsv(const std::string& points) {
    return "staticID,count,activeBool,position,isOpen,startStr,targetSID,targetSIDsStr,pointsStr\n"
           "s2,9,1,1,true,2014-07-01 12:00:00,t1,\"[t1,t2]\",\"" +
           points +
           "\"\n"
           "s1,3,0,2,false,,t2,t2,\n";
  }

  // Runs the pipeline to its end (real I/O, manual clock still).
  platform::Promise<qwd::ModelManager::CollectionList> run(bool skipCache = false) {
    // Progress is emptied first, so afterwards it holds this run's reports only.
    progress.clear();
    auto p = qwd::ModelManager::init(skipCache);
    EXPECT_TRUE(pump(p, 10000)) << "the pipeline settles";
    return p;
  }
  // A new process: every class forgets its rows.
  void restart() { qwd::ModelManager::clearAll(); }

  // Every row of every class of the list as JSON, for comparing runs.
  static std::string snapshot() {
    std::string out;
    // Rows are written in the order the class holds them, so two snapshots differ when the order
    // changes as well as when a value does.
    auto dumpRows = [&out](const auto& rows, auto toRecord) {
      for (const auto& r : rows) out += platform::Value(toRecord(*r)).toJson() + "\n";
    };
    dumpRows(qwd::Config::instances(), &qwd::Config::toRecord);
    dumpRows(qwd::Image::instances(), &qwd::Image::toRecord);
    dumpRows(qwd::Animation::instances(), &qwd::Animation::toRecord);
    dumpRows(Target::instances(), &Target::toRecord);
    dumpRows(TargetRel::instances(), &TargetRel::toRecord);
    dumpRows(Sample::instances(), &Sample::toRecord);
    return out;
  }

  testsupport::TempDir dir;
  MasterDataServers servers;
  // Each report's value and text, in the order they arrived.
  std::vector<std::pair<double, std::string>> progress;
};

}  // namespace testmodels
