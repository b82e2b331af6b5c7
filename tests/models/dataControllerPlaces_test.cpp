// Places, areas, routes, enemies and the colosseum list of the facade, over
// the bundled master data with a player signed in offline.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "OfflineFacadeFixture.h"
#include "models/app/AreaArrayBuilder.h"
#include "models/app/EnemyEntryMaker.h"
#include "models/app/MapProgress.h"
#include "models/app/PlaceObjectBuilder.h"
#include "models/app/Topography.h"
#include "models/statics/Area.h"
#include "models/statics/Battle.h"
#include "models/statics/Challenge.h"
#include "models/statics/Colosseo.h"
#include "models/statics/Enemy.h"
#include "models/statics/Fortune.h"
#include "models/statics/Guide.h"
#include "models/statics/Image.h"
#include "models/statics/Item.h"
#include "models/statics/ItemHolder.h"
#include "models/statics/Lot.h"
#include "models/statics/Mission.h"
#include "models/statics/PartyOfEnemy.h"
#include "models/statics/Place.h"
#include "models/statics/Route.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"

namespace {

using platform::Record;
using platform::Value;
using qwd::PlaceObject;
using testfacade::areaState;
using testfacade::placeState;
using testfacade::routeState;
using testfacade::situation;

// Fixture for tests that compare built objects with the master data they come from. Enemies are
// compared as ordered lists of staticIDs, which enemiesOf reads through a group's indexes and
// slotsOf reads straight from a party's slots. Several tests edit rows through the shared pointers
// that fromDic returns, so an object built later in the same test sees the edit, and the order of
// edit and build matters.
class PlacesTest : public testfacade::OfflineFacadeFixture {
 protected:
  // The staticIDs of the enemies the indexes of `party` point at.
  static std::vector<std::string> enemiesOf(const std::vector<size_t>& party,
                                            const std::vector<std::shared_ptr<qwd::EnemyEntry>>& entry) {
    std::vector<std::string> out;
    // The indexes count into the entry list of the same group, so `party` and `entry` must come
    // from one group. at() throws on an index past the entries, which fails the test rather than
    // reading beyond the vector.
    for (size_t i : party) out.push_back(entry.at(i)->staticID);
    return out;
  }
  static std::vector<std::string> slotsOf(const std::string& partySID) {
    std::vector<std::string> out;
    // Slot order and repeated enemies are kept, so a comparison with enemiesOf also covers order
    // and duplicates.
    for (const auto& e : qwd::PartyOfEnemy::fromDic(partySID)->enemies) out.push_back(e.key().str());
    return out;
  }
  void TearDown() override {
    // The chosen challenge and boss index are static and outlive the test object. Without the
    // reset, the colosseum test's choice would still be set when the next test builds a colosseum.
    qwd::TempStore::resetClassState();
    OfflineFacadeFixture::TearDown();
  }
};

TEST_F(PlacesTest, TheAreaListHoldsEveryAreaByIndexWithItsPlacesNumberedAsInTheArea) {
  auto areas = facade->makeAreaArray();
  ASSERT_EQ(areas.size(), qwd::Area::instances().size());
  std::set<std::string> labels;
  for (size_t n = 0; n < areas.size(); ++n) {
    const auto& a = areas[n];
    EXPECT_EQ(a.area_num, static_cast<double>(n));
    EXPECT_EQ(qwd::Area::fromDic(a.staticID)->index, static_cast<double>(n));
    for (size_t k = 0; k < a.pointArray.size(); ++k) {
      // A place that can't be built leaves an empty slot, so this has to stop the test before the
      // pointer is followed.
      ASSERT_TRUE(a.pointArray[k]) << a.staticID << " " << k;
      auto place = qwd::Place::fromDic(a.pointArray[k]->staticID);
      EXPECT_EQ(place->areaSID, a.staticID);
      // The position in pointArray is the place's number in its area. A slot must therefore never
      // be closed up or reordered, because routes and the current point refer to places by that
      // position.
      EXPECT_EQ(place->numInArea, static_cast<double>(k));
      labels.insert(a.pointArray[k]->label);
    }
  }
  // The labels are gathered over all areas, so equality shows both that each of the five kinds
  // occurs at least once and that no other label does.
  EXPECT_EQ(labels, (std::set<std::string>{"city", "port", "road", "dungeon", "colosseo"}));
  EXPECT_TRUE(qwd::AreaArrayBuilder::hasPlayablePlace(areas));
  // The facade built its own at construction.
  EXPECT_EQ(facade->areaArray.size(), areas.size());
  EXPECT_TRUE(facade->hasPlayablePlace());
  EXPECT_EQ(facade->placeExpricateArray.size(), qwd::Guide::instances().size());
}

TEST_F(PlacesTest, TheThreeFormsCarryTheirOwnKeys) {
  // City form: the castle with its terrain, flags and rewards (items, then the card row).
  auto city = facade->getThePlaceObject("A1_P1");
  EXPECT_EQ(city.form, PlaceObject::Form::City);
  EXPECT_EQ(city.top_btn, (std::vector<double>{0, 1, 2, 3, 4}));
  EXPECT_EQ(city.x, 120);
  EXPECT_EQ(city.y, 160);
  EXPECT_EQ(city.mainBgmClass, qwd::Area::fromDic("A1")->mainBgmClass.str());
  EXPECT_EQ(city.numOfCardsToPick, 1);
  ASSERT_TRUE(city.castleData);
  const auto& castle = *city.castleData;
  // The castle's ID is derived from the place: "castle-" followed by the place's staticID.
  EXPECT_EQ(castle.staticID, "castle-A1_P1");
  ASSERT_TRUE(castle.topo);
  EXPECT_EQ(castle.topo->topo_name, "平地");
  EXPECT_EQ(castle.topo->inful, 1.15);
  ASSERT_EQ(castle.flag.size(), 3u);
  EXPECT_EQ(castle.flag[1].x, 320);
  EXPECT_EQ(castle.flag[1].y, 170);
  // Three item rows and one card row make four; the card row comes last, at index 3.
  ASSERT_EQ(castle.getItem.size(), 4u);
  // A reward row is named by the item's type, not by the item: the row for crystal-50 carries that
  // item's type as name_id and the amount 50 separately.
  EXPECT_EQ(castle.getItem[0].name_id, qwd::Item::fromDic("crystal-50")->itemTypeSID.str());
  EXPECT_EQ(castle.getItem[0].quantity, 50);
  EXPECT_EQ(castle.getItem[0].percent, 30);
  EXPECT_EQ(castle.getItem[2].percent, 10);
  EXPECT_EQ(castle.getItem[3].name_id, "card");
  EXPECT_EQ(castle.getItem[3].item_name, "兵士");
  EXPECT_EQ(castle.getItem[3].mc, "soliderCardBase");
  EXPECT_EQ(castle.getItem[3].percent, 40);
  EXPECT_TRUE(castle.getItem[3].lot);

  // Quest form: one floor and one enemy group per mission by number; the
  // boss from the first mission naming one.
  auto road = facade->getThePlaceObject("A1_P2");
  EXPECT_EQ(road.form, PlaceObject::Form::Quest);
  EXPECT_EQ(road.battle_sound, "bgm_battle");
  EXPECT_EQ(road.dangeons_sound, "bgm_dangons");
  EXPECT_EQ(road.first_contact_se, "otakebi_se");
  // This place has three missions, so it gets three floors and, below, three enemy groups. Floor n
  // and group n belong to the same mission, in number order from M1 at index 0 to M3 at index 2.
  ASSERT_EQ(road.mission.size(), 3u);
  EXPECT_EQ(road.mission[0].staticID, "A1_P2_M1");
  EXPECT_EQ(road.mission[2].staticID, "A1_P2_M3");
  EXPECT_EQ(road.mission[0].fortunesOfBoxes.size(), 7u);
  // The holder's form follows the kind of place: travelers on a road and in the colosseum, boxes
  // in a dungeon.
  for (const auto& floor : road.mission)
    for (const auto& h : floor.itemHolders) EXPECT_EQ(h.itemHolder->form, "traveler");
  ASSERT_EQ(road.monsters.size(), 3u);
  ASSERT_EQ(road.monsters[0].party.size(), 3u);
  // party[1] holds indexes, not enemies. They are resolved through the entry list of the same
  // group before being compared with the slots of the party at position 1.
  EXPECT_EQ(enemiesOf(road.monsters[0].party[1], road.monsters[0].entry), slotsOf("party-A1-4"));
  EXPECT_EQ(road.monsters[0].partiesOfEnemy[1]->staticID, "party-A1-4");
  EXPECT_EQ(road.boss.partyOfEnemy->staticID, "party-A1_P2-boss");
  EXPECT_EQ(enemiesOf(road.boss.party, road.boss.entry), slotsOf("party-A1_P2-boss"));

  auto dungeon = facade->getThePlaceObject("A1_P3");
  for (const auto& floor : dungeon.mission)
    for (const auto& h : floor.itemHolders) EXPECT_EQ(h.itemHolder->form, "box");
}

TEST_F(PlacesTest, PartiesSharingAnEnemyShareOneEntry) {
  // party-A1-3 [giantRat, goblin, raven] and party-A1-4 [slime, giantRat, goblin, raven].
  auto d = qwd::EnemyEntryMaker::decomposeIntoIndexesAndValues(
      {qwd::PartyOfEnemy::fromDic("party-A1-3"), qwd::PartyOfEnemy::fromDic("party-A1-4")});
  // Values are listed in order of first appearance. The first party yields 0, 1 and 2; of the
  // second, only the slime is new and becomes 3, so its slots slime, rat, goblin, raven read 3, 0,
  // 1, 2.
  EXPECT_EQ(d.values, (std::vector<std::string>{"giantRatLv1", "goblinLv1", "blackRavenLv1", "slimeLv1"}));
  EXPECT_EQ(d.indexes, (std::vector<std::vector<size_t>>{{0, 1, 2}, {3, 0, 1, 2}}));
  // A party holding one enemy twice: one value, the position repeated.
  auto twice = qwd::EnemyEntryMaker::decomposeIntoIndexesAndValues({qwd::PartyOfEnemy::fromDic("party-punish-r1")});
  EXPECT_EQ(twice.values, (std::vector<std::string>{"banditLv1", "blackRavenLv1"}));
  EXPECT_EQ(twice.indexes, (std::vector<std::vector<size_t>>{{0, 0, 1}}));

  // In a place object a change to one slot's entry shows in every party.
  auto road = facade->getThePlaceObject("A1_P2");
  // The group is const, but it holds shared pointers, so the entries they point at can still be
  // changed.
  const auto& g = road.monsters[0];
  auto& first = g.entry[g.party[0][0]];
  first->pos = false;
  // Slot 1 of the second party and slot 0 of the first are the same giant rat. Both indexes lead
  // to one entry, so the change made through the first party is visible here.
  EXPECT_FALSE(g.entry[g.party[1][1]]->pos);
  EXPECT_EQ(g.entry[g.party[1][1]].get(), first.get());
}

TEST_F(PlacesTest, GetEntryGivesEverySlotAnEntryOfItsOwnWithBothPicturesDecoded) {
  auto p = facade->getEntry(*qwd::PartyOfEnemy::fromDic("party-punish-r1"));
  ASSERT_TRUE(settle(p));
  ASSERT_TRUE(p.isFulfilled()) << p.error().message();
  const auto& entries = p.value();
  // The party's slots are bandit, bandit, raven. A place object would share one entry between the
  // bandits, giving two; getEntry gives three, so each bandit can change without the other.
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0]->staticID, "banditLv1");
  EXPECT_EQ(entries[1]->staticID, "banditLv1");
  EXPECT_NE(entries[0].get(), entries[1].get());
  EXPECT_TRUE(entries[0]->img());
  EXPECT_TRUE(entries[0]->thumb());
  EXPECT_EQ(entries[0]->title, "MON");
  EXPECT_EQ(entries[0]->sp_attack, entries[0]->attack);
}

