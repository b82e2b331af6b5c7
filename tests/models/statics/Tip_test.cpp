/*
 * Feeds short CSV tables to the static catalogues and checks what the records derive from their
 * flat columns: text and face pairs, lists parsed from one cell, pictures per face and sort keys.
 * Each test loads its rows, runs the derivation it is about, and reads the records back by key.
 * The tables are kept tiny so that each row stands for one edge case, such as a gap, an unknown id
 * or a repeated key.
 */
#include "models/statics/Tip.h"

#include <gtest/gtest.h>

#include "models/statics/Appearance.h"
#include "models/statics/Area.h"
#include "models/statics/Guide.h"
#include "models/statics/Image.h"
#include "models/statics/NewCommer.h"
#include "platform/core/Error.h"
#include "support/CatalogueRows.h"

namespace {

using namespace qwd;
using testsupport::buildAll;
using testsupport::loadCsv;
using Pairs = std::vector<std::pair<std::string, std::string>>;

class TipTest : public testsupport::CatalogueTest {};

TEST_F(TipTest, BalloonsTakeTheFaceOfTheirPosition) {
  loadCsv<Area>("staticID,name,index\nA1,一,1\nA2,二,2\n");
  // Empty lines are dropped before faces are handed out, so a face belongs to the position of a
  // balloon and not to its column. In "gap" the text 三 sits in line3 but is the second balloon, so
  // it takes face2, Angry, and face3, Leaving, is left over. A balloon whose face cell is empty
  // gets "Default".
  loadCsv<Tip>(
      "staticID,areaSIDsStr,category,line1,line2,line3,line4,line5,line6,line7,line8,face1,face2,face3,face4,face5,"
      "face6,face7,face8\n"
      "one,A1,,こんにちは,,,,,,,,,,,,,,,\n"
      "gap,\"[A1, A2]\",,一,,三,,,,,,Smile,Angry,Leaving,,,,,\n"
      "none,\"ghost,A2\",,,,,,,,,,Smile,,,,,,,\n");
  buildAll<Tip>();
  EXPECT_EQ(Tip::findOneBySID("one")->getPairs(), (Pairs{{"こんにちは", "Default"}}));
  EXPECT_EQ(Tip::findOneBySID("gap")->getPairs(), (Pairs{{"一", "Smile"}, {"三", "Angry"}}));
  EXPECT_EQ(Tip::findOneBySID("gap")->toArray(), (std::vector<std::string>{"一", "三"}));
  // A face without a line makes no balloon.
  EXPECT_TRUE(Tip::findOneBySID("none")->getPairs().empty());
  auto inA1 = Tip::filterByAreaSID("A1");
  ASSERT_EQ(inA1.size(), 2u);
  // Matches come back in the order of the rows: "one", then "gap".
  EXPECT_EQ(inA1[1]->staticID, "gap");
  EXPECT_EQ(Tip::filterByAreaSID("A2").size(), 2u);  // the unknown entry is skipped
  EXPECT_TRUE(Tip::filterByAreaSID("A9").empty());
}

TEST_F(TipTest, GuidesKeyedByPlace) {
  // Both rows carry the same key. The lookup returns the later one, while instances() still holds
  // both. Its third text, 五, stands in text5 but takes face3, and 二 falls back to "Default"
  // because face2 is empty.
  loadCsv<Guide>(
      "placeSID,text1,text2,text3,text4,text5,text6,text7,text8,face1,face2,face3,face4,face5,face6,face7,face8\n"
      "A1_P1,古い,,,,,,,,,,,,,,,\n"
      "A1_P1,一,二,,,五,,,,Smile,,Angry,,Leaving,,,\n");
  buildAll<Guide>();
  auto g = Guide::findOneBySID("A1_P1");
  EXPECT_EQ(g->getPairs(), (Pairs{{"一", "Smile"}, {"二", "Default"}, {"五", "Angry"}}));
  EXPECT_EQ(Guide::instances().size(), 2u);
  // No place row is loaded here, so the link stays empty.
  EXPECT_FALSE(g->place);
}

TEST_F(TipTest, AppearanceFacesAndLists) {
  loadCsv<Image>("staticID,name,chapter,updatedStr\ndef,,1,\nangry,,1,\n");
  loadCsv<Appearance>(
      "staticID,name,imageSID,imageSIDOfSmile,imageSIDOfAngry,imageSIDOfConfusing,imageSIDOfLeaving,coordinateStr,"
      "sizeStr,description1,description2,description3,description4,description5\n"
      "radios,ラディオス,def,,angry,,,\"120,300\",,一,二,,,五\n"
      "broken,壊れ,,,,,,\"120,\",,,,,,\n");
  // Built singly, because building the whole table would also reach "broken", whose build()
  // throws.
  Appearance::findOneBySID("radios")->build();
  auto a = Appearance::findOneBySID("radios");
  EXPECT_EQ(a->coordinate, (platform::Value::List{120, 300}));
  EXPECT_EQ(a->size, platform::Value::List{});
  EXPECT_EQ(a->face2Image("Default")->staticID, "def");
  EXPECT_EQ(a->face2Image("Angry")->staticID, "angry");
  // A face without a picture of its own gives null; it does not fall back to the default picture.
  EXPECT_FALSE(a->face2Image("Smile"));
  // Unlike balloons, descriptions keep their gaps, so an index still matches its column.
  EXPECT_EQ(a->descriptions, (std::vector<qwd::Text>{"一", "二", "", "", "五"}));
  // A wholly empty cell parses to an empty list, as sizeStr shows above, but "120," with its
  // second number left out is an error.
  EXPECT_THROW(Appearance::findOneBySID("broken")->build(), platform::Error);
}

TEST_F(TipTest, AllBitmapsOfACharacterWithoutPictures) {
  loadCsv<Appearance>("staticID,name,imageSID\nnobody,誰か,\n");
  buildAll<Appearance>();
  std::optional<Appearance::FaceBitmaps> faces;
  Appearance::findOneBySID("nobody")->getAllBitmap().then([&](const Appearance::FaceBitmaps& f) { faces = f; });
  // Turns the loop without moving time, so that a pending result can reach the callback.
  loop.advance(0);
  ASSERT_TRUE(faces);
  // Each face has an entry even when it has no bitmap.
  EXPECT_EQ(faces->size(), 5u);
  for (const auto& [face, bitmap] : *faces) EXPECT_FALSE(bitmap) << face;
}

TEST_F(TipTest, BannersKeyedAndSortedByOrder) {
  // The table has no staticID column: the key is taken from orderOfBanner, and an empty cell
  // counts as 0. The rows 3, 1, 2 and empty therefore sort to the keys 0, 1, 2, 3.
  loadCsv<NewCommer>("orderOfBanner,imageSIDOfBanner,imageSIDOfCardDetail\n3,,\n1,,\n2,,\n,,\n");
  NewCommer::sort();
  std::vector<std::string> keys;
  for (const auto& n : NewCommer::instances()) keys.emplace_back(*n->staticID);
  EXPECT_EQ(keys, (std::vector<std::string>{"0", "1", "2", "3"}));
  EXPECT_EQ(NewCommer::findOneBySID("2")->orderOfBanner, 2);
}

}  // namespace
