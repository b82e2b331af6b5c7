/*
 * Sends purchase proofs to credit/acquirePremium on the dev server and reads the balance back from
 * creditsPremium through me(). A proof is a signed purchase plus the num the client claims, and
 * the tests make the two disagree in turn. Two rules run through the server tests: an order is
 * credited once, and it belongs to the first account that presents it with a good signature. Later
 * expectations build on earlier calls, so the order of the calls matters. The last test needs no
 * server and checks the parsing of product ids and purchase data.
 */
#include "PremiumCredit.h"

#include <gtest/gtest.h>

#include "DevServerFixture.h"
#include "support/StoreProof.h"

namespace devserver::testing {
namespace {

// The num travels beside the signed data, not inside it, so a test can claim a num that the signed
// pack does not bear out.
Record proof(double num, const platform::Purchase& p) {
  return Record{{"num", num}, {"signedData", p.signedData}, {"signature", p.signature}};
}

using PremiumCreditTest = DevServerFixture;

TEST_F(PremiumCreditTest, StonesAreCreditedOnlyAgainstAGoodProofAndOncePerOrder) {
  Account a = signUp();
  Account b = signUp();
  const auto bought = testsupport::signedPurchase("magicstone10", "order-good");
  auto premium = [&](Account& who) { return me(who)["creditsPremium"].numberOr(0); };

  Answer first = call(a, "credit/acquirePremium", proof(10, bought));
  EXPECT_EQ(first.status, 200);
  // A refusal puts the text NG in status, so a reply with no text there counts as accepted.
  EXPECT_FALSE(first.body["status"].isText()) << first.raw;
  EXPECT_EQ(premium(a), 10);

  // The same proof offered again (the client crashed before consuming):
  // answered without a second credit.
  Answer again = call(a, "credit/acquirePremium", proof(10, bought));
  EXPECT_FALSE(again.body["status"].isText());
  EXPECT_EQ(premium(a), 10);

  struct Bad {
    const char* why;
    Record payload;
    Account* who;
  };
  auto forged = testsupport::signedPurchase("magicstone60", "order-forged");
  // The data changes after the signing, so the signature still belongs to order-forged and no
  // longer fits.
  forged.signedData = R"({"productId":"magicstone60","orderId":"order-forged2"})";
  const auto other = testsupport::signedPurchase("magicstone5", "order-other");
  auto unsignedRecord = proof(5, other);
  unsignedRecord.set("signature", "");
  // Three of these cases present order-other wrongly; none may spend it, because it is credited
  // properly after the loop.
  const Bad bad[] = {
      {"a signature over other data", proof(60, forged), &a},
      {"num beyond the pack", proof(50, other), &a},
      {"num below the pack", proof(1, other), &a},
      {"no signature", unsignedRecord, &a},
      {"no proof at all", Record{{"num", 5}}, &a},
      {"an order credited to another player", proof(10, bought), &b},
      {"not a stone pack", proof(3, testsupport::signedPurchase("sword3", "order-sword")), &a},
  };
  for (const auto& c : bad) {
    SCOPED_TRACE(c.why);
    // Read anew for each case, since a holds 10 stones by now and b holds none.
    const double before = premium(*c.who);
    Answer refused = call(*c.who, "credit/acquirePremium", c.payload);
    EXPECT_EQ(refused.body["status"].textOr(""), "NG") << refused.raw;
    EXPECT_EQ(premium(*c.who), before);
  }
  // A refused order was not spent: the right num still credits it.
  EXPECT_FALSE(call(a, "credit/acquirePremium", proof(5, other)).body["status"].isText());
  // The first 10 stones plus the 5 of order-other.
  EXPECT_EQ(premium(a), 15);
}

// A proof belongs to the first account that presents it, even when that
// first credit was refused: another account presenting it gets nothing.
TEST_F(PremiumCreditTest, AProofPresentedByOneAccountCreditsNoOther) {
  Account a = signUp();
  Account b = signUp();
  const auto bought = testsupport::signedPurchase("magicstone10", "order-of-a");
  auto premium = [&](Account& who) { return me(who)["creditsPremium"].numberOr(0); };
  EXPECT_EQ(call(a, "credit/acquirePremium", proof(1, bought)).body["status"], Value("NG")) << "num disagrees";
  Answer taken = call(b, "credit/acquirePremium", proof(10, bought));
  EXPECT_EQ(taken.body["status"], Value("NG")) << taken.raw;
  EXPECT_EQ(premium(b), 0);
  // The refusal bound the order to a without spending it, so a can still claim it with the right
  // num.
  EXPECT_FALSE(call(a, "credit/acquirePremium", proof(10, bought)).body["status"].isText());
  EXPECT_EQ(premium(a), 10);
  // A proof whose signature does not hold is nobody's.
  auto forged = testsupport::signedPurchase("magicstone5", "order-forged");
  forged.signature = testsupport::signedPurchase("magicstone5", "order-other").signature;
  EXPECT_EQ(call(b, "credit/acquirePremium", proof(5, forged)).body["status"], Value("NG"));
  // The same order id, this time with its own signature. Had b's failed attempt bound the order, a
  // would be refused here and stay at 10.
  const auto real = testsupport::signedPurchase("magicstone5", "order-forged");
  EXPECT_FALSE(call(a, "credit/acquirePremium", proof(5, real)).body["status"].isText());
  EXPECT_EQ(premium(a), 15);
}

TEST(PremiumCreditRead, ProductIdsAndPurchaseData) {
  // One to three digits pass, 999 being the highest; a fourth digit, a leading zero, a sign, a
  // trailing letter or another case gives no quantity.
  const std::pair<const char*, std::optional<int>> ids[] = {
      {"magicstone1", 1}, {"magicstone60", 60}, {"magicstone999", 999}, {"magicstone", std::nullopt},
      {"magicstone1000", std::nullopt}, {"magicstone01", std::nullopt}, {"magicstone5x", std::nullopt},
      {"Magicstone5", std::nullopt}, {"magicstone-5", std::nullopt}};
  for (const auto& [id, n] : ids) EXPECT_EQ(PremiumCredit::quantityOf(id), n) << id;
  EXPECT_TRUE(PremiumCredit::read(R"({"productId":"magicstone5","orderId":"o-1"})"));
  // Broken JSON, an array, a numeric productId and a missing or empty orderId are all unreadable.
  for (const char* bad : {"", "[]", "{", R"({"productId":5,"orderId":"o"})", R"({"productId":"magicstone5"})",
                          R"({"productId":"magicstone5","orderId":""})"})
    EXPECT_FALSE(PremiumCredit::read(bad)) << bad;
}

}  // namespace
}  // namespace devserver::testing
