// The bundled master data (assets/resourcesForLocalMode/utf-8) read in the collections' CSV dialect
// and taken through every stage of the pipeline: rows, dictionaries, build
// with every validation, sort and the experience tables.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "models/TempStore.h"
#include "models/relations/CardRelation.h"
#include "models/relations/RouteRelation.h"
#include "models/relations/StoryEventRelation.h"
#include "models/relations/TaskRelation.h"
#include "models/statics/Animation.h"
#include "models/statics/Appearance.h"
#include "models/statics/Area.h"
#include "models/statics/Attack.h"
#include "models/statics/AttackOfEnemy.h"
#include "models/statics/Battle.h"
#include "models/statics/Card.h"
#include "models/statics/Castle.h"
#include "models/statics/Challenge.h"
#include "models/statics/Chapter.h"
#include "models/statics/Coattack.h"
#include "models/statics/Colosseo.h"
#include "models/statics/CombinedAttack.h"
#include "models/statics/Config.h"
#include "models/statics/Enemy.h"
#include "models/statics/Fortune.h"
#include "models/statics/Gesture.h"
#include "models/statics/Growth.h"
#include "models/statics/GrowthOfUser.h"
#include "models/statics/Guide.h"
#include "models/statics/Image.h"
#include "models/statics/Item.h"
#include "models/statics/ItemHolder.h"
#include "models/statics/ItemType.h"
#include "models/statics/Job.h"
#include "models/statics/Label.h"
#include "models/statics/Lot.h"
#include "models/statics/Mission.h"
#include "models/statics/NewCommer.h"
#include "models/statics/PartyAttack.h"
#include "models/statics/PartyOfEnemy.h"
#include "models/statics/Place.h"
#include "models/statics/Present.h"
#include "models/statics/Rank.h"
#include "models/statics/Route.h"
#include "models/statics/SceneEvent.h"
#include "models/statics/Speech.h"
#include "models/statics/StoryEvent.h"
#include "models/statics/Talk.h"
#include "models/statics/Task.h"
#include "models/statics/Tip.h"
#include "models/statics/Trade.h"
#include "models/statics/Title.h"
#include "models/statics/Training.h"
#include "models/statics/Trap.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/display/Library.h"
#include "support/CatalogueRows.h"
#include "support/AssetsDir.h"

namespace {

using namespace qwd;

std::filesystem::path dataDir() { return qwd::test::assetsDir() / "resourcesForLocalMode" / "utf-8"; }

template <class M>
void loadBundled(std::set<std::string>& loaded) {
  std::ifstream in(dataDir() / (std::string(M::collectionName) + ".csv"), std::ios::binary);
  ASSERT_TRUE(in) << M::collectionName;
  std::stringstream text;
  text << in.rdbuf();
  testsupport::loadCsv<M>(text.str());
  loaded.insert(M::collectionName);
}

template <class... M>
std::set<std::string> loadAll() {
  std::set<std::string> loaded;
  (loadBundled<M>(loaded), ...);
  return loaded;
}

class BundledDataTest : public testsupport::CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    TempStore::resetCurrentChallenge();
    platform::LogCapture log;
    loaded = loadAll<Config, Image, Animation, ItemType, Trade, Chapter, Lot, Fortune, SceneEvent, Present,
                     AttackOfEnemy, Enemy, PartyOfEnemy, Battle, Area, Challenge, Colosseo, Trap, ItemHolder,
                     Mission, Castle, Route, RouteRelation, Place, Gesture, Attack, Job, Title, Rank, Item,
                     CombinedAttack, PartyAttack, Card, CardRelation, Growth, GrowthOfUser, Guide, Tip, Appearance,
                     Talk, Speech, StoryEvent, StoryEventRelation, NewCommer, Training, Task, TaskRelation, Label,
                     Coattack>();
    columnLines = log.lines();
  }

  // The pipeline's stages after the download, in pipeline order.
  void runStages() {
    const auto& list = ModelManager::collectionList();
    for (const auto* c : list) c->makeDic();
    for (const auto* c : list) {
      try {
        c->build();
      } catch (const platform::Error& e) {
        FAIL() << c->collectionName() << ": " << e.message();
      }
    }
    for (const auto* c : list) c->sort();
    for (const auto* c : list) c->afterPipeline();
  }

  std::set<std::string> loaded;
  std::vector<std::string> columnLines;
};

