#include "models/dynamics/CardOwned.h"

#include <gtest/gtest.h>

#include <string>

#include "models/statics/Card.h"
#include "platform/core/Error.h"
#include "support/CatalogueRows.h"

namespace {

using qwd::CardOwned;

class CardOwnedTest : public testsupport::CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    testsupport::loadCsv<qwd::Card>("staticID,name,growthType,rarity,maxLevelOfThisRank\nc-1,,Regular,N,3\n");
  }

  static platform::Record record() {
    return platform::Record{{"cardOwnedID", "c-1-x"},     {"cardSID", "c-1"},       {"expTotal", 5.0},
                            {"hp", 120.0},                {"bonusPoint", 2.0},      {"skillLevel", 3.0},
                            {"partySkillLevel", 1.0},     {"trustPoint", 7.0},      {"isFavBool", 1.0},
                            {"hasBeenReadBool", "0"},     {"joinedAtStr", "Thu Jan 1 09:00:00 GMT+0900 2026"}};
  }
};

TEST_F(CardOwnedTest, ReadsTheRecordItsCardAndItsJoiningDate) {
  CardOwned owned(record());
  EXPECT_EQ(owned.cardOwnedID, "c-1-x");
  EXPECT_EQ(owned.card.get(), qwd::Card::findOneBySID("c-1").get());
  EXPECT_EQ(owned.hp, 120);
  EXPECT_EQ(owned.skillLevel, 3);
  EXPECT_TRUE(owned.isFav);
  EXPECT_FALSE(owned.hasBeenRead);
  EXPECT_EQ(owned.pointAdded, 0);
  EXPECT_EQ(owned.joinedAt.ms, 1767225600000);
  EXPECT_EQ(owned.record(), record());
}

TEST_F(CardOwnedTest, TheFirstEmptyFieldOrAMissingCardFailsByName) {
  struct Case {
    const char* field;
    platform::Value value;
    const char* message;
  };
  const Case cases[] = {
      {"cardOwnedID", platform::Value(""), "cardOwnedID : nullか空文字列です"},
      {"expTotal", platform::Value(), "expTotal : nullです"},
      {"skillLevel", platform::Value(std::nan("")), "skillLevel : NaNです"},
      {"joinedAtStr", platform::Value(""), "joinedAtStr : nullか空文字列です"},
      {"cardSID", platform::Value("nobody-1"), "card : nullです"},
      {"joinedAtStr", platform::Value("yesterday"), "joinedAtStr : not a date"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.field);
    auto r = record();
    r.set(c.field, c.value);
    try {
      CardOwned owned(r);
      ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.message(), c.message);
    }
  }
}

TEST_F(CardOwnedTest, DefaultDateTextsRoundTripInLocalTime) {
  for (int64_t ms : {int64_t{1767225600000}, int64_t{1719792000000}, int64_t{0}}) {
    auto text = CardOwned::dateText(platform::Date{ms});
    auto back = CardOwned::parseDateText(text);
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(back->ms, ms) << text;
  }
  EXPECT_EQ(CardOwned::dateText(platform::Date{1719792000000}), "Mon Jul 1 09:00:00 GMT+0900 2024");
  // Another zone's text names the same instant.
  EXPECT_EQ(CardOwned::parseDateText("Thu Jan 1 00:00:00 GMT+0000 2026")->ms, 1767225600000);
  EXPECT_EQ(CardOwned::parseDateText("Wed Dec 31 19:00:00 GMT-0500 2025")->ms, 1767225600000);
  for (const char* bad : {"", "Thu Jan 1 09:00:00 2026", "Thu Foo 1 09:00:00 GMT+0900 2026",
                          "Thu Jan 1 09:00:00 GMT+0900 2026 extra"})
    EXPECT_FALSE(CardOwned::parseDateText(bad)) << bad;
}

}  // namespace
