#include "platform/device/StandInBilling.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/Error.h"
#include "platform/device/PurchaseSignature.h"
#include "support/LoopFixture.h"
#include "support/TempDir.h"

namespace {

using platform::BillingResult;
using platform::StandInBilling;

class StandInBillingTest : public testsupport::LoopFixture {
 protected:
  testsupport::TempDir dir;
  std::filesystem::path folder() const { return dir.path() / "billing-stand-in"; }
  // Must run before the store is opened, since opening is when the file is read and a bad one
  // refused.
  void writeBehaviour(const std::string& json) {
    std::filesystem::create_directories(folder());
    std::ofstream(folder() / "behaviour.json") << json;
  }
  // The callback writes into the fixture's own list, so all requests of a test share it.
  platform::BillingService::Callback collect() {
    return [this](const BillingResult& r) { results.push_back(r); };
  }
  // Runs `request` and lets every answer arrive; the answers it gave.
  std::vector<BillingResult> answers(const std::function<void()>& request) {
    // Drops late or earlier answers, so that at(0) is the first answer to this request.
    results.clear();
    request();
    // Far beyond the longest delay set here, 1500 ms, so repeated answers are in as well.
    loop.advance(60'000);
    // Returned as a copy, which the next request's clear() does not touch.
    return results;
  }
  // A file that cannot be opened reads as an empty string, so callers check for that where it
  // matters.
  static std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  std::vector<BillingResult> results;
};

TEST_F(StandInBillingTest, PurchasesAreSignedAndStayOwnedAcrossRunsUntilConsumed) {
  // Declared outside the block because the key is compared again after the first store is gone.
  std::string publicKey;
  {
    auto store = StandInBilling::open(folder());
    publicKey = fileText(folder() / "public-key.txt");
    // Guards the next step too: pop_back() on an empty string is undefined.
    ASSERT_FALSE(publicKey.empty());
    publicKey.pop_back();  // the newline
    EXPECT_TRUE(store->supported());
    ASSERT_TRUE(answers([&] { store->start(publicKey, collect()); }).at(0).ok());
    // The packs with the store's prices, thousands commas and all.
    const auto listed = answers([&] { store->loadItemDetails({"magicstone10", "magicstone60"}, collect()); });
    ASSERT_EQ(listed.at(0).items.size(), 2u);
    EXPECT_EQ(listed[0].items[0].price, "¥1,000");

    const auto bought = answers([&] { store->purchase("magicstone10", collect()); });
    ASSERT_EQ(bought.size(), 1u);
    ASSERT_TRUE(bought[0].ok());
    // Refers into `bought`, not into the shared list, so it stays valid through the later request.
    const auto& proof = bought[0].purchases.at(0);
    EXPECT_TRUE(platform::PurchaseSignature::verify(publicKey, proof.signedData, proof.signature));
    // Bought again before consuming: the store says it is owned.
    EXPECT_EQ(answers([&] { store->purchase("magicstone10", collect()); }).at(0).outcome, BillingResult::AlreadyOwned);
  }
  // The next run finds the purchase unconsumed, with its proof, under the same key.
  auto again = StandInBilling::open(folder());
  EXPECT_EQ(fileText(folder() / "public-key.txt"), publicKey + "\n");
  const auto owned = answers([&] { again->loadInventory(collect()); });
  ASSERT_EQ(owned.at(0).purchases.size(), 1u);
  EXPECT_EQ(owned[0].purchases[0].productId, "magicstone10");
  EXPECT_TRUE(answers([&] { again->consume("magicstone10", collect()); }).at(0).ok());
  // A fresh store reads the folder again, which shows that the consumption reached the disk and
  // not just the memory of `again`.
  EXPECT_TRUE(StandInBilling::open(folder())->inventory().empty());
  // Order ids of two runs never meet: each credits once at the server.
  const auto first = answers([&] { again->purchase("magicstone1", collect()); }).at(0).purchases.at(0).signedData;
  // Without this the third store would find the product still owned and refuse to sell it again.
  answers([&] { again->consume("magicstone1", collect()); });
  auto third = StandInBilling::open(folder());
  const auto second = answers([&] { third->purchase("magicstone1", collect()); }).at(0).purchases.at(0).signedData;
  EXPECT_NE(first, second);
}

TEST_F(StandInBillingTest, TheBehaviourFileShapesEveryAnswer) {
  // Only two products are on offer, the second without a price, and every answer is due 1500 ms
  // late and two times over.
  writeBehaviour(R"({"purchase": "cancel", "consumeFailures": 2, "delayMs": 1500, "times": 2,
                     "products": [{"productId": "magicstone30", "price": "¥3,000"}, {"productId": "magicstone5"}]})");
  auto store = StandInBilling::open(folder());
  // Late and twice: nothing on the next turn, both answers after the delay.
  results.clear();
  store->loadItemDetails({"magicstone1", "magicstone5", "magicstone30"}, collect());
  loop.advance(1000);
  EXPECT_TRUE(results.empty());
  // The clock now stands at 2000 ms, past the 1500 ms delay, so both copies have arrived.
  loop.advance(1000);
  ASSERT_EQ(results.size(), 2u);
  // Missing products are not listed; one comes without a price.
  ASSERT_EQ(results[0].items.size(), 2u);
  // The items follow the order of the behaviour file, not of the request: magicstone30 first, then
  // magicstone5, which has no price.
  EXPECT_EQ(results[0].items[1].price, "");

