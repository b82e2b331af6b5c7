/*
 * Checks an owned card in two parts: reading, validating and writing back its record, including
 * the date texts, and then the figures computed from it. The first part needs only a tiny card
 * table, the second loads the whole bundled master data. A figure depends on the card's record, on
 * its master row and on the shared drug state in TempStore, so the tests control all three. Exact
 * equality is used throughout, which makes any change in rounding show up.
 */
#include "models/dynamics/CardOwned.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "models/TempStore.h"
#include "models/statics/Card.h"
#include "models/statics/Growth.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "support/CatalogueRows.h"
#include "support/ValuePrint.h"
#include "models/dynamics/BundledCatalogue.h"

namespace {

using platform::Record;
using platform::Value;
using qwd::CardOwned;

// Used both as a bad input for the record checks and as an expected figure. NaN is unequal even to
// itself, so expected values go through expectSame.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// One card row of its own, read but not built: enough for the record checks.
class CardOwnedRecordTest : public testsupport::CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    testsupport::loadCsv<qwd::Card>("staticID,name,growthType,rarity,maxLevelOfThisRank\nc-1,,Regular,N,3\n");
  }

  // A complete, valid record that tests copy and then change in one or a few fields. The two flags
  // differ in form on purpose, one a number and the other the text "0".
  static Record record() {
    return Record{{"cardOwnedID", "c-1-x"},     {"cardSID", "c-1"},       {"expTotal", 5.0},
                  {"hp", 120.0},                {"bonusPoint", 2.0},      {"skillLevel", 3.0},
                  {"partySkillLevel", 1.0},     {"trustPoint", 7.0},      {"numOfBooksRead", 4.0},
                  {"isFavBool", 1.0},           {"hasBeenReadBool", "0"}, {"joinedAtStr", "Thu Jan 1 09:00:00 GMT+0900 2026"},
                  {"pointAdded", Record{{"luck", 3.0}}}};
  }
};

TEST_F(CardOwnedRecordTest, ReadsTheRecordItsCardAndItsJoiningDate) {
  CardOwned owned(record());
  EXPECT_EQ(owned.cardOwnedID(), "c-1-x");
  // Comparing addresses shows that the card points to the catalogue's own row and not to a copy of
  // it.
  EXPECT_EQ(owned.base().get(), qwd::Card::findOneBySID("c-1").get());
  EXPECT_EQ(owned.hpGained(), 120);
  EXPECT_EQ(owned.skillLevel(), 3);
  EXPECT_EQ(owned.numOfBooksRead(), 4);
  EXPECT_TRUE(owned.isFav());
  EXPECT_FALSE(owned.hasBeenRead());
  EXPECT_EQ(owned.pointsAdded(), (Record{{"luck", 3.0}}));
  // 09:00 at GMT+0900 is midnight UTC on 1 January 2026, which is this number of milliseconds.
  EXPECT_EQ(owned.joinedAt()->ms, 1767225600000);
  // The record comes back in its own key order; the flags as numbers.
  auto back = owned.toObject();
  auto expected = record();
  // The text "0" is the only value that changes its form on the way through; all other fields must
  // come back as they went in.
  expected.set("hasBeenReadBool", 0.0);
  EXPECT_EQ(back.keys(), expected.keys());
  EXPECT_EQ(back, expected);
  EXPECT_EQ(owned.clone().toObject(), back);
  // The other date form the server writes.
  auto r = record();
  r.set("joinedAtStr", "2014/02/19 15:00:00");
  // This form names no zone. The expected instant is 06:00 UTC, so 15:00 is read as a time nine
  // hours ahead of UTC.
  EXPECT_EQ(CardOwned(r).joinedAt()->ms, 1392789600000);
}

