/*
 * Checks how card rows read from CSV text turn into linked Card objects. The fixture loads the
 * image, job and attack tables that a default row refers to, and buildCards loads card lines,
 * builds them and hands back the error text. On top of that the cases cover validation, derived
 * values, titles and ranks, experience limits, promotion data written in by CardRelation, and
 * owned cards made by ownize. Order matters: referenced tables are loaded before the cards are
 * built, and cards are built before the relations that write into them.
 */
#include "models/statics/Card.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "models/ModelManager.h"
#include "models/dynamics/CardOwned.h"
#include "models/relations/CardRelation.h"
#include "models/statics/Attack.h"
#include "models/statics/Growth.h"
#include "models/statics/Image.h"
#include "models/statics/Job.h"
#include "models/statics/PartyAttack.h"
#include "models/statics/Rank.h"
#include "models/statics/Title.h"
#include "platform/core/Error.h"
#include "support/CatalogueRows.h"

namespace {

using qwd::Card;
using testsupport::loadCsv;

// The columns stand in the same order as the cells in cardLine, because a cell is tied to its
// column by position alone. A column added, removed or moved here needs the same change there.
const char* kHeader =
    "staticID,name,imageSID,imageDetailSID,frameLabelOfIcon,description,attribute,growthType,rarity,jobSID,"
    "baseExpToGive,effOfPrice,cost,maxLevelOfThisRank,maxLevelOfThisRace,atTime,attackSID,attackSpSID,"
    "combinedAttackSID,skillLevelMax,motionClassOfGuard,partyAttackSID,partyAttackSpSID,partySkillLevelMax,rankNum,"
    "indexOnSupporters,hpMin,agilityMin,agilityMax,strengthMin,strengthMax,vitalityMin,vitalityMax,intelligenceMin,"
    "intelligenceMax,luckMin,luckMax,pietyMin,pietyMax\n";

// One valid card line; `edit` replaces the cell of one column.
std::string cardLine(const std::string& column = "", const std::string& value = "",
                     const std::string& sid = "card0037-1") {
  // The names in these pairs serve only to find the cell to replace; they are not written to the
  // line. The IDs used here (img1, fighter, atk, atksp, patk, patksp) match rows loaded in SetUp,
  // so an unedited line builds without error.
  std::vector<std::pair<std::string, std::string>> cells = {
      {"staticID", sid},        {"name", "剣士"},       {"imageSID", "img1"},        {"imageDetailSID", "img1"},
      {"frameLabelOfIcon", "card"}, {"description", "説明"}, {"attribute", "fire"},   {"growthType", "Regular"},
      {"rarity", "N"},          {"jobSID", "fighter"},  {"baseExpToGive", "10"},     {"effOfPrice", "5"},
      {"cost", "3"},            {"maxLevelOfThisRank", "3"}, {"maxLevelOfThisRace", "30"}, {"atTime", "800"},
      {"attackSID", "atk"},     {"attackSpSID", "atksp"}, {"combinedAttackSID", ""}, {"skillLevelMax", "5"},
      {"motionClassOfGuard", ""}, {"partyAttackSID", "patk"}, {"partyAttackSpSID", "patksp"},
      {"partySkillLevelMax", "5"}, {"rankNum", "2"},   {"indexOnSupporters", "0"}, {"hpMin", "100"},
      {"agilityMin", "10"},     {"agilityMax", "20"},   {"strengthMin", "10"},       {"strengthMax", "20"},
      {"vitalityMin", "10"},    {"vitalityMax", "20"},  {"intelligenceMin", "10"},   {"intelligenceMax", "20"},
      {"luckMin", "10"},        {"luckMax", "20"},      {"pietyMin", "10"},          {"pietyMax", "20"}};
  std::string line;
  for (auto& [k, v] : cells) {
    // The separator depends on the line already holding text, so the first cell, staticID, must
    // not be empty. Otherwise its comma would be left out and the later cells would slide one
    // column to the left.
    if (!line.empty()) line += ",";
    // A column name that matches nothing leaves the row as it is, which is how the default empty
    // column yields a plain valid line.
    line += k == column ? value : v;
  }
  return line + "\n";
}

// Holds the tables a default card needs. Growth, Title and Rank are left to the tests that use
// them, since a card builds without them.
class CardTest : public testsupport::CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    loadCsv<qwd::Image>("staticID,name,chapter,updatedStr\nimg1,a,1,\n");
    // Two jobs that differ in their base parameter, so that a test can switch a card from fighter
    // to wizard and watch the derived values change.
    loadCsv<qwd::Job>("staticID,name,baseParamName,effOfPower,effOfDefence\nfighter,戦士,strength,100,100\n"
                      "wizard,魔法使い,intelligence,150,80\n");
    loadCsv<qwd::Attack>(
        "staticID,name,description,motionAnimSID,soundActClass,soundSufferedClass,isSp,gestureSID,rarityOfCard,"
        "typeOfAction\natk,斬り,,,,,0,,N,attack\natksp,大斬り,,,,,1,,N,attack\n");
    loadCsv<qwd::PartyAttack>(
        "staticID,name,description,motionClass,motionLowClass,soundActClass,soundSufferedClass,isSp,gestureSID,"
        "rarityOfCard,typeOfAction\npatk,突撃,,,,,,0,,N,attack\npatksp,大突撃,,,,,,1,,N,attack\n");
  }

  // Loads the card lines and builds them; the error text, or "" on success.
  std::string buildCards(const std::string& lines) {
    // Loading replaces the cards of an earlier call, so one test can call this repeatedly with the
    // same staticID.
    loadCsv<Card>(std::string(kHeader) + lines);
    try {
      testsupport::buildAll<qwd::Card>();
    } catch (const platform::Error& e) {
      // An error ends the build but leaves the loaded cards in place, so a test can still look at
      // them afterwards.
      return e.message();
    }
    return "";
  }
};