TEST_F(BundledDataTest, EveryCollectionBuildsWithoutAMessage) {
  for (const auto* c : ModelManager::collectionList())
    EXPECT_TRUE(loaded.count(std::string(c->collectionName()))) << c->collectionName() << " is not bundled";
  EXPECT_TRUE(columnLines.empty()) << columnLines.front();
  platform::LogCapture log;
  runStages();
  EXPECT_TRUE(log.lines().empty()) << log.lines().front();
  for (const auto* c : ModelManager::collectionList()) EXPECT_GT(c->size(), 0u) << c->collectionName();
}

TEST_F(BundledDataTest, TheWorldHoldsTogether) {
  runStages();
  // Areas carry gapless indexes and come in map order.
  const auto& areas = Area::instances();
  ASSERT_GE(areas.size(), 5u);
  for (size_t i = 0; i < areas.size(); ++i) EXPECT_EQ(areas[i]->index, static_cast<double>(i));
  // The places of every area are numbered 0, 1, 2 ... in sort order.
  for (const auto& area : areas) {
    auto places = Place::filter({{"areaSID", *area->staticID}});
    for (size_t i = 0; i < places.size(); ++i) EXPECT_EQ(places[i]->numInArea, static_cast<double>(i)) << *places[i]->staticID;
  }
  EXPECT_GE(Place::instances().size(), 30u);
  EXPECT_EQ(Place::findOneBySID(Place::SID_COLOSSEO)->type, "colosseo");
  EXPECT_EQ(Place::findOneBySID("A1_P1")->numInArea, 0);
  // Every city and port has a castle.
  for (const auto& list : {Place::cities(), Place::ports()})
    for (const auto& p : list) EXPECT_TRUE(Castle::findWhere({{"placeSID", *p->staticID}})) << *p->staticID;
  // Every weighted group has a card, so every draw yields one.
  for (const auto& lot : Lot::instances()) {
    const auto w = lot->ratios();
    for (size_t g = 0; g < Lot::kGroups; ++g)
      if (w[g] >= 1) {
        EXPECT_FALSE(lot->cardsOfGroup(g).empty()) << *lot->staticID << " " << Lot::groupNames[g];
      }
    for (const auto& card : lot->pick(5)) EXPECT_TRUE(card) << *lot->staticID;
  }
  // Challenge bosses are paired with drop tables (the build checks it) and
  // every colosseum mission has its fights.
  EXPECT_FALSE(Challenge::instances().empty());
  // Experience tables start from level 1 and rise.
  const auto& ceil = Growth::ceilings("N", "Regular");
  ASSERT_GE(ceil.size(), 2u);
  EXPECT_TRUE(std::is_sorted(ceil.begin(), ceil.end()));
  EXPECT_EQ(GrowthOfUser::getCurrentLevel(0), 1);
  // Cards resolve their jobs, attacks and pictures (the build checks it);
  // every card's title and rank exist.
  EXPECT_GE(Card::instances().size(), 120u);
  for (const auto& card : Card::instances()) {
    EXPECT_TRUE(card->title()) << *card->staticID;
    EXPECT_TRUE(card->rank()) << *card->staticID;
  }
  EXPECT_GE(Enemy::instances().size(), 60u);
  // Routes crossing an area border are linked both ways.
  for (const auto& r : Route::instances()) {
    if (r->nextRoute) {
      EXPECT_EQ(r->nextRoute->prevRoute.get(), r.get()) << *r->staticID;
    }
    for (const auto& p : r->placesToTrace) EXPECT_EQ(p->areaSID, r->areaSID) << *r->staticID;
  }
  // Every mission belongs to a place; every quest place has a boss.
  for (const auto& p : Place::instances()) {
    if (p->type != "road" && p->type != "dungeon" && p->type != "colosseo") continue;
    auto missions = Mission::filter({{"placeSID", *p->staticID}});
    ASSERT_FALSE(missions.empty()) << *p->staticID;
    bool boss = false;
    for (const auto& m : missions) boss = boss || !m->partyOfEnemyAsBossStr.value_or("").empty();
    EXPECT_TRUE(boss) << *p->staticID;
  }
}

