/*
 * Runs ClassState::resetAll against a table of class-level state, where each entry knows how to
 * change its state and how to tell whether it is at its start. The first test takes the whole
 * table through reset, change and reset again, checking after each phase. Two more tests cover
 * what the table leaves out: the closing of the saved-value store, and the image decoder's memory
 * of pictures it has reported. The last pair share a record that outlives a single test, and
 * compare their data directories and random seeds through it.
 */
#include "project/ClassState.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "connector/Utils.h"
#include "models/ErrorNotifier.h"
#include "models/ModelManager.h"
#include "models/TempStore.h"
#include "models/consts/GuidUrl.h"
#include "models/dataController.h"
#include "models/dynamics/Me.h"
#include "models/io/Crypt.h"
#include "models/io/LocalKVS.h"
#include "models/io/RESTClientDummy.h"
#include "models/io/RESTClientRails.h"
#include "models/io/RESTClientZoho.h"
#include "models/io/RemoteStore.h"
#include "models/io/RemoteStoreImpl.h"
#include "models/statics/Card.h"
#include "models/statics/Growth.h"
#include "models/statics/InitialUser.h"
#include "platform/core/Log.h"
#include "platform/core/RandomSource.h"
#include "platform/display/Library.h"
#include "platform/media/ImageDecoder.h"
#include "platform/store/DataDirectory.h"
#include "project/Configurator.h"
#include "project/Game.h"
#include "support/TempDir.h"
#include "utils/loadingController.h"
#include "view/up/initial_page.h"
#include "view/up/top_page.h"