TEST_F(PlacesTest, TheColosseumFollowsTheChallengeChosenBeforeTheObjectIsBuilt) {
  const auto firstParty = qwd::PartyOfEnemy::instances().front();
  const auto firstFortune = qwd::Fortune::instances().front();
  // No challenge: the catalogue's first party everywhere, the first fortune.
  auto none = facade->getThePlaceObject(qwd::Place::SID_COLOSSEO);
  ASSERT_EQ(none.monsters.size(), 3u);
  for (const auto& g : none.monsters) {
    ASSERT_EQ(g.partiesOfEnemy.size(), 1u);
    // This compares pointers, so the group must refer to the catalogue's own party and not to an
    // equal copy.
    EXPECT_EQ(g.partiesOfEnemy[0], firstParty);
  }
  EXPECT_EQ(none.boss.partyOfEnemy, firstParty);
  EXPECT_EQ(none.fortuneForFirstBoss, firstFortune);

  // A challenge and its second boss: the colosseum rows of that challenge by
  // day index, the boss and the drop at that index.
  qwd::TempStore::currentChallengeSID = "challenge-sun-2";
  // The boss index counts from zero, so 1 selects the party and the fortune whose IDs end in
  // boss2.
  qwd::TempStore::currentChallengeBossIndex = 1;
  // The choice is read while the object is being built. Setting it afterwards would leave an
  // existing object as it is, so the colosseum has to be requested again after each change.
  auto chosen = facade->getThePlaceObject(qwd::Place::SID_COLOSSEO);
  ASSERT_EQ(chosen.monsters[1].partiesOfEnemy.size(), 2u);
  EXPECT_EQ(chosen.monsters[1].partiesOfEnemy[0]->staticID, "party-challenge-sun-2-fight2-1");
  EXPECT_EQ(chosen.boss.partyOfEnemy->staticID, "party-challenge-sun-2-boss2");
  EXPECT_EQ(chosen.fortuneForFirstBoss->staticID, "fortune-challenge-sun-2-boss2");
  for (const auto& floor : chosen.mission)
    for (const auto& h : floor.itemHolders) EXPECT_EQ(h.itemHolder->form, "traveler");

  // A floor the challenge has no row for: no parties.
  qwd::Colosseo::fromDic("challenge-sun-2-3")->indexInDay = 9;
  auto gap = facade->getThePlaceObject(qwd::Place::SID_COLOSSEO);
  // The floor keeps its position in monsters with empty lists. Code that picks an enemy party must
  // therefore expect a group without any.
  EXPECT_TRUE(gap.monsters[2].party.empty());
  EXPECT_TRUE(gap.monsters[2].entry.empty());
}

