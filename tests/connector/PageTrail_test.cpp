/*
 * Checks that page transitions gather in one stored list of category and number pairs, whether
 * recorded through Logger or PageTrail. Each test gets its own data directory.
 */
#include "connector/PageTrail.h"

#include <gtest/gtest.h>

#include "connector/Logger.h"
#include "models/io/LocalKVS.h"
#include "platform/store/DataDirectory.h"
#include "support/TempDir.h"

using platform::Value;
using qwd::LocalKVS;
using qwd::PageTrail;

namespace {

class PageTrailTest : public ::testing::Test {
 protected:
  testsupport::TempDir dir;
  void SetUp() override {
    // The store is closed before the root moves, so no store left open from earlier stays in use.
    LocalKVS::close();
    platform::DataDirectory::setRoot(dir.path());
  }
  void TearDown() override {
    LocalKVS::close();
    platform::DataDirectory::setRoot("");
  }
  static Value pair(const char* category, double num) { return Value(Value::List{category, num}); }
};

}  // namespace

TEST_F(PageTrailTest, TheFirstChangeStartsTheTrailAndLaterOnesAppendAcrossRuns) {
  qwd::Logger::recordTransition("up", 0);
  EXPECT_EQ(LocalKVS::load("pagesHangedAround"), Value(Value::List{pair("up", 0)}));
  qwd::Logger::recordTransition("up", 1);
  // Closing stands for the end of a run: the next change must append to what was saved.
  LocalKVS::close();
  qwd::Logger::recordTransition("game", 0);
  LocalKVS::close();
  EXPECT_EQ(LocalKVS::load("pagesHangedAround"),
            Value(Value::List{pair("up", 0), pair("up", 1), pair("game", 0)}));
}

TEST_F(PageTrailTest, AStoredValueThatIsNoListStartsANewTrail) {
  LocalKVS::save("pagesHangedAround", "damaged");
  PageTrail::recordTransition("item", 3);
  EXPECT_EQ(LocalKVS::load("pagesHangedAround"), Value(Value::List{pair("item", 3)}));
}
