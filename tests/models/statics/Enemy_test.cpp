/*
 * Checks how enemies, attacks, gestures, scene events, talks and training courses are read from
 * CSV text and linked by ID. Each test loads the small tables it needs, builds those whose links
 * or lists need a build step, and reads the objects back. Referenced tables are loaded before the
 * build that looks them up. The cases mostly concern odd input: empty slots, unknown IDs, repeated
 * keys and lists written in a cell.
 */
#include "models/statics/Enemy.h"

#include <gtest/gtest.h>

#include <cmath>

#include "models/statics/Attack.h"
#include "models/statics/Coattack.h"
#include "models/statics/Gesture.h"
#include "models/statics/PartyAttack.h"
#include "models/statics/PartyOfEnemy.h"
#include "models/statics/SceneEvent.h"
#include "models/statics/Speech.h"
#include "models/statics/Talk.h"
#include "models/statics/Training.h"
#include "platform/core/Error.h"
#include "platform/display/Library.h"
#include "support/CatalogueRows.h"

namespace {

using namespace qwd;
using testsupport::buildAll;
using testsupport::loadCsv;

class EnemyTest : public testsupport::CatalogueTest {};

TEST_F(EnemyTest, PartiesCloseUpTheirSlots) {
  loadCsv<Enemy>("staticID,name,isForwardPositionBool,poison,paralysis\nslime,,1,deadly,none\nbat,,,mild,\n");
  // Slots 1, 3, 5 and 6 of party p are filled, but slot 5 names an unknown enemy. It is dropped
  // like an empty slot, leaving slime, bat, slime in slot order.
  loadCsv<PartyOfEnemy>(
      "staticID,name,enemySID1,enemySID2,enemySID3,enemySID4,enemySID5,enemySID6,fortuneSID\n"
      "p,,slime,,bat,,ghost,slime,\n"
      "empty,,,,,,,nobody,\n");
  buildAll<PartyOfEnemy>();
  auto p = PartyOfEnemy::findOneBySID("p");
  ASSERT_EQ(p->enemies.size(), 3u);
  EXPECT_EQ(p->enemies[0]->staticID, "slime");
  EXPECT_EQ(p->enemies[1]->staticID, "bat");
  EXPECT_EQ(p->enemies[2]->staticID, "slime");
  EXPECT_FALSE(p->enemy5);
  EXPECT_TRUE(PartyOfEnemy::findOneBySID("empty")->enemies.empty());
  auto slime = Enemy::findOneBySID("slime");
  EXPECT_EQ(slime->poisonIntensity(), 3);
  EXPECT_EQ(slime->paralysisIntensity(), 0);
  // A word that is not known gives NaN, not 0, so it can be told apart from "none".
  EXPECT_TRUE(std::isnan(Enemy::findOneBySID("bat")->poisonIntensity()));
  EXPECT_TRUE(slime->isForwardPosition());
  EXPECT_FALSE(Enemy::findOneBySID("bat")->isForwardPosition());
}

TEST_F(EnemyTest, GesturesAttacksAndCoattacks) {
  // The paths are quoted because they contain commas. An empty path gives an empty list, whereas a
  // gap between two commas is an error.
  loadCsv<Gesture>("staticID,name,pathStr\nz,,\"0,1,2,9,16\"\nnone,,\nbad,,\"0,,1\"\n");
  Gesture::findOneBySID("z")->build();
  Gesture::findOneBySID("none")->build();
  EXPECT_EQ(Gesture::findOneBySID("z")->path, (platform::Value::List{0, 1, 2, 9, 16}));
  EXPECT_EQ(Gesture::findOneBySID("none")->path, platform::Value::List{});
  EXPECT_THROW(Gesture::findOneBySID("bad")->build(), platform::Error);
  loadCsv<Attack>("staticID,name,isSp,gestureSID\na,,0,\nb,,1,z\nc,,,\nd,,1,ghost\n");
  buildAll<Attack>();
  // Only rows with isSp 1 count, so the empty cell of c is left out. The unknown gesture of d
  // becomes null without failing the build.
  auto sp = Attack::sp();
  ASSERT_EQ(sp.size(), 2u);
  EXPECT_EQ(sp[0]->gesture->staticID, "z");
  EXPECT_FALSE(sp[1]->gesture);
  loadCsv<PartyAttack>("staticID,name,isSp\nx,,1\ny,,0\n");
  EXPECT_EQ(PartyAttack::sp().size(), 1u);
  EXPECT_FALSE(Coattack::findByCardSID("card0026-1"));  // no rows loaded
  // The cell may hold a bracketed list or one bare ID. Both rows name card0026-1, and the earlier
  // row is the one found.
  loadCsv<Coattack>(
      "staticID,name,cardSIDsToCooperateStr,gestureSIDToCommand,imageSIDOfEffect\n"
      "co1,連携,\"[card0037-1, card0026-1]\",z,\nco2,別,card0026-1,,\n");
  buildAll<Coattack>();
  EXPECT_EQ(Coattack::findByCardSID("card0026-1")->staticID, "co1");
  // IDs are compared whole; the beginning of one does not match.
  EXPECT_FALSE(Coattack::findByCardSID("card0026"));
  EXPECT_EQ(Coattack::findOneBySID("co1")->gestureToCommand->staticID, "z");
}

TEST_F(EnemyTest, SceneEventsTalksAndSpeeches) {
  // Sorting goes by scene type, then by index, so "bar" comes before "city" and a before b. The
  // column counts from 1 and the field from 0. The flag accepts "true" in any mix of case, but not
  // "1".
  loadCsv<SceneEvent>(
      "staticID,name,sceneType,indexOnSceneType,isForEndlessEvent\nb,,city,2,TrUe\na,,city,1,1\nc,,bar,,yes\n");
  SceneEvent::sort();
  std::vector<std::string> order;
  for (const auto& s : SceneEvent::instances()) order.emplace_back(*s->staticID);
  EXPECT_EQ(order, (std::vector<std::string>{"c", "a", "b"}));
  EXPECT_EQ(SceneEvent::findOneBySID("a")->indexOnSceneType, 0);
  EXPECT_TRUE(SceneEvent::findOneBySID("b")->isForEndlessEvent);
  EXPECT_FALSE(SceneEvent::findOneBySID("a")->isForEndlessEvent);
  loadCsv<Talk>("staticID,name,characterSIDToTalk\nt,,\nsilent,,\n");
  // Several rows share one talkSID. The talk returns them in load order (3, 1, 2), not by
  // speechNumber, while a lookup by ID gives the last row loaded.
  loadCsv<Speech>("talkSID,speechNumber,text\nt,3,三\nother,1,x\nt,1,一\nt,2,二\n");
  auto speeches = Talk::findOneBySID("t")->speeches();
  ASSERT_EQ(speeches.size(), 3u);
  EXPECT_EQ(speeches[0]->text, "三");
  EXPECT_EQ(speeches[2]->text, "二");
  EXPECT_EQ(Speech::findOneBySID("t")->text, "二");
  EXPECT_TRUE(Talk::findOneBySID("silent")->speeches().empty());
}

TEST_F(EnemyTest, MotionClipsComeFromTheLibrary) {
  auto& library = platform::Library::instance();
  // The symbol library is shared by the whole process, so the symbol is loaded only once.
  if (!library.has("catalogueTestSlash"))
    library.loadText("catalogue_test.json", R"({"symbols": {"catalogueTestSlash": {"kind": "movieclip", "frames": 4}}})");
  // The row has no clip column: the staticID itself is the symbol name, and one without a symbol
  // throws.
  loadCsv<Attack>("staticID,name,isSp\ncatalogueTestSlash,,0\nnoClip,,0\n");
  EXPECT_EQ(Attack::findOneBySID("catalogueTestSlash")->motionClassObj().get(), &library.symbol("catalogueTestSlash"));
  EXPECT_THROW(Attack::findOneBySID("noClip")->motionClassObj(), platform::Error);
}

TEST_F(EnemyTest, TrainingCourses) {
  loadCsv<Training>(
      "staticID,category,typeOfTraining,name,raritiesStrOfGestures\n"
      "c1,battle,competition,,\"[SR, SSR]\"\nt1,battle,trial,,\nc2,battle,competition,,N\n");
  buildAll<Training>();
  EXPECT_EQ(Training::findOneBySID("c1")->raritiesOfGestures, (std::vector<qwd::Text>{"SR", "SSR"}));
  EXPECT_TRUE(Training::findOneBySID("t1")->raritiesOfGestures.empty());
  // Both c1 and c2 meet the two conditions; the earlier row is returned.
  EXPECT_EQ(Training::findWhere({{"category", "battle"}, {"typeOfTraining", "competition"}})->staticID, "c1");
}

}  // namespace