  const auto cancelled = answers([&] { store->purchase("magicstone30", collect()); });
  ASSERT_EQ(cancelled.size(), 2u);
  EXPECT_EQ(cancelled[0].outcome, BillingResult::Cancelled);
  EXPECT_TRUE(store->inventory().empty());

  // Consumption fails k times, then succeeds.
  StandInBilling owning(folder(), "", StandInBilling::readBehaviour(R"({"consumeFailures": 2})"),
                        {{"magicstone5", "{}", "sig"}});
  std::vector<BillingResult::Outcome> outcomes;
  // Tries 0 and 1 use up the two failures and try 2 succeeds, which needs the purchase to stay
  // owned through the failures.
  for (int k = 0; k < 3; ++k) outcomes.push_back(answers([&] { owning.consume("magicstone5", collect()); }).at(0).outcome);
  EXPECT_EQ(outcomes, (std::vector{BillingResult::Failed, BillingResult::Failed, BillingResult::Succeeded}));
  EXPECT_TRUE(owning.inventory().empty());
}

TEST_F(StandInBillingTest, ABadFileIsRefusedOrSetAsideWithoutLoss) {
  struct Case {
    const char* json;
    // A part of the error message that must appear, so that each file is refused for its own
    // reason and not for some other one.
    const char* says;
  };
  const Case bad[] = {
      {"[1]", "must be a JSON object"},
      {R"({"purchase": "refund"})", "\"purchase\" must be"},
      {R"({"consumeFailures": -1})", "from 0 to 100"},
      {R"({"times": 0})", "from 1 to 5"},
      {R"({"delayMs": 1.5})", "whole number"},
      {R"({"products": [{"price": "¥1"}]})", "\"productId\" is missing"},
      {R"({"colour": "red"})", "unknown key \"colour\""},
      {"{", "not JSON"},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.json);
    try {
      StandInBilling::readBehaviour(c.json);
      // Reached only if the reader accepted the bad text without throwing.
      ADD_FAILURE() << "read";
    } catch (const platform::Error& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
  }
  writeBehaviour(R"({"purchase": "refund"})");
  // The store does not fall back on defaults when its behaviour file is wrong.
  EXPECT_THROW(StandInBilling::open(folder()), platform::Error);

  // A damaged inventory is kept aside; the store starts empty.
  writeBehaviour("{}");
  // Well-formed JSON with a number where the product id belongs. The temporary stream closes at
  // the end of the statement, so the text is on disk before the store opens.
  std::ofstream(folder() / "inventory.json") << R"([{"productId": 5}])";
  auto store = StandInBilling::open(folder());
  EXPECT_TRUE(store->inventory().empty());
  // The set-aside copy must hold the same bytes.
  EXPECT_EQ(fileText(folder() / "inventory.json.damaged"), R"([{"productId": 5}])");
  // Signed data must come back byte for byte or its signature no longer fits; the inner quotes,
  // backslash and URL characters would show any slip in escaping.
  const std::vector<platform::Purchase> kept = {{"magicstone1", R"({"a":"\"&?#="})", "c2ln"}};
  const auto back = StandInBilling::readInventory(StandInBilling::writeInventory(kept));
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0].signedData, kept[0].signedData);
}

}  // namespace