// Each case spoils one cell of a valid row and expects the message for that column, or an empty
// text where the row still builds. Required links fail on both an empty ID and an unknown one,
// while combinedAttackSID may name nothing. Ranges fail only when both bounds are numbers in the
// wrong order: agility 30 to 20 is refused, luck 10 to "abc" is not.
TEST_F(CardTest, ValidationMessagesInCheckOrder) {
  struct Case {
    std::string column, value, message;
  } cases[] = {
      {"", "", ""},
      {"imageSID", "", "image : nullです"},
      {"imageDetailSID", "nope", "imageDetail : nullです"},
      {"frameLabelOfIcon", "", "frameLabelOfIcon : nullか空文字列です"},
      {"baseExpToGive", "", ""},  // an empty number cell is 0 and passes
      {"baseExpToGive", "abc", "baseExpToGive : NaNです"},
      {"effOfPrice", "x", "effOfPrice : NaNです"},
      {"maxLevelOfThisRank", "?", "maxLevelOfThisRank : NaNです"},
      {"maxLevelOfThisRace", "-", "maxLevelOfThisRace : NaNです"},
      {"jobSID", "ninja", "job : nullです"},
      {"attackSID", "", "attack : nullです"},
      {"attackSpSID", "missing", "attackSp : nullです"},
      {"partyAttackSID", "", "partyAttack : nullです"},
      {"partyAttackSpSID", "", "partyAttackSp : nullです"},
      {"agilityMin", "30", "agilityRange is invalid range."},
      {"pietyMax", "1", "pietyRange is invalid range."},
      {"luckMax", "abc", ""},  // a bound that is not a number passes
      {"combinedAttackSID", "nothing", ""},
  };
  // The column and value are printed on a mismatch, because the message alone would not tell which
  // case failed.
  for (const auto& c : cases) EXPECT_EQ(buildCards(cardLine(c.column, c.value)), c.message) << c.column << "=" << c.value;
}