TEST_F(PlacesTest, AClearedRoadShowsItsSpareBoss) {
  signIn({{"situation", situation({areaState("A1", true, {}, {placeState("A1_P2", false)})})}});
  EXPECT_EQ(facade->getThePlaceObject("A1_P2").boss.partyOfEnemy->staticID, "party-A1_P2-boss");
  // The place object is built from the player's situation at the time of the call, so the same
  // request gives the other boss once the place counts as cleared.
  signIn({{"situation", situation({areaState("A1", true, {}, {placeState("A1_P2", true)})})}});
  EXPECT_EQ(facade->getThePlaceObject("A1_P2").boss.partyOfEnemy->staticID, "party-A1_P2-spare");
}

TEST_F(PlacesTest, TheBattleFormFightsTheBattlesPartiesAtTheCurrentPlace) {
  EXPECT_FALSE(facade->currentPlaceObjectForBattle(nullptr));
  signIn({{"position", Record{{"areaSID", "A1"}, {"placeSID", "A1_P5"}}}});
  // A signed-in position alone is not enough: without a battle there is still no object.
  EXPECT_FALSE(facade->currentPlaceObjectForBattle(nullptr));
  auto battle = qwd::Battle::fromDic("battle-A1_P5-beletto");
  auto o = facade->currentPlaceObjectForBattle(battle.get());
  ASSERT_TRUE(o);
  EXPECT_EQ(o->form, PlaceObject::Form::Battle);
  // The object takes its staticID from the player's current place, while the battle supplies the
  // parties and the sound.
  EXPECT_EQ(o->staticID, "A1_P5");
  EXPECT_EQ(o->event_mov, "battleClear");
  EXPECT_EQ(o->battle_sound, "bgm_battle_boss");
  EXPECT_EQ(o->boss.mov, "questBossMov");
  EXPECT_EQ(o->boss.sound, "bgm_battle_boss");
  EXPECT_FALSE(o->fortuneForFirstBoss);
  // A battle has a single floor with task 0, whereas the quest form has one floor per mission.
  ASSERT_EQ(o->mission.size(), 1u);
  EXPECT_EQ(o->mission[0].staticID, "");
  EXPECT_EQ(o->mission[0].task, 0);
  EXPECT_EQ(o->boss.partyOfEnemy->staticID, "party-battle-A1_P5-beletto");
  ASSERT_FALSE(o->boss.entry.empty());
  // The boss entries are a set of their own.
  EXPECT_NE(o->boss.entry[0].get(), o->monsters[0].entry[0].get());
  // The same enemies appear in both sets but as different objects, so a change to a fighter in the
  // group does not reach the boss's entry.
  EXPECT_EQ(o->boss.entry[0]->staticID, o->monsters[0].entry[0]->staticID);
  // The group's entries are filled although its list of parties is empty. For this form the
  // enemies have to be read from entry and party, not from partiesOfEnemy.
  EXPECT_TRUE(o->monsters[0].partiesOfEnemy.empty());
}