TEST_F(CardOwnedRecordTest, OptionalFieldsReadAsZeroOrEmpty) {
  auto r = record();
  r.erase("hp");
  // Text that is no number reads as 0 for this optional field, just like a missing one. The
  // required numbers refuse such text instead.
  r.set("trustPoint", "many");
  r.erase("numOfBooksRead");
  r.erase("pointAdded");
  // A real boolean is accepted for a flag as well as a number or numeric text.
  r.set("isFavBool", true);
  CardOwned owned(r);
  EXPECT_EQ(owned.hpGained(), 0);
  EXPECT_EQ(owned.trustPoint(), 0);
  EXPECT_EQ(owned.numOfBooksRead(), 0);
  EXPECT_TRUE(owned.pointsAdded().empty());
  EXPECT_TRUE(owned.isFav());
  // The getter gives an empty record for the missing key, but writing back does not invent the
  // key.
  EXPECT_FALSE(owned.toObject().has("pointAdded"));
}

TEST_F(CardOwnedRecordTest, TheFirstFailingFieldIsNamedAfterTheDebugLine) {
  struct Case {
    const char* field;
    Value value;
    const char* message;
  };
  // Required texts tell a missing value from an empty one, while required numbers report missing,
  // non-numeric and wrongly typed values alike as NaN. The last case has a well-formed cardSID, so
  // it passes the field check and fails only when the master row is looked up, hence the name
  // "base".
  const Case cases[] = {
      {"cardOwnedID", Value(), "cardOwnedID : nullです"},
      {"cardOwnedID", Value(""), "cardOwnedID : nullか空文字列です"},
      {"cardOwnedID", Value(12.0), "cardOwnedID : not a text"},
      {"cardSID", Value::null(), "cardSID : nullです"},
      {"expTotal", Value(), "expTotal : NaNです"},
      {"expTotal", Value("lots"), "expTotal : NaNです"},
      {"bonusPoint", Value(), "bonusPoint : NaNです"},
      {"skillLevel", Value(kNaN), "skillLevel : NaNです"},
      {"partySkillLevel", Value(Record{}), "partySkillLevel : NaNです"},
      {"isFavBool", Value(), "isFavBool : NaNです"},
      {"hasBeenReadBool", Value(Value::List{}), "hasBeenReadBool : NaNです"},
      {"joinedAtStr", Value(), "joinedAtStr : nullです"},
      {"joinedAtStr", Value(""), "joinedAtStr : nullか空文字列です"},
      {"pointAdded", Value(5.0), "pointAdded : not an object"},
      {"cardSID", Value("nobody-1"), "base : nullです"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    auto r = record();
    // An absent value in the table stands for a key that is not in the record at all, so the key
    // is erased.
    if (c.value.isAbsent()) r.erase(c.field);
    else r.set(c.field, c.value);
    // A new capture for each case makes the last line below belong to this construction and not to
    // an earlier one.
    platform::LogCapture log;
    try {
      CardOwned owned(r);
      ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.message(), c.message);
    }
    // The log line repeats the ID only if it is text. For a missing ID or the number 12 it ends
    // right after the colon.
    const std::string id = r.get("cardOwnedID").isText() ? r.get("cardOwnedID").asText() : "";
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines().back(), "所有カードオブジェクトのインスタンス化に失敗しました。 cardOwnedID:" + id);
  }
  // A joining date that names no date passes, without a date.
  auto r = record();
  r.set("joinedAtStr", "yesterday");
  CardOwned owned(r);
  // The constructor insists on a non-empty text, not on a readable one. The original text is kept,
  // so nothing is lost when the record is written back.
  EXPECT_FALSE(owned.joinedAt());
  EXPECT_EQ(owned.joinedAtStr(), "yesterday");
}

TEST_F(CardOwnedRecordTest, ChangingTheBaseKeepsTheStoredCardId) {
  // The fixture's table has only c-1. The new one lists it again because the record below is built
  // on it, and adds c-2 as the row to change to.
  testsupport::loadCsv<qwd::Card>("staticID,name,growthType,rarity,maxLevelOfThisRank\nc-1,,Regular,N,3\nc-2,,Regular,N,3\n");
  CardOwned owned(record());
  EXPECT_EQ(owned.changeBaseCardSID("c-2").get(), qwd::Card::findOneBySID("c-2").get());
  EXPECT_EQ(owned.base().get(), qwd::Card::findOneBySID("c-2").get());
  // Only the pointer to the master row moves. The stored ID still names the first card, so
  // `cardSID()` and `base()` can disagree after this call.
  EXPECT_EQ(owned.cardSID(), "c-1");
  EXPECT_THROW(owned.changeBaseCardSID("nobody"), platform::Error);
  // The failed look-up must leave the earlier change in place: the base is still c-2, neither
  // empty nor back at c-1.
  EXPECT_EQ(owned.base().get(), qwd::Card::findOneBySID("c-2").get());
}