// A column absent from the header is told apart from an empty cell: here the message says null
// only, while the empty frameLabelOfIcon cell in the cases above gives the longer "null or empty"
// text.
TEST_F(CardTest, MissingColumnIsLoggedThenFailsValidation) {
  std::string header = kHeader;
  // 17 is the length of "frameLabelOfIcon" plus its comma, so the neighbouring names stay
  // separated by exactly one comma.
  header.replace(header.find("frameLabelOfIcon,"), 17, "");
  std::string line = cardLine();
  // Drop the fifth cell (frameLabelOfIcon).
  size_t pos = 0;
  // Each round moves just past the next comma, so after four rounds pos is the start of the fifth
  // cell.
  for (int i = 0; i < 4; ++i) pos = line.find(',', pos) + 1;
  // The added 1 takes the trailing comma along: for "card," five characters go. Header and line
  // then have the same number of columns again.
  line.erase(pos, line.find(',', pos) - pos + 1);
  loadCsv<Card>(header + line);
  try {
    testsupport::buildAll<qwd::Card>();
    FAIL() << "build passed";
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.message(), "frameLabelOfIcon : nullです");
  }
}

// Rows are built in load order and nothing is rolled back. The first card keeps its job link, the
// second raises the error, and the third is present but was never linked, so its job is null.
TEST_F(CardTest, FailedRowStopsTheBuild) {
  EXPECT_EQ(buildCards(cardLine("", "", "a-1") + cardLine("attackSpSID", "none", "b-1") + cardLine("", "", "c-1")),
            "attackSp : nullです");
  EXPECT_TRUE(Card::findOneBySID("a-1")->job);
  EXPECT_FALSE(Card::findOneBySID("c-1")->job);
}

// The race is the part of the staticID before the first hyphen, so "esa-dark-1" gives "esa", and
// an ID without a hyphen is its own race.
TEST_F(CardTest, DerivedFields) {
  ASSERT_EQ(buildCards(cardLine() + cardLine("jobSID", "wizard", "esa-dark-1")), "");
  auto card = Card::findOneBySID("card0037-1");
  EXPECT_EQ(card->race(), "card0037");
  EXPECT_EQ(Card::findOneBySID("esa-dark-1")->race(), "esa");
  EXPECT_EQ(Card::getRace("boss"), "boss");
  EXPECT_EQ(card->spToAll(), 0);
  // The two rows differ only in staticID and jobSID, so the change from 0 to 1 does not come from
  // any other column.
  EXPECT_EQ(Card::findOneBySID("esa-dark-1")->spToAll(), 1);
  EXPECT_EQ(card->defTime(), 500);
  EXPECT_EQ(card->job->name, "戦士");
  EXPECT_EQ(card->attackSp->name, "大斬り");
  EXPECT_FALSE(card->combinedAttack);
  EXPECT_EQ(card->agilityRange, qwd::NumberPair(10.0, 20.0));
  // In memory the range is a pair, but the record form writes it as a plain list of two numbers.
  EXPECT_EQ(qwd::Card::toRecord(*card).get("agilityRange"), (platform::Value::List{10.0, 20.0}));
}

// A title is matched by job and rarity, a rank by job and rankNum. Both t1 and t2 fit a fighter of
// rarity N, and the earlier row wins. For rank number 2 the second and third rows fit, and again
// the earlier one is taken.
TEST_F(CardTest, TitleAndRankAreTheFirstMatchingRows) {
  loadCsv<qwd::Title>("staticID,name,jobSID,rarity\nt1,見習い,fighter,N\nt2,二番目,fighter,N\nt3,魔導,wizard,N\n");
  loadCsv<qwd::Rank>("name,jobSID,rankNum\n一等兵,fighter,1\n二等兵,fighter,2\n別の二等兵,fighter,2\n");
  ASSERT_EQ(buildCards(cardLine() + cardLine("rarity", "SR", "card0001-1")), "");
  auto card = Card::findOneBySID("card0037-1");
  EXPECT_EQ(card->title(), "見習い");
  EXPECT_EQ(card->rank(), "二等兵");  // the text "2" matches the number 2
  // No title row has rarity SR, so the result is null rather than an empty text or an error.
  EXPECT_FALSE(Card::findOneBySID("card0001-1")->title());
}