TEST_F(PlacesTest, RoutesLinkAcrossAreaBordersByPosition) {
  auto areas = facade->makeAreaArray();
  const auto& a1 = areas[0].routeData;
  ASSERT_EQ(a1.size(), 3u);
  // A route is a list of place positions within its area, counted from zero.
  EXPECT_EQ(a1[0].route, (std::vector<double>{0, 1, 2}));
  EXPECT_FALSE(a1[0].next_area);
  EXPECT_FALSE(a1[0].np);
  EXPECT_EQ(a1[2].staticID, "A1_R3");
  // next_area and prev_area count areas from one, unlike area_num, which counts from zero. np and
  // pp count routes from zero: here the link leads to area 2 and its route at position 0.
  EXPECT_EQ(a1[2].next_area, 2);
  EXPECT_EQ(a1[2].np, 0);
  EXPECT_FALSE(a1[2].pp);
  const auto& a2r1 = areas[1].routeData[0];
  EXPECT_EQ(a2r1.prev_area, 1);
  // This is the same border seen from the other side: A1_R3 sits at position 2 among the routes of
  // area 1.
  EXPECT_EQ(a2r1.pp, 2);
  // A link to a route that is not among the linked area's routes.
  qwd::Route::fromDic("A1_R3")->nextRouteSID = qwd::Text(std::string("A3_R1"));
  auto broken = qwd::RouteObject::getRouteObject(*qwd::Route::fromDic("A1_R3"));
  // A broken link differs from no link. The optional is empty when the route names no neighbour,
  // but holds NaN when the named neighbour can't be found.
  ASSERT_TRUE(broken.np);
  // NaN is unequal to itself, so this needs isnan; EXPECT_EQ could not pass.
  EXPECT_TRUE(std::isnan(*broken.np));
}