TEST_F(CardOwnedRecordTest, DefaultDateTextsRoundTripInLocalTime) {
  // The instants are a winter date, a summer date and the epoch itself, where a valid result of 0
  // must not be taken for "no date".
  for (int64_t ms : {int64_t{1767225600000}, int64_t{1719792000000}, int64_t{0}}) {
    auto text = CardOwned::dateText(platform::Date{ms});
    auto back = CardOwned::parseDateText(text);
    ASSERT_TRUE(back) << text;
    EXPECT_EQ(back->ms, ms) << text;
  }
  // The instant is midnight UTC, so the expected text holds only where local time is nine hours
  // ahead of UTC.
  EXPECT_EQ(CardOwned::dateText(platform::Date{1719792000000}), "Mon Jul 1 09:00:00 GMT+0900 2024");
  // Another zone's text names the same instant.
  EXPECT_EQ(CardOwned::parseDateText("Thu Jan 1 00:00:00 GMT+0000 2026")->ms, 1767225600000);
  // 19:00 at five hours behind UTC is midnight UTC of the following day, so the offset has to
  // carry over into the new year.
  EXPECT_EQ(CardOwned::parseDateText("Wed Dec 31 19:00:00 GMT-0500 2025")->ms, 1767225600000);
  for (const char* bad : {"", "Thu Jan 1 09:00:00 2026", "Thu Foo 1 09:00:00 GMT+0900 2026",
                          "Thu Jan 1 09:00:00 GMT+0900 2026 extra"})
    EXPECT_FALSE(CardOwned::parseDateText(bad)) << bad;
}

