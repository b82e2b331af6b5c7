#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

#include <gtest/gtest.h>

#include "platform/core/RandomSource.h"
#include "platform/core/SeededRandom.h"
#include "platform/store/DataDirectory.h"
#include "project/ClassState.h"
#include "support/TempDir.h"

// Leaks inside system libraries that our code cannot free: libdbus keeps
// per-process allocations made when SDL sets up its audio and video.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace {

// Every test starts from the client's state at process start, with a data
// directory of its own and the random source on a fixed seed, so that no
// test sees what another left behind and each one draws the same numbers
// whatever the order. A fixture may still point the data directory
// elsewhere; the next test starts over.
class FreshClassState : public ::testing::EmptyTestEventListener {
 public:
  static constexpr uint32_t kRandomSeed = 20121;

  // The order of a shuffled run, so that a failure can be repeated.
  void OnTestIterationStart(const ::testing::UnitTest& unit, int) override {
    if (GTEST_FLAG_GET(shuffle))
      std::printf("Test order shuffled: repeat it with --gtest_random_seed=%d (or GTEST_RANDOM_SEED=%d)\n",
                  unit.random_seed(), unit.random_seed());
  }
  void OnTestStart(const ::testing::TestInfo&) override {
    qwd::ClassState::resetAll();
    dataDir_ = std::make_unique<testsupport::TempDir>();
    platform::DataDirectory::setRoot(dataDir_->path());
    // The shared generator draws its first seed when it is first used: it is
    // made here, so that the first test of a process takes no more seeds of
    // the fixed sequence than the tests after it.
    platform::SeededRandom::shared();
    platform::RandomSource::useSeed(kRandomSeed);
    platform::SeededRandom::resetShared();
  }
  void OnTestEnd(const ::testing::TestInfo&) override {
    // Closes the key-value store before its folder goes.
    qwd::ClassState::resetAll();
    dataDir_.reset();
  }

 private:
  std::unique_ptr<testsupport::TempDir> dataDir_;
};

}  // namespace

int main(int argc, char** argv) {
  // Every date the tests compute is local time in Japan.
  setenv("TZ", "Asia/Tokyo", 1);
  tzset();
  ::testing::InitGoogleTest(&argc, argv);
  ::testing::UnitTest::GetInstance()->listeners().Append(new FreshClassState);
  return RUN_ALL_TESTS();
}