TEST_F(PlacesTest, MapStatusReadsThePlayersSituation) {
  EXPECT_FALSE(facade->isRouteOpened("A1_R1"));
  EXPECT_TRUE(std::isnan(facade->area_num()));
  signIn({{"position", Record{{"areaSID", "A2"}, {"placeSID", "A2_P3"}}},
          {"situation", situation({areaState("A1", true, {routeState("A1_R1", true), routeState("A1_R2", false, true)},
                                             {placeState("A1_P1", true), placeState("A1_P2", true),
                                              placeState("A1_P3", true), placeState("A1_P4", false)})})}});
  EXPECT_TRUE(facade->isRouteOpened("A1_R1"));
  EXPECT_FALSE(facade->isRouteOpened("A1_R2"));
  EXPECT_FALSE(facade->isRouteOpened("A2_R1"));
  EXPECT_TRUE(facade->isAreaVisited("A1"));
  // The player stands in A2, but the situation has no entry for it. Visited areas come from the
  // situation, not from the position.
  EXPECT_FALSE(facade->isAreaVisited("A2"));
  EXPECT_TRUE(facade->isPointCleared("A1_P2"));
  EXPECT_FALSE(facade->isPointCleared("A1_P4"));
  EXPECT_FALSE(facade->isPointCleared("A6_P1"));
  // Only the route's places count, never its own entry.
  EXPECT_TRUE(facade->isRouteCleared("A1_R1"));
  EXPECT_FALSE(facade->isRouteCleared("A1_R2"));
  EXPECT_FALSE(facade->isRouteCleared("no-such-route"));
  auto empty = qwd::Route::make();
  // A route without places counts as cleared, since no place in it is left to clear, while an
  // unknown route ID does not.
  EXPECT_TRUE(facade->isRouteCleared(empty));
  // Both numbers count from zero: A2 is the area at index 1, and A2_P3 is the place at position 2
  // in it.
  EXPECT_EQ(facade->area_num(), 1);
  EXPECT_EQ(facade->point_num(), 2);
  // A position place that is not among its area's places.
  signIn({{"position", Record{{"areaSID", "A1"}, {"placeSID", "A2_P3"}}}});
  // The area exists but doesn't contain the place, so the result is NaN rather than a position in
  // another area.
  EXPECT_TRUE(std::isnan(facade->point_num()));
}