// Experience rows of levels 1 to 5 in which every total of level L is L * 10,
// except the ESA2 column family (L * 100); the tables are made from them.
void loadGrowthOfFiveLevels() {
  // Columns run by group, then key, then type. The value loops below must nest in the same order,
  // or totals would land under the wrong key.
  std::string header = "level";
  for (const char* group : {"expOf", "expTotalOf"})
    for (const char* key : {"ESA", "ESA2", "N", "HN", "R", "HR", "SR", "SSR", "SH"})
      for (const char* type : {"Regular", "FastSlow", "SlowFast"}) header += std::string(",") + group + type + key;
  std::string csv = header + "\n";
  for (int level = 1; level <= 5; ++level) {
    csv += std::to_string(level);
    for (int group = 0; group < 2; ++group)
      for (const char* key : {"ESA", "ESA2", "N", "HN", "R", "HR", "SR", "SSR", "SH"})
        for (int t = 0; t < 3; ++t)
          csv.append(",").append(std::to_string(group == 0 ? 1 : level * (std::string(key) == "ESA2" ? 100 : 10)));
    csv += "\n";
  }
  loadCsv<qwd::Growth>(csv);
  // Must follow the load, since the tables are made from the rows just read.
  qwd::Growth::makeArrayOfExp();
}

// The limit is the total at which the rank's top level begins, which is stored in the row of the
// level before. Top level 3 gives 20 and top level 1 gives 0. Top level 9 lies beyond the five
// loaded rows and gives NaN.
TEST_F(CardTest, MaxExpOfThisRankReadsTheExperienceKey) {
  loadGrowthOfFiveLevels();
  ASSERT_EQ(buildCards(cardLine() + cardLine("rarity", "ESA", "esa-1") + cardLine("rarity", "ESA", "esa-2") +
                       cardLine("maxLevelOfThisRank", "1", "low-1") + cardLine("maxLevelOfThisRank", "9", "high-1")),
            "");
  // Set after the build, so the result shows that the key is chosen when the method is called.
  // Both ESA cards were loaded with rankNum 2; this one now reads ESA and gives 20, not 200.
  Card::findOneBySID("esa-1")->rankNum = 1;
  EXPECT_EQ(Card::findOneBySID("card0037-1")->maxExpOfThisRank(), 20);  // level 3 begins at row 2's total
  EXPECT_EQ(Card::findOneBySID("esa-2")->maxExpOfThisRank(), 200);      // rankNum 2: the ESA2 tables
  EXPECT_EQ(Card::findOneBySID("esa-1")->maxExpOfThisRank(), 20);
  EXPECT_EQ(Card::findOneBySID("low-1")->maxExpOfThisRank(), 0);
  EXPECT_TRUE(std::isnan(Card::findOneBySID("high-1")->maxExpOfThisRank()));
}

// Two relation rows name card0037-1, and the later one replaces what the earlier one wrote. Empty
// slots are closed up while repeated IDs stay, so slots 1, 3 and 5 become a list of three.
TEST_F(CardTest, RelationWritesPromotionIntoCards) {
  ASSERT_EQ(buildCards(cardLine() + cardLine("", "", "card0026-1") + cardLine("", "", "card0037-2")), "");
  loadCsv<qwd::CardRelation>(
      "staticID,cardSID1ToEvolve,cardSID2ToEvolve,cardSID3ToEvolve,cardSID4ToEvolve,cardSID5ToEvolve,nextCardSID\n"
      "card0037-1,card0026-1,,,,,\n"
      "card0037-1,card0037-1,,card0037-1,,card0026-1,card0037-2\n"
      "card0026-1,ghost-1,,,,,nobody\n");
  testsupport::buildAll<qwd::CardRelation>();
  auto card = Card::findOneBySID("card0037-1");
  EXPECT_EQ(card->cardSIDsToEvolve, (std::vector<qwd::Text>{"card0037-1", "card0037-1", "card0026-1"}));
  ASSERT_EQ(card->cardsToEvolve.size(), 3u);
  EXPECT_EQ(card->cardsToEvolve[2].get(), Card::findOneBySID("card0026-1").get());
  EXPECT_EQ(card->nextCard.get(), Card::findOneBySID("card0037-2").get());
  auto other = Card::findOneBySID("card0026-1");
  // An unknown ID stays in the text list, and the card list holds null at the same index, so the
  // two lists keep matching positions.
  EXPECT_EQ(other->cardSIDsToEvolve, std::vector<qwd::Text>{"ghost-1"});
  EXPECT_FALSE(other->cardsToEvolve[0]);
  EXPECT_FALSE(other->nextCard);
  EXPECT_TRUE(Card::findOneBySID("card0037-2")->cardSIDsToEvolve.empty());
  EXPECT_FALSE(Card::findOneBySID("card0037-2")->nextCard);
}

