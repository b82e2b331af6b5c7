// Reading a player of 10,000 owned cards: the user record's owned cards made
// and indexed, the position attached and the record validated, over the
// bundled master data; once from the record in memory and once from its JSON
// text as a reply carries it, beside the JSON parse alone of the same bytes.
// Goal: parse and build of the 10,000 cards under 25 ms.
//
// Usage: bench_players [Google Benchmark flags]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "models/ModelManager.h"
#include "models/dynamics/User.h"
#include "models/io/RemoteStore.h"
#include "models/statics/Card.h"
#include "platform/core/Clock.h"
#include "platform/core/EventLoop.h"
#include "platform/core/Log.h"
#include "platform/store/DataDirectory.h"

namespace {

// Times how long a large player record takes to become a built user. main makes a temporary data
// directory and loads the master collections into it once; these stay in static storage, and
// playerOf draws its card IDs from them, so loading has to succeed before the benchmarks run. Each
// benchmark makes its input once, outside the timed loop, then repeats the parse, the build or
// both on it.
constexpr size_t kCards = 10000;
constexpr double kGoalMs = 25;

// Every collection from the bundled data, through the pipeline's stages but
// without cache files. False when the data cannot be read.
bool loadCatalogue(const std::filesystem::path& dataDir) {
  // The clock, loop and scope last only for this call, so every promise has to settle before it
  // returns. What the benchmarks use afterwards is the loaded collections.
  platform::RealClock clock;
  platform::EventLoop loop{clock};
  platform::EventLoop::Scope scope{loop};
  platform::DataDirectory::setRoot(dataDir);
  qwd::ModelManager::dataSource = "local";
  qwd::RemoteStore::imageSource = "local";
  platform::LogCapture quiet;
  const auto& list = qwd::ModelManager::collectionList();
  // Runs the loop until no promise is pending. It gives false if the limit passes first or if one
  // was rejected; it is generic because the reads and the sorts carry different promise types.
  auto settle = [&loop](const auto& promises) {
    auto settled = [&] {
      for (const auto& p : promises)
        if (p.isPending()) return false;
      return true;
    };
    if (!loop.runUntil(settled, 60000)) return false;
    for (const auto& p : promises)
      if (p.isRejected()) return false;
    return true;
  };
  std::vector<platform::Promise<bool>> reads;
  for (const auto* c : list) reads.push_back(c->update());
  if (!settle(reads)) return false;
  try {
    // Each stage has a loop of its own, so all collections finish one stage before any starts the
    // next. An exception in a stage counts as a failed load.
    for (const auto* c : list) c->makeDic();
    for (const auto* c : list) c->build();
    std::vector<platform::Promise<void>> sorts;
    for (const auto* c : list) sorts.push_back(c->sort());
    if (!settle(sorts)) return false;
    for (const auto* c : list) c->afterPipeline();
  } catch (...) {
    return false;
  }
  // playerOf takes an index modulo the number of cards, so an empty list would mean a division by
  // zero there.
  return !qwd::Card::instances().empty();
}

platform::Record playerOf(size_t cards) {
  using platform::Record;
  using platform::Value;
  const auto& masters = qwd::Card::instances();
  Value::List owned;
  owned.reserve(cards);
  for (size_t i = 0; i < cards; ++i) {
    // Masters repeat once the index passes their number. With 300 masters, card 300 uses master 0
    // again, and the index suffix still keeps its cardOwnedID unique.
    const std::string sid = masters[i % masters.size()]->staticID.value_or("");
    // Values vary with the index so that the cards are not all alike: card 7321 gets expTotal
    // 2321, trustPoint 121 and, being odd, the first of the two date formats.
    owned.emplace_back(Record{{"cardOwnedID", sid + "-" + std::to_string(i)},
                              {"cardSID", sid},
                              {"expTotal", static_cast<double>(i % 5000)},
                              {"hp", 0.0},
                              {"bonusPoint", 0.0},
                              {"skillLevel", 1.0},
                              {"partySkillLevel", 1.0},
                              {"trustPoint", static_cast<double>(i % 150)},
                              {"numOfBooksRead", 0.0},
                              {"isFavBool", 0.0},
                              {"hasBeenReadBool", 1.0},
                              {"joinedAtStr", i % 2 ? "2014/02/19 15:00:00" : "Thu Jan 1 09:00:00 GMT+0900 2026"},
                              {"pointAdded", Record{{"strength", 1.0}}}});
  }
  Value::List team;
  // The team is the first six cards, or fewer if the player owns fewer. It is read here because
  // owned is moved into the record below.
  for (size_t i = 0; i < 6 && i < cards; ++i) team.push_back(owned[i]["cardOwnedID"]);
  return Record{{"username", "bench"},
                {"userNumber", 1.0},
                {"position", Record{{"areaSID", "A1"}, {"placeSID", "A1_P1"}}},
                {"expTotal", 1000.0},
                {"cardObjsOwned", Value(std::move(owned))},
                {"teamsOwned", Record{{"teams", Value::List{Value(std::move(team))}}, {"main", 0.0}}},
                {"friends", Value::List{}},
                {"cardBoxMax", static_cast<double>(cards)}};
}

void BM_BuildPlayerOfOwnedCards(benchmark::State& state) {
  const auto record = playerOf(static_cast<size_t>(state.range(0)));
  for (auto _ : state) {
    // The user is made anew in each pass, so its construction and destruction are timed along with
    // build().
    qwd::User user(record);
    user.build();
    benchmark::DoNotOptimize(user.cardsOwned().length());
  }
  state.counters["cards"] = static_cast<double>(state.range(0));
}

void BM_ParseAndBuildPlayerOfOwnedCards(benchmark::State& state) {
  const std::string json = platform::Value(playerOf(static_cast<size_t>(state.range(0)))).toJson();
  for (auto _ : state) {
    qwd::User user(platform::Value::fromJson(json).asRecord());
    user.build();
    benchmark::DoNotOptimize(user.cardsOwned().length());
  }
  state.counters["cards"] = static_cast<double>(state.range(0));
  state.counters["bytes"] = static_cast<double>(json.size());
}

}  // namespace

// The baseline for the combined benchmark: the text is the same, so the difference between the two
// is roughly the cost of building.
void BM_ParseJsonOfOwnedCards(benchmark::State& state) {
  const std::string json = platform::Value(playerOf(static_cast<size_t>(state.range(0)))).toJson();
  for (auto _ : state) benchmark::DoNotOptimize(platform::Value::fromJson(json).size());
  state.counters["bytes"] = static_cast<double>(json.size());
}

BENCHMARK(BM_ParseJsonOfOwnedCards)->Arg(kCards)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildPlayerOfOwnedCards)->Arg(kCards)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseAndBuildPlayerOfOwnedCards)->Arg(kCards)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  // mkdtemp replaces the X's in place, so dirName holds the real path from then on.
  std::string dirName = (std::filesystem::temp_directory_path() / "bench-players-XXXXXX").string();
  if (!mkdtemp(dirName.data())) return 1;
  if (!loadCatalogue(dirName)) {
    std::fprintf(stderr, "bench_players: the bundled master data did not load\n");
    std::filesystem::remove_all(dirName);
    return 2;
  }
  // The goal is printed for the reader to compare; the exit code does not depend on the measured
  // time.
  std::printf("target: a player of %zu owned cards parsed from its reply and built in under %.0f ms (BM_ParseAndBuild)\n", kCards, kGoalMs);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(dirName);
  return 0;
}