TEST_F(PlacesTest, TodaysChallengesFollowTheWeekdayOfTheDeviceClock) {
  // The manual clock starts on a Thursday (2026-01-01 in Japan).
  const char* days[] = {"thu", "fri", "sat", "sun", "mon", "tue", "wed"};
  for (int k = 0; k < 7; ++k) {
    // Each round is set k whole days and twelve hours after the start. For k = 2 that is 172800000
    // + 43200000 = 216000000 ms, which must still count as Saturday.
    clock.setWallMs(platform::ManualClock::kDefaultWallStartMs + int64_t{k} * 86400000 + 12 * 3600000);
    auto list = facade->getChallengeListArray();
    ASSERT_EQ(list.size(), 2u) << days[k];
    for (const auto& e : list) {
      EXPECT_EQ(qwd::Challenge::fromDic(e.staticID)->weekday, days[k]);
      EXPECT_EQ(e.title, qwd::Challenge::fromDic(e.staticID)->name.str());
    }
  }
}

TEST_F(PlacesTest, AChallengesQuantityIsTheCertainOneSharedByAllItsBossDrops) {
  // challenge-sun-2 has two boss drops.
  auto certain = [](const char* fortuneSID, const char* itemSID) {
    auto f = qwd::Fortune::fromDic(fortuneSID);
    f->itemSIDsToGet = {qwd::Text(std::string(itemSID))};
    f->ratiosOfItemsToDrop = Value(Value::List{100.0});
    f->probToDropCard = 0;
  };
  // Builds a new entry on each call, so edits made to the fortunes in between show up in the next
  // one.
  auto entry = [] { return qwd::ChallengeEntry::of(*qwd::Challenge::fromDic("challenge-sun-2")); };
  auto original = entry();
  EXPECT_EQ(original.quantity, -1);  // several possible outcomes
  EXPECT_EQ(original.summaryOfLot, qwd::Fortune::fromDic("fortune-challenge-sun-2-boss1")->lotToPickCard->getRarityOrTypeOfMajority());

  certain("fortune-challenge-sun-2-boss1", "potion-3");
  certain("fortune-challenge-sun-2-boss2", "elixir-3");
  auto same = entry();
  // Both drops are certain and both give 3, so the quantity is shared even though the items
  // differ. The item shown is that of the first drop.
  EXPECT_EQ(same.quantity, 3);
  EXPECT_EQ(same.item, "potion");
  certain("fortune-challenge-sun-2-boss2", "potion-5");
  // The drops are still certain, but 3 and 5 disagree, so there is no single quantity and the
  // result is -1 again.
  EXPECT_EQ(entry().quantity, -1);
  // Nothing is the likeliest outcome of the first drop.
  auto nothing = qwd::Fortune::fromDic("fortune-challenge-sun-2-boss1");
  // With a ratio of 10 and no card, 90 of 100 cases give nothing. That outweighs the potion, so
  // the entry names no item.
  nothing->ratiosOfItemsToDrop = Value(Value::List{10.0});
  EXPECT_FALSE(entry().item.has_value());
}