TEST_F(BundledDataTest, CacheFilesBringBackTheBuiltRows) {
  runStages();
  const auto& list = ModelManager::collectionList();
  for (const auto* c : list) c->save();
  const auto cards = Card::instances().size();
  for (const auto* c : list) c->clear();
  for (const auto* c : list) EXPECT_TRUE(c->load()) << c->collectionName();
  for (const auto* c : list) c->link();
  EXPECT_EQ(Card::instances().size(), cards);
  // Derived fields come back without a build, references linked anew.
  for (const auto& card : Card::instances()) {
    ASSERT_TRUE(card->job) << *card->staticID;
    EXPECT_EQ(card->job.get(), Job::findOneBySID(*card->jobSID).get());
    EXPECT_LE(card->agilityRange.first, card->agilityRange.second);
  }
  for (const auto& r : Route::instances())
    if (r->nextRouteSID && !r->nextRouteSID->empty()) {
      EXPECT_TRUE(r->nextRoute) << *r->staticID;
    }
  // The gesture the attack records share as a part of their columns.
  size_t gestures = 0;
  auto linkedGestures = [&gestures](const auto& rows) {
    for (const auto& a : rows) {
      if (!a->gestureSID || a->gestureSID->empty()) continue;
      EXPECT_EQ(a->gesture.get(), Gesture::findOneBySID(*a->gestureSID).get()) << *a->staticID;
      gestures += a->gesture ? 1 : 0;
    }
  };
  linkedGestures(Attack::instances());
  linkedGestures(PartyAttack::instances());
  linkedGestures(CombinedAttack::instances());
  EXPECT_GT(gestures, 0u);
  for (const auto& f : Fortune::instances()) EXPECT_TRUE(f->ratiosOfItemsToDrop.isList()) << *f->staticID;
  for (const auto& e : StoryEvent::instances())
    EXPECT_TRUE(e->appearanceSIDsAndIndexOfDescToBeUpdated.isList()) << *e->staticID;
  // Drawing still works from the restored rows.
  for (const auto& lot : Lot::instances())
    for (const auto& card : lot->pick(3)) EXPECT_TRUE(card) << *lot->staticID;
  for (const auto& f : Fortune::instances()) f->pick();
}

}  // namespace

// Every sound the bundled data names has a file in the installed library
// (assets/sounds), so the sound getters never refuse a bundled row.
TEST_F(BundledDataTest, EverySoundTheDataNamesIsInstalled) {
  runStages();
  auto both = [](const auto& rows) {
    for (const auto& r : rows) {
      EXPECT_NO_THROW(r->soundActClassObj()) << *r->staticID;
      EXPECT_NO_THROW(r->soundSufferedClassObj()) << *r->staticID;
    }
  };
  both(Attack::instances());
  both(CombinedAttack::instances());
  both(AttackOfEnemy::instances());
  both(PartyAttack::instances());
  for (const auto& a : Area::instances()) {
    EXPECT_NO_THROW(a->mainBgmClassObj()) << *a->staticID;
    EXPECT_NO_THROW(a->movieSoundClassObj()) << *a->staticID;
  }
  for (const auto& e : Enemy::instances()) EXPECT_NO_THROW(e->winSeClass()) << *e->staticID;
  for (const auto& m : Mission::instances()) EXPECT_NO_THROW(m->soundOfBossClass()) << *m->staticID;
  for (const auto& c : Castle::instances()) {
    EXPECT_NO_THROW(c->battleSoundClass()) << *c->staticID;
    EXPECT_NO_THROW(c->attackSoundClass()) << *c->staticID;
    EXPECT_NO_THROW(c->winSoundClass()) << *c->staticID;
    EXPECT_NO_THROW(c->loseSoundClass()) << *c->staticID;
    EXPECT_NO_THROW(c->seClass()) << *c->staticID;
  }
  ASSERT_FALSE(Place::instances().empty());
  const auto& place = Place::instances().front();
  EXPECT_NO_THROW(place->battleSoundClass());
  EXPECT_NO_THROW(place->dungeonSoundClass());
  EXPECT_NO_THROW(place->winSoundClass());
  EXPECT_NO_THROW(place->loseSoundClass());
  EXPECT_NO_THROW(place->firstContactSoundClass());
}

// The result movies a quest's floors and its boss play are named by the
// places; each name is a symbol of the bundled library, else the movie is
// skipped at the clear.
TEST_F(BundledDataTest, EveryClearMovieThePlacesNameIsInTheLibrary) {
  platform::Library library;
  ASSERT_NO_THROW(library.loadDirectory(qwd::test::assetsDir() / "library"));
  size_t named = 0;
  for (const auto& place : Place::instances()) {
    for (const Text* movie : {&place->eventMov, &place->missionMov}) {
      if (movie->str().empty()) continue;
      ++named;
      EXPECT_TRUE(library.has(movie->str())) << *place->staticID << " names " << movie->str();
    }
  }
  EXPECT_GT(named, 0u);
}