// A date text as the server writes it and the looser forms the general
// reading also takes name the same instant; what neither takes is refused.
TEST_F(CardOwnedRecordTest, DateTextsOfEveryAcceptedFormReadAlike) {
  constexpr int64_t kNewYear = 1767225600000;  // 2026-01-01 00:00 UTC
  struct Case {
    const char* text;
    std::optional<int64_t> ms;
  };
  // Accepted are single-digit time parts, an offset of three digits (+900 counts as nine hours),
  // doubled spaces and even a wrong weekday, which is not checked against the date. Refused are
  // values out of range, such as day 32, hour 24 or 60 offset minutes, and also a lower-case
  // month, a trailing space and a zone name other than GMT.
  const Case cases[] = {
      {"Thu Jan 1 09:00:00 GMT+0900 2026", kNewYear},
      {"Thu Jan 01 09:00:00 GMT+0900 2026", kNewYear},
      {"Thu Jan 1 9:0:0 GMT+900 2026", kNewYear},
      {"Thu  Jan  1 09:00:00 GMT+0900  2026", kNewYear},
      {"Sat Jan 1 09:00:00 GMT+0900 2026", kNewYear},
      {"Thu Jan 1 09:30:00 GMT+0930 2026", kNewYear},
      {"Wed Dec 31 23:59:59 GMT-0000 2025", kNewYear - 1000},
      {"Thu Jan 1 09:00:00 GMT+0960 2026", std::nullopt},
      {"Thu Jan 32 09:00:00 GMT+0900 2026", std::nullopt},
      {"Thu Jan 1 24:00:00 GMT+0900 2026", std::nullopt},
      {"Thu Jan 1 09:00:00 GMT*0900 2026", std::nullopt},
      {"Thu jan 1 09:00:00 GMT+0900 2026", std::nullopt},
      {"Thu Jan 1 09:00:00 GMT+0900 2026 ", std::nullopt},
      {"Thu Jan 1 09:00:00 UTC+0900 2026", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto read = CardOwned::parseDateText(c.text);
    // Both sides must agree on whether there is a date before the values are compared; otherwise
    // `*c.ms` below could read an empty optional.
    ASSERT_EQ(read.has_value(), c.ms.has_value()) << c.text;
    if (read) {
      EXPECT_EQ(read->ms, *c.ms) << c.text;
    }
  }
}

// The derived figures over the bundled master data.
class CardOwnedFiguresTest : public testsupport::LoopFixture {
 protected:
  // The full catalogue is loaded anew for each test and dropped afterwards, which is why a test
  // may change a master row in memory.
  void SetUp() override { ASSERT_EQ(testplayers::loadBundledCatalogue(loop, dir.path()), ""); }
  void TearDown() override { testplayers::unloadBundledCatalogue(); }

  // Fields that a test does not name get neutral values. The key pointAdded is left out when
  // nothing was added, so the usual case also covers its absence.
  static Record recordOf(const std::string& cardSID, double exp, double trust = 0, Record added = {},
                         double hpGained = 0) {
    Record r{{"cardOwnedID", cardSID + "-own"}, {"cardSID", cardSID},   {"expTotal", exp},
             {"hp", hpGained},                  {"bonusPoint", 0.0},    {"skillLevel", 1.0},
             {"partySkillLevel", 1.0},          {"trustPoint", trust},  {"isFavBool", 0.0},
             {"hasBeenReadBool", 0.0},          {"joinedAtStr", "2014/02/19 15:00:00"}};
    if (!added.empty()) r.set("pointAdded", std::move(added));
    return r;
  }

  testsupport::TempDir dir;
};

// An expected NaN needs its own branch, since EXPECT_EQ on two NaNs would fail. All other values
// must match exactly, without a tolerance.
void expectSame(double actual, double expected, const char* what) {
  if (std::isnan(expected)) EXPECT_TRUE(std::isnan(actual)) << what << " is " << actual;
  else EXPECT_EQ(actual, expected) << what;
}

TEST_F(CardOwnedFiguresTest, FiguresAreExactToTheDouble) {
  struct Case {
    const char* name;
    const char* cardSID;
    double exp, trust;
    std::vector<std::pair<const char*, double>> added;
    double hpGained;
    std::vector<const char*> drugs;
    // level, potentialLevel, expDiff, expDiffNeededToNext, strength, vitality,
    // intelligence, piety, agility, luck, hp, power, powerSp, defence, at,
    // price, expToGive, hpToGet
    std::vector<double> figures;
    // getLevelupNumOfCardAfterTrained of 0, 50 and 1000
    std::vector<double> levelsGained;
    // The HP that two further levels would bring. It is NaN or 0 territory at the end of the
    // growth rows, where the last two plain cases expect 12 and then 0.
    double hpOfTwoLevels;
  };
  // Several cases come in pairs around a limit. Experience 8 is level 1 and 9 is level 2; trust 99
  // gives strength 192 and trust 100 gives 211; vitality 49 gives 7 HP per level and 50 gives 8;
  // agility 200 gives an `at` of 3 and 201 gives 4. With drugs on, HP rises from 340 to 408, a
  // factor of 1.2, while strength and vitality stay at 95 and 81 although their drugs are active.
  const std::vector<Case> cases = {
    {"exp 0 is level 1", "card0001-1", 0, 0, {}, 0, {},
     {1, 1, 0, 9, 38, 42, 27, 26, 29, 31, 300, 37, 75, 76, 1, 10, 10, 5},
     {0, 3.7, 17.6}, 13},
    {"the first ceiling is still level 1", "card0001-1", 8, 0, {}, 0, {},
     {1, 1, 8, 9, 38, 42, 27, 26, 29, 31, 300, 37, 75, 76, 1, 10, 10, 5},
     {0.8, 4.1, 17.6}, 13},
    {"one more is level 2", "card0001-1", 9, 0, {}, 0, {},
     {2, 2, 0, 12, 44, 51, 33, 32, 35, 37, 300, 45, 91, 90, 1, 20, 20, 6},
     {0, 3.1, 16.7}, 15},
    {"trust 100", "card0037-1", 500, 100, {}, 0, {},
     {10, 10, 85, 98, 211, 225, 180, 174, 159, 164, 600, 202, 405, 420, 1, 500, 400, 32},
     {0.8, 1.3, 7.3}, 70},
    {"trust 99", "card0037-1", 500, 99, {}, 0, {},
     {10, 10, 85, 98, 192, 205, 164, 158, 144, 149, 600, 184, 368, 382, 1, 500, 400, 29},
     {0.8, 1.3, 7.3}, 64},
    {"drugs on", "card0003-1", 300, 0, {{"luck", 3}}, 40, {"intelligence","piety","agility","luck","hp","strength","vitality"},
     {9, 9, 14, 70, 95, 81, 140, 88, 84, 102, 408, 168, 336, 94, 1, 90, 90, 9},
     {0.2, 0.9, 8.8}, 21},
    {"drugs off", "card0003-1", 300, 0, {{"luck", 3}}, 40, {},
     {9, 9, 14, 70, 95, 81, 117, 73, 70, 85, 340, 140, 280, 94, 1, 90, 90, 9},
     {0.2, 0.9, 8.8}, 21},
    {"HR vitality 50", "card0092-1", 0, 0, {{"vitality", 1}}, 0, {},
     {1, 1, 0, 36, 55, 50, 53, 64, 57, 43, 600, 51, 102, 72, 1, 50, 40, 8},
     {0, 1.2, 9.7}, 20},
    {"HR vitality 49", "card0092-1", 0, 0, {}, 0, {},
     {1, 1, 0, 36, 55, 49, 53, 64, 57, 43, 600, 51, 102, 71, 1, 50, 40, 7},
     {0, 1.2, 9.7}, 20},
    {"thief at the threshold", "card0088-1", 0, 0, {{"agility", 127}}, 0, {},
     {1, 1, 0, 16, 56, 61, 48, 46, 200, 42, 600, 180, 360, 69, 3, 50, 40, 9},
     {0, 2.4, 13.6}, 24},
    {"thief above the threshold", "card0088-1", 0, 0, {{"agility", 128}}, 0, {},
     {1, 1, 0, 16, 56, 61, 48, 46, 201, 42, 600, 180, 361, 69, 4, 50, 40, 9},
     {0, 2.4, 13.6}, 24},
    {"ESA rank 2", "esa-fire-2", 100, 0, {}, 0, {},
     {6, 6, 12, 31, 39, 40, 32, 31, 36, 33, 190, 39, 78, 59, 1, 30, 1800, 4},
     {0.3, 1.8, 13.3}, 10},
    {"the last growth row", "card0005-1", 99350, 0, {}, 0, {},
     {20, 100, 2045, 2046, 107, 101, 87, 90, 86, 133, 300, 133, 266, 133, 1, 200, 200, 12},
     {0, 0, 0}, 12},
    {"beyond the growth rows", "card0005-1", 99351, 0, {}, 0, {},
     {20, 101, 0, kNaN, 107, 101, 87, 90, 86, 133, 300, 133, 266, 133, 1, 200, 200, 12},
     {0, 0, 0}, 0},
    {"top of a rank-2 race", "card0080-2", 20450, 100, {{"strength", 5}}, 12, {"piety"},
     {40, 40, 0, 1264, 326, 378, 311, 501, 300, 293, 652, 400, 801, 463, 1, 2000, 1600, 53},
     {0, 0, 0}, 106},
  };
  // The order here, in the `figures` of each case and in `actual` below must be the same, because
  // the three are matched by index alone.
  const char* names[] = {"level",  "potentialLevel", "expDiff", "expDiffNeededToNext", "strength", "vitality",
                         "intelligence", "piety",    "agility", "luck",                "hp",       "power",
                         "powerSp", "defence",       "at",      "price",               "expToGive", "hpToGet"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Record added;
    for (const auto& [k, v] : c.added) added.set(k, v);
    // The drug state is shared by all cards and survives a case. Without the reset, "drugs off"
    // would still be computed with the drugs of the case before it.
    qwd::TempStore::drug.reset();
    for (const char* d : c.drugs) qwd::TempStore::drug.activate(d);
    CardOwned card(recordOf(c.cardSID, c.exp, c.trust, added, c.hpGained));
    const double actual[] = {card.level(),    card.potentialLevel(), card.expDiff(), card.expDiffNeededToNext(),
                             card.strength(), card.vitality(),       card.intelligence(), card.piety(),
                             card.agility(),  card.luck(),           card.hp(),      card.power(),
                             card.powerSp(),  card.defence(),        card.at(),      card.price(),
                             card.expToGive(), card.hpToGet()};
    // Stops before the loop if a case lists too few or too many numbers, since the loop indexes
    // `actual` and `names` by the length of `figures`.
    ASSERT_EQ(c.figures.size(), std::size(actual));
    for (size_t i = 0; i < c.figures.size(); ++i) expectSame(actual[i], c.figures[i], names[i]);
    // A gain of 0 still returns the part of the current level already covered, cut to one decimal:
    // 8 of 9 points give 0.8, and 85 of 98 also give 0.8.
    expectSame(card.getLevelupNumOfCardAfterTrained(0), c.levelsGained[0], "levels gained by 0");
    expectSame(card.getLevelupNumOfCardAfterTrained(50), c.levelsGained[1], "levels gained by 50");
    expectSame(card.getLevelupNumOfCardAfterTrained(1000), c.levelsGained[2], "levels gained by 1000");
    expectSame(card.calcTotalHpToGet(2), c.hpOfTwoLevels, "HP of two levels");
    EXPECT_EQ(card.calcTotalHpToGet(0), 0);
    // The level stops at the rank's maximum while the potential level goes on with the experience:
    // card0005-1 with 99350 shows 20 and 100. Reaching the maximum exactly is not enough; the
    // potential level has to exceed it.
    EXPECT_EQ(card.canBecomeLevelUpPotentially(), card.potentialLevel() > card.base()->maxLevelOfThisRank);
  }
}

// One card object is used throughout, so a figure stored at construction or at its first reading
// would fail here. An active drug has the factor 1.2 and an inactive one the neutral factor 1.
TEST_F(CardOwnedFiguresTest, TheDrugStateIsReadOnEveryComputation) {
  CardOwned card(recordOf("card0003-1", 300));
  const double before = card.intelligence();
  qwd::TempStore::drug.activate("intelligence");
  EXPECT_EQ(card.effOfDrug("intelligence"), 1.2);
  EXPECT_GT(card.intelligence(), before);
  EXPECT_EQ(card.effOfDrug("strength"), 1);
  qwd::TempStore::drug.inactivateAll();
  EXPECT_EQ(card.intelligence(), before);
}

TEST_F(CardOwnedFiguresTest, ARaceOfOneLevelKeepsItsMinimums) {
  auto row = qwd::Card::findOneBySID("card0001-1");
  // The row is changed in place, and cards built afterwards see it because their base is this same
  // object. A maximum of 1 leaves no levels to grow over, so each stat must stay at its minimum
  // whatever the experience, even at 5000.
  row->maxLevelOfThisRace = 1;
  for (double exp : {0.0, 9.0, 5000.0}) {
    CardOwned card(recordOf("card0001-1", exp));
    EXPECT_EQ(card.strength(), row->strengthMin);
    EXPECT_EQ(card.vitality(), row->vitalityMin);
    EXPECT_EQ(card.intelligence(), row->intelligenceMin);
    EXPECT_EQ(card.piety(), row->pietyMin);
    EXPECT_EQ(card.agility(), row->agilityMin);
    EXPECT_EQ(card.luck(), row->luckMin);
  }
}

TEST_F(CardOwnedFiguresTest, FiguresAreFoundByName) {
  CardOwned card(recordOf("card0037-1", 500, 100));
  EXPECT_EQ(card.valueOf("strength"), card.strength());
  EXPECT_EQ(card.valueOf("powerSp"), card.powerSp());
  EXPECT_EQ(card.valueOf("level"), card.level());
  // An unknown name gives an empty result instead of a 0 that could pass for a real figure.
  EXPECT_FALSE(card.valueOf("charm"));
}

}  // namespace