TEST_F(PlacesTest, TheBestiaryShowsEnemiesOfTheFirstAreaAndOfAreasWithAClearedRoute) {
  qwd::Enemy::fromDic("slimeLv1")->areas.clear();
  // The order of this list is the order of meeting: goblin 0, raven 1.
  signIn({{"knownEnemies", Value::List{"goblinLv1", "blackRavenLv1"}},
          {"situation", situation({areaState("A2", true, {}, {placeState("A2_P1", true), placeState("A2_P2", true),
                                                              placeState("A2_P3", true)})})}});
  auto p = facade->getMonsterDataArray();
  ASSERT_TRUE(settle(p));
  ASSERT_TRUE(p.isFulfilled()) << p.error().message();
  std::map<std::string, std::shared_ptr<qwd::EnemyObject>> shown;
  // Keyed by staticID, so the checks don't depend on the order in which the enemies are returned.
  for (const auto& o : p.value()) shown[o->staticID] = o;
  EXPECT_FALSE(shown.count("slimeLv1"));      // no area
  EXPECT_TRUE(shown.count("blackRavenLv1"));  // area A1
  EXPECT_TRUE(shown.count("wildWolfLv1"));    // A2, whose first route is cleared
  EXPECT_FALSE(shown.count("skeletonLv1"));   // A3 only, nothing cleared there
  EXPECT_EQ(shown["goblinLv1"]->orderOfMeeting, 0);
  EXPECT_EQ(shown["blackRavenLv1"]->orderOfMeeting, 1);
  EXPECT_TRUE(shown["goblinLv1"]->haveMetBefore());
  auto& wolf = shown["wildWolfLv1"];
  EXPECT_EQ(wolf->orderOfMeeting, qwd::EnemyObject::kNotMet);
  EXPECT_FALSE(wolf->haveMetBefore());
  // The area index counts from zero, so 1 stands for A2.
  EXPECT_EQ(wolf->firstAreaIndex, 1);
  EXPECT_EQ(shown["blackRavenLv2"]->appearIn,
            qwd::Area::fromDic("A1")->name.str() + "," + qwd::Area::fromDic("A2")->name.str());
  EXPECT_TRUE(wolf->img->getBmpData());
  EXPECT_TRUE(wolf->detail_img->getBmpData());

  // After a battle the player knows the wolf: the order follows on request.
  signIn({{"knownEnemies", Value::List{"goblinLv1", "blackRavenLv1", "wildWolfLv1"}}});
  EXPECT_TRUE(wolf->haveMetBefore());
  // haveMetBefore looks at the player's current list, but the order is a stored value that stays
  // as it was until updateOrderOfMeeting reads the list again. An object kept across a battle can
  // therefore show one without the other.
  EXPECT_EQ(wolf->orderOfMeeting, qwd::EnemyObject::kNotMet);
  wolf->updateOrderOfMeeting();
  EXPECT_EQ(wolf->orderOfMeeting, 2);
}