// The two cards point at each other and the first also at itself. Shared pointers in such a ring
// would keep the cards alive for good unless the links are dropped when the cards are replaced.
TEST_F(CardTest, ReplacedCardsAreFreedThoughTheyNameEachOther) {
  ASSERT_EQ(buildCards(cardLine() + cardLine("", "", "card0037-2")), "");
  loadCsv<qwd::CardRelation>("staticID,cardSID1ToEvolve,nextCardSID\ncard0037-1,card0037-1,card0037-2\n"
                             "card0037-2,card0037-1,card0037-1\n");
  testsupport::buildAll<qwd::CardRelation>();
  // A weak pointer watches the card without owning it; a shared one held here would itself keep
  // the card from being freed.
  std::weak_ptr<Card> old = Card::findOneBySID("card0037-1");
  ASSERT_FALSE(old.expired());
  qwd::CardRelation::clear();  // the relation rows hold cards too
  ASSERT_EQ(buildCards(cardLine()), "");
  EXPECT_TRUE(old.expired());
}

// The card a relation row belongs to must exist, unlike the cards named in its other columns,
// where an unknown ID merely gives null.
TEST_F(CardTest, RelationNamingNoCardFails) {
  ASSERT_EQ(buildCards(cardLine()), "");
  loadCsv<qwd::CardRelation>("staticID,cardSID1ToEvolve,nextCardSID\nnone-1,card0037-1,\n");
  EXPECT_THROW(testsupport::buildAll<qwd::CardRelation>(), platform::Error);
}

TEST_F(CardTest, OwnizeMakesAFreshOwnedCardJoinedNow) {
  // The level of an owned card is worked out from its experience, so the growth tables have to be
  // there before level() is asked.
  loadGrowthOfFiveLevels();
  ASSERT_EQ(buildCards(cardLine()), "");
  clock.setWallMs(1767225600000);  // 2026-01-01 09:00:00 in Tokyo
  auto card = Card::findOneBySID("card0037-1");
  auto owned = card->ownize();
  ASSERT_TRUE(owned);
  EXPECT_EQ(owned->cardOwnedID().rfind("card0037-1-", 0), 0u) << owned->cardOwnedID();
  // The ID is the staticID, a hyphen and 36 further characters that differ between two calls, so
  // one card can be owned several times.
  EXPECT_EQ(owned->cardOwnedID().size(), std::string("card0037-1-").size() + 36) << owned->cardOwnedID();
  EXPECT_EQ(owned->cardSID(), "card0037-1");
  EXPECT_EQ(owned->base().get(), card.get());
  EXPECT_EQ(owned->expTotal(), 0);
  EXPECT_EQ(owned->skillLevel(), 1);
  EXPECT_EQ(owned->partySkillLevel(), 1);
  EXPECT_EQ(owned->bonusPoint(), 0);
  EXPECT_EQ(owned->hpGained(), 0);
  EXPECT_EQ(owned->trustPoint(), 0);
  EXPECT_FALSE(owned->isFav());
  EXPECT_FALSE(owned->hasBeenRead());
  EXPECT_EQ(owned->joinedAtStr(), "Thu Jan 1 09:00:00 GMT+0900 2026");
  EXPECT_EQ(owned->joinedAt()->ms, 1767225600000);
  EXPECT_EQ(owned->level(), 1);
  EXPECT_NE(card->ownize()->cardOwnedID(), owned->cardOwnedID());

  // With initial experience; the level stops at the rank's top (3).
  EXPECT_EQ(card->ownize(9)->level(), 1);
  EXPECT_EQ(card->ownize(10)->level(), 2);
  EXPECT_EQ(card->ownize(19)->level(), 2);
  EXPECT_EQ(card->ownize(20)->level(), 3);
  EXPECT_EQ(card->ownize(1000)->level(), 3);
  // Only the level is capped: 25 is above the 20 where the top level begins, and the total is
  // still kept whole.
  EXPECT_EQ(card->ownize(25)->expTotal(), 25);
}

}  // namespace
