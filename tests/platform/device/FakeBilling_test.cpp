/*
 * Exercises the fake store that tests use for purchases: requests go in, and answers come back
 * through a callback on the loop. Without a script a request succeeds and alters the inventory; a
 * script for an operation replaces its outcome, delay and number of answers. Tests therefore queue
 * requests, move the loop forward, and read the collected results in order of arrival.
 */
#include "platform/device/FakeBilling.h"

#include <gtest/gtest.h>

#include "support/LoopFixture.h"

namespace {

using platform::BillingResult;
using platform::FakeBilling;

class FakeBillingTest : public testsupport::LoopFixture {
 protected:
  // The callback keeps a pointer to the fixture and appends to results, so the index of a result
  // is the order in which answers arrived, which need not be the order of the requests.
  platform::BillingService::Callback collect() {
    return [this](const BillingResult& r) { results.push_back(r); };
  }
  FakeBilling billing;
  std::vector<BillingResult> results;
};

TEST_F(FakeBillingTest, SucceedsOnTheNextTurnByDefault) {
  EXPECT_FALSE(billing.running());
  billing.start("KEY", collect());
  EXPECT_TRUE(results.empty());
  loop.drain();
  ASSERT_EQ(results.size(), 1u);
  EXPECT_TRUE(results[0].ok());
  EXPECT_TRUE(billing.running());
  EXPECT_EQ(billing.requests().at(0).argument, "KEY");
}

TEST_F(FakeBillingTest, PurchaseThenConsumeMovesThroughTheInventory) {
  billing.setCatalogue({{"magicstone1", "¥120", ""}, {"magicstone5", "¥1,200", ""}, {"other", "¥1", ""}});
  billing.loadItemDetails({"magicstone5", "magicstone1", "magicstone60"}, collect());
  billing.purchase("magicstone5", collect());
  loop.drain();
  ASSERT_EQ(results.size(), 2u);
  // Three products were asked for, but "magicstone60" is not in the catalogue and is left out, so
  // two details come back and the request does not fail.
  ASSERT_EQ(results[0].items.size(), 2u);
  ASSERT_EQ(results[1].purchases.size(), 1u);
  // Refers to an element inside results, which may move its contents when it grows, so p must not
  // be read once later answers have arrived.
  const auto& p = results[1].purchases[0];
  EXPECT_EQ(p.productId, "magicstone5");
  EXPECT_FALSE(p.signedData.empty());
  EXPECT_FALSE(p.signature.empty());
  EXPECT_EQ(billing.inventory().size(), 1u);

  billing.loadInventory(collect());
  billing.consume("magicstone5", collect());
  loop.drain();
  // The inventory was requested before the consume, so it still lists the purchase, although the
  // store is empty by the end of the drain.
  EXPECT_EQ(results[2].purchases.size(), 1u);
  EXPECT_TRUE(results[3].ok());
  EXPECT_TRUE(billing.inventory().empty());
}

TEST_F(FakeBillingTest, ScriptedOutcomesChangeNothingInTheStore) {
  for (auto outcome : {BillingResult::Cancelled, BillingResult::Failed}) {
    // Cleared on each round so that results[0] belongs to the outcome being tried.
    results.clear();
    billing.script(FakeBilling::Operation::Purchase, {outcome, 0, 1});
    billing.purchase("magicstone1", collect());
    loop.drain();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].outcome, outcome);
    EXPECT_TRUE(results[0].purchases.empty());
    EXPECT_FALSE(results[0].message.empty());
    EXPECT_TRUE(billing.inventory().empty());
  }
  // Scripts are used once; the next request succeeds again.
  results.clear();
  billing.purchase("magicstone1", collect());
  loop.drain();
  EXPECT_TRUE(results.at(0).ok());
}

TEST_F(FakeBillingTest, LateAndRepeatedAnswers) {
  // The script values are outcome, delay in milliseconds and number of answers: one failure after
  // 5,000 ms here, and three immediate successes below.
  billing.script(FakeBilling::Operation::Consume, {BillingResult::Failed, 5'000, 1});
  billing.script(FakeBilling::Operation::Inventory, {BillingResult::Succeeded, 0, 3});
  billing.consume("magicstone1", collect());
  billing.loadInventory(collect());
  loop.drain();
  EXPECT_EQ(results.size(), 1u);  // the first inventory answer
  loop.advance(10);
  EXPECT_EQ(results.size(), 3u);  // all three inventory answers, one turn apart
  // The loop stood at 10 ms, so this brings it to 4,999, one short of the consume answer; the next
  // single millisecond delivers it.
  loop.advance(4'989);
  EXPECT_EQ(results.size(), 3u);
  loop.advance(1);
  ASSERT_EQ(results.size(), 4u);
  EXPECT_EQ(results[3].outcome, BillingResult::Failed);
}

TEST_F(FakeBillingTest, UnsupportedStoreFailsToStart) {
  billing.setSupported(false);
  EXPECT_FALSE(billing.supported());
  // An unsupported store still answers, with a failure, so a caller waiting for the callback is
  // not left hanging.
  billing.start("KEY", collect());
  loop.drain();
  EXPECT_FALSE(results.at(0).ok());
  EXPECT_FALSE(billing.running());
}

TEST_F(FakeBillingTest, AnswersStopWhenTheStoreIsGone) {
  // Held by pointer so that it can be destroyed in mid-test, with its answer still 1,000 ms away.
  // The loop then runs past that time to show that nothing is delivered.
  auto store = std::make_unique<FakeBilling>();
  store->script(FakeBilling::Operation::Purchase, {BillingResult::Succeeded, 1'000, 1});
  store->purchase("magicstone1", collect());
  store.reset();
  loop.advance(2'000);
  EXPECT_TRUE(results.empty());
}

}  // namespace