TEST_F(PlacesTest, TheCurrentChapterIsAtLeastTheFirst) {
  signIn();
  auto p = facade->getCurrentChapterObject();
  ASSERT_TRUE(settle(p));
  ASSERT_TRUE(p.isFulfilled()) << p.error().message();
  EXPECT_EQ(p.value().number, 1);
  EXPECT_EQ(p.value().name, "第一章 旅立ち");
  EXPECT_FALSE(p.value().storyEvents.empty());
  EXPECT_TRUE(p.value().image);
  EXPECT_EQ(facade->getCountOfPlayedEventsIn({}), 0);
}

// One bad master-data row leaves its place out, logged by staticID; the other
// places keep their numbers.
TEST_F(PlacesTest, ABadPlaceRowIsLeftOutAndTheRestStaysPlayable) {
  qwd::Place::fromDic("A1_P4")->type = qwd::Text(std::string("volcano"));
  // Every mission of the place is changed, because the boss comes from the first mission that
  // names one and a single remaining name would still supply it.
  for (const auto& m : qwd::Mission::instances())
    if (m->placeSID == "A2_P2") m->partyOfEnemyAsBossStr = qwd::Text(std::string(""));
  EXPECT_THROW(
      {
        try {
          // EXPECT_THROW checks only the type, so the message is checked in the inner catch and
          // the error is thrown again for the macro to see.
          facade->getThePlaceObject("A2_P2");
        } catch (const platform::Error& e) {
          EXPECT_EQ(e.message(), qwd::PlaceObjectBuilder::NO_BOSS);
          throw;
        }
      },
      platform::Error);
  platform::LogCapture log;
  // The same bad place that makes getThePlaceObject throw must not stop the whole list: the error
  // is logged and the slot stays empty. The capture has to exist before this call to hold those
  // messages.
  auto areas = facade->makeAreaArray();
  // Positions count from zero: A1_P4 is slot 3 of the first area and A2_P2 is slot 1 of the
  // second.
  EXPECT_FALSE(areas[0].pointArray[3]);
  EXPECT_FALSE(areas[1].pointArray[1]);
  ASSERT_TRUE(areas[0].pointArray[4]);
  // A1_P5 is still at index 4, so the gap before it has not shifted its number.
  EXPECT_EQ(areas[0].pointArray[4]->staticID, "A1_P5");
  EXPECT_TRUE(log.contains("A1_P4"));
  EXPECT_TRUE(log.contains(qwd::PlaceObjectBuilder::UNKNOWN_TYPE));
  EXPECT_TRUE(log.contains("A2_P2"));
  EXPECT_TRUE(qwd::AreaArrayBuilder::hasPlayablePlace(areas));

  // With the type of every place unknown, the areas still exist but all their slots are empty,
  // which is the case hasPlayablePlace has to report as false.
  for (const auto& p : qwd::Place::instances()) p->type = qwd::Text(std::string("volcano"));
  EXPECT_FALSE(qwd::AreaArrayBuilder::hasPlayablePlace(facade->makeAreaArray()));
}

}  // namespace