namespace qwd {
namespace {

// A stand-in address for the instance pointers; it is never followed.
template <class T>
T* somewhere() {
  // The storage has T's size and alignment but no T is ever constructed in it, so the pointer is
  // good for null checks and comparisons only. Each T gets its own marker, and repeated calls for
  // one T return the same address.
  alignas(T) static unsigned char marker[sizeof(T)];
  return reinterpret_cast<T*>(marker);
}

// One piece of class-level state: how a run changes it and whether it is as
// at process start.
struct Piece {
  std::string name;
  // Has to leave atStart false, even after the changes of all later pieces have run, because the
  // test checks only once the whole table has been changed.
  std::function<void()> change;
  // Called three times per piece, before and after the changes, so it should only look at the
  // state and not alter it.
  std::function<bool()> atStart;
};

// Order matters here. Configurator::init copies settings into other classes, so if it ran last it
// could write the start value over a change already made. For example, it would set
// TempStore::debugMode back to false after that row had set it to true, and the row would then be
// reported as unchanged.
std::vector<Piece> pieces() {
  // The environment first: its start-up copy writes into several others.
  return {
      {"environment", [] { Configurator::init(); },
       [] {
         // envConfig throws platform::Error while no environment has been set up, so the exception
         // is the "at start" answer and a normal return means that one exists. An exception of
         // another type is not caught and fails the test.
         try {
           Configurator::envConfig();
           return false;
         } catch (const platform::Error&) {
           return true;
         }
       }},
      {"TempStore run state", [] { TempStore::mission_num = 3; TempStore::setParamsForNextPage({{"a", 1}}); },
       [] { return TempStore::mission_num == 0 && TempStore::getParamsFromPrevPage().empty(); }},
      {"TempStore.debugMode", [] { TempStore::debugMode = true; }, [] { return !TempStore::debugMode; }},
      {"Me.my", [] { Me::my = std::make_shared<Me>(); }, [] { return !Me::my; }},
      {"Me.modifier", [] { Me::modifier = [](const std::string&, const platform::Record&) {
         // A promise that never settles is enough, since the check only asks whether a function is
         // installed; the modifier is not called here.
         return platform::Promise<std::shared_ptr<Me>>::never(); }; },
       [] { return !Me::modifier; }},
      {"Game.instance", [] { Game::instance = somewhere<Game>(); }, [] { return Game::instance == nullptr; }},
      {"Game.hideException", [] { Game::hideException = false; }, [] { return Game::hideException; }},
      {"dataController.instance", [] { dataController::instance = somewhere<dataController>(); },
       [] { return dataController::instance == nullptr; }},
      {"ErrorNotifier",
       [] {
         ErrorNotifier::instance = somewhere<ErrorNotifier>();
         ErrorNotifier::urlToStore = std::string("u");
       },
       [] { return ErrorNotifier::instance == nullptr && ErrorNotifier::urlToStore.empty(); }},
      {"loadingController.instance", [] { loadingController::instance = somewhere<loadingController>(); },
       [] { return loadingController::instance == nullptr; }},
      {"ModelManager switches",
       [] {
         // The four switches share one row. One of them differing is enough to count as changed,
         // but all four must be back for the row to count as reset, so each gets a value other
         // than its start value.
         ModelManager::dataSource = "local";
         ModelManager::forceUpdate = true;
         ModelManager::syncRemote = false;
         ModelManager::currentChapter = 4;
       },
       [] {
         return ModelManager::dataSource == "server" && !ModelManager::forceUpdate && ModelManager::syncRemote &&
                ModelManager::currentChapter == 1;
       }},
      {"ModelManager collection list", [] { ModelManager::setCollectionList({&modelClass<Card>()}); },
       [] { return ModelManager::collectionList().size() > 1; }},
      {"master-data rows", [] { Card::instanciateAndReplaceWithRawObjs({platform::Record{{"staticID", "c1"}}}, {}); },
       [] { return Card::instances().empty(); }},
      {"experience tables", [] { Growth::arrayOfExpDiff["x"]["y"] = {1}; }, [] { return Growth::arrayOfExpDiff.empty(); }},
      {"REST endpoints",
       [] {
         // The .invalid ending is reserved and never resolves, so these addresses cannot reach a
         // real host.
         RESTClientRails::endpoint = "https://example.invalid/v1/";
         RESTClientRails::reqKey = "k";
         RESTClientZoho::zohoAuthToken = "t";
         RemoteStoreImpl::baseUrl = "https://example.invalid/resources/";
         RemoteStore::imageSource = "local";
       },
       [] {
         // reqKey starts out absent, which is not the same as an empty string, while the other
         // addresses and the token start empty and imageSource starts as "server".
         return RESTClientRails::endpoint.empty() && !RESTClientRails::reqKey && RESTClientZoho::zohoAuthToken.empty() &&
                RemoteStoreImpl::baseUrl.empty() && RemoteStore::imageSource == "server";
       }},
      {"network time-outs",
       [] {
         // 3000 has to differ from at least one of the three defaults, or the row would count as
         // unchanged. The check compares with the named constants, so a new default needs no edit
         // there.
         RESTClientRails::timeoutMs = 3000;
         RemoteStoreImpl::idleTimeoutMs = 3000;
         RemoteStoreImpl::timeLimitMs = 3000;
       },
       [] {
         return RESTClientRails::timeoutMs == RESTClientRails::TIMEOUT_MS &&
                RemoteStoreImpl::idleTimeoutMs == RemoteStoreImpl::TIMEOUT_MS &&
                RemoteStoreImpl::timeLimitMs == RemoteStoreImpl::TIME_LIMIT_MS;
       }},
      {"local data source", [] { RESTClientDummy::useSJIS = true; RESTClientDummy::cacheDir = "/nowhere"; },
       [] { return !RESTClientDummy::useSJIS && RESTClientDummy::cacheDir != "/nowhere"; }},
      {"wire key", [] { Crypt::setKey("0123456789abcdef"); }, [] { return !Crypt::hasKey(); }},
      {"sign-in settings",
       [] {
         top_page::username = std::string("u");
         top_page::specifyUser = true;
         InitialUser::fixedUsername = std::string("f");
       },
       [] { return top_page::username.empty() && !top_page::specifyUser && InitialUser::fixedUsername.empty(); }},
      {"displayed version and guide pages",
       [] { initial_page::appDisplayVersion = "1.0"; GuidUrl::colosseoPageUrlArray[2] = "tue"; },
       [] { return initial_page::appDisplayVersion.empty() && GuidUrl::pageFor(2).empty(); }},
      {"Utils.weekDayForDebug", [] { Utils::weekDayForDebug = 3; }, [] { return std::isnan(Utils::weekDayForDebug); }},
      {"symbol library",
       [] { platform::Library::instance().loadText("state.json", R"({"symbols": {"stateProbe": {"kind": "sprite"}}})"); },
       [] { return !platform::Library::instance().has("stateProbe"); }},
      {"random source", [] { platform::RandomSource::useSeed(9); }, [] { return !platform::RandomSource::seeded(); }},
  };
}

// EXPECT is used instead of ASSERT, so one run names every piece that fails and not just the
// first.
TEST(ClassState, ResetAllPutsEveryPieceBackToItsStart) {
  const auto all = pieces();
  // Earlier tests in the same process may have left state behind, so the first check needs a reset
  // of its own.
  ClassState::resetAll();
  for (const auto& p : all) EXPECT_TRUE(p.atStart()) << p.name << " is not at its start after a reset";
  for (const auto& p : all) p.change();
  // Without this check a change that did nothing would let the last loop pass without proving
  // anything. It is a separate loop so that a change which undoes another piece's change is
  // noticed too.
  for (const auto& p : all) EXPECT_FALSE(p.atStart()) << p.name << " did not change";
  ClassState::resetAll();
  for (const auto& p : all) EXPECT_TRUE(p.atStart()) << p.name << " survived the reset";
}

TEST(ClassState, TheStoreIsClosedAndTheDataDirectoryForgotten) {
  testsupport::TempDir dir;
  platform::DataDirectory::setRoot(dir.path());
  LocalKVS::save("enabled_se", platform::Value(false));
  ClassState::resetAll();
  EXPECT_NE(platform::DataDirectory::root(), dir.path());
  // What was saved reached the device before the store closed.
  platform::DataDirectory::setRoot(dir.path());
  // The reset closed the store, so this load has to read the value back from the directory; it is
  // not answered from what save left in memory.
  EXPECT_EQ(LocalKVS::load("enabled_se"), platform::Value(false));
  // Closes the store while its directory still exists, as dir is destroyed when the test body
  // ends.
  LocalKVS::close();
}

TEST(ClassState, APictureThatDoesNotDecodeIsReportedOnceAgainAfterAReset) {
  const std::vector<uint8_t> garbage = {1, 2, 3};
  platform::LogCapture log;
  // Adds 1 for each captured line that holds the message, so two decodes of the same bad picture
  // with one report give 1. It reads the log at each call, not when the lambda is made.
  auto reports = [&] {
    size_t n = 0;
    for (const auto& line : log.lines()) n += line.find("\"state.png\" does not decode") != std::string::npos;
    return n;
  };
  platform::ImageDecoder::decode(garbage, "state.png");
  platform::ImageDecoder::decode(garbage, "state.png");
  EXPECT_EQ(reports(), 1u);
  ClassState::resetAll();
  // A second capture, started after the reset, keeps the earlier report out of the count below.
  platform::LogCapture again;
  platform::ImageDecoder::decode(garbage, "state.png");
  // Searches for the picture's name alone, so a differently worded second line about it would also
  // break the count of 1.
  EXPECT_EQ(std::count_if(again.lines().begin(), again.lines().end(),
                          [](const std::string& l) { return l.find("\"state.png\"") != std::string::npos; }),
            1);
}

// Whatever order the two run in, each starts from a fresh state and a data
// directory of its own, and draws the same numbers.
struct FirstSeen {
  std::filesystem::path dataDir;
  uint32_t firstSeed = 0;
  // Stays false until one of the two tests has run; the one that finds it true does the comparing.
  bool recorded = false;
};
// The record must survive from one test to the next, so it is a function-local static that
// resetAll has no access to.
FirstSeen& firstSeen() {
  static FirstSeen f;
  return f;
}

// Nothing in this body resets state, so the second run passes only if a reset took place between
// the tests. When the two tests run in separate processes, each one takes the recording branch and
// nothing is compared.
void checkFreshAndLeaveTraces() {
  EXPECT_FALSE(TempStore::debugMode);
  // Checked before this body first uses the store, so a file found here would be left from
  // earlier.
  EXPECT_TRUE(std::filesystem::is_empty(platform::DataDirectory::ensureRoot()));
  EXPECT_TRUE(LocalKVS::load("leftover").isAbsent());
  const uint32_t seed = platform::RandomSource::seed();
  auto& seen = firstSeen();
  if (seen.recorded) {
    EXPECT_NE(platform::DataDirectory::root(), seen.dataDir);
    EXPECT_EQ(seed, seen.firstSeed);
  } else {
    seen = {platform::DataDirectory::root(), seed, true};
  }
  TempStore::debugMode = true;
  LocalKVS::save("leftover", platform::Value(1.0));
  // Forces the value onto the device, so a reused directory would fail the other test's checks for
  // an empty directory and an absent value.
  LocalKVS::flush();
}

TEST(EveryTest, StartsFreshWhenItRunsFirst) { checkFreshAndLeaveTraces(); }
TEST(EveryTest, StartsFreshWhenItRunsSecond) { checkFreshAndLeaveTraces(); }

}  // namespace
}  // namespace qwd
