/*
 * Fills a PlaceObject in steps from master data rows. The common keys come first, since the label
 * they set decides between the city and quest fillers. The quest filler turns the place's missions
 * into parallel lists, where `mission[i]` and `monsters[i]` describe the same floor, and takes the
 * boss from one of those missions. The battle form reuses the common keys and figures of the
 * current place but takes its floor, enemies and boss from the battle.
 */
#include "models/app/PlaceObjectBuilder.h"

#include <algorithm>
#include <cmath>

#include "models/app/EnemyEntryMaker.h"
#include "models/statics/Animation.h"
#include "models/statics/Area.h"
#include "models/statics/Battle.h"
#include "models/statics/Castle.h"
#include "models/statics/Fortune.h"
#include "models/statics/Image.h"
#include "models/statics/ItemHolder.h"
#include "models/statics/Lot.h"
#include "models/statics/Mission.h"
#include "models/statics/PartyOfEnemy.h"
#include "models/statics/Place.h"
#include "models/statics/Trap.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"

namespace qwd {

namespace {

// Replaces NaN with 0 so that it cannot spread through sums and comparisons; other values pass
// unchanged.
double numberOr0(double v) { return std::isnan(v) ? 0 : v; }

template <class T>
std::vector<std::shared_ptr<T>> rowsOf(const RefList<T>& refs) {
  // Null rows are kept, not skipped, because position carries meaning: in a fortune list the entry
  // for rank 3 must stay at index 2.
  std::vector<std::shared_ptr<T>> rows;
  rows.reserve(refs.size());
  for (const auto& r : refs) rows.push_back(r.row());
  return rows;
}

PlaceObject::Holder holderOf(const std::shared_ptr<ItemHolder>& h) {
  PlaceObject::Holder out;
  out.typeNumber = numberOr0(h->typeNumber);
  out.level = numberOr0(h->level);
  out.rank = numberOr0(h->rank);
  out.itemHolder = h;
  out.picture = h->image.row();
  return out;
}

PlaceObject::Floor floorOf(const Mission& m, const std::string& holderForm) {
  PlaceObject::Floor f;
  f.staticID = m.staticID.str();
  f.task = numberOr0(m.numOfTasks);
  for (const auto& t : m.traps) {
    // Empty references are dropped here, so an index into `traps` need not match the mission's own
    // list.
    if (!t) continue;
    f.traps.push_back({numberOr0(t->typeNumber), numberOr0(t->level), numberOr0(t->rank), t.row()});
  }
  for (const auto& ref : m.itemHolders) {
    auto h = ref.row();
    if (!h) continue;
    // Holders are sorted by form into two lists; one that is neither `holderForm` nor a soldier
    // appears in neither.
    if (h->form == holderForm) f.itemHolders.push_back(holderOf(h));
    else if (h->form == ItemHolder::FORM_SOLDIER) f.soldiers.push_back(holderOf(h));
  }
  f.fortunesOfBoxes = rowsOf(m.fortunesOfBoxes);
  f.fortunesOfSoldiers = rowsOf(m.fortunesOfSoldiers);
  f.backgrounds = rowsOf(m.imagesOfBackground);
  return f;
}

// The indexes in `party` address `entry`, so both must come from the same decomposition.
// `partiesOfEnemy` is left empty for the caller to fill.
PlaceObject::EnemyGroup groupOf(const std::vector<std::shared_ptr<PartyOfEnemy>>& parties) {
  auto d = EnemyEntryMaker::decomposeIntoIndexesAndValues(parties);
  PlaceObject::EnemyGroup g;
  g.party = std::move(d.indexes);
  g.entry = EnemyEntryMaker::makeEntry(d.values);
  return g;
}

}  // namespace

void PlaceObjectBuilder::setCommonKeys(PlaceObject& o, const Place& place) {
  o.staticID = place.staticID.str();
  o.label = place.type.str();
  o.name_id = place.name.str();
  // A value that is not a list leaves `top_btn` empty, and an element that is not a number becomes
  // 0, so later buttons keep their positions.
  if (place.buttonsToDisplay.isList())
    for (const auto& b : place.buttonsToDisplay.asList()) o.top_btn.push_back(b.numberOr(0));
  o.top_img = place.topImage.row();
  o.base_back_img = place.baseBackImage.row();
  o.x = place.coordinate[size_t{0}].numberOr(0);
  o.y = place.coordinate[size_t{1}].numberOr(0);
  o.detail_text = place.description.str();
  o.mainBgmClass = place.area ? place.area->mainBgmClass.str() : "";
}

// Holds only what the quest and battle forms share; the sounds, `event_mov` and the first-boss
// fortune are left to the callers.
void PlaceObjectBuilder::setQuestFigures(PlaceObject& o, const Place& place) {
  o.get_cp = numberOr0(place.crystalsToGet);
  o.get_money = numberOr0(place.moneyToGet);
  o.hit_percent = numberOr0(place.probToHappen);
  o.monster_hit_num = numberOr0(place.ratioOfEnemy);
  o.box_hit_num = numberOr0(place.ratioOfBox);
  o.happening_hit_num = numberOr0(place.ratioOfUnknown);
  o.rare_card_hit_num = numberOr0(place.ratioOfRareCard);
  o.friend_hit_num = numberOr0(place.ratioOfFriends);
  o.mission_mov = place.missionMov.str();
  o.st = numberOr0(place.staminaNeeded);
  o.lotToPickCard = place.lotToPickCard.row();
  o.probOfTrapBox = numberOr0(place.probOfTrapBox);
  o.fortuneOfBox = place.fortuneOfBox.row();
}

void PlaceObjectBuilder::getCityObject(PlaceObject& o, const Place& place) {
  o.form = PlaceObject::Form::City;
  o.city_back_img = place.cityBackImage.row();
  o.bar_back_img = place.barBackImage.row();
  o.lotToPickCard = place.lotToPickCard.row();
  o.numOfCardsToPick = 1;
  auto castle = Castle::find([&place](const Castle& c) { return c.placeSID == place.staticID; });
  // A missing castle is logged, not thrown, so the page still gets its city object with a null
  // `castleData`.
  if (castle) o.castleData = std::make_shared<CastleObject>(CastleObject::of(*castle));
  else platform::logLine("getCityObject: no castle for the place " + o.staticID);
}

void PlaceObjectBuilder::getQuestObject(PlaceObject& o, const Place& place) {
  o.form = PlaceObject::Form::Quest;
  o.battle_sound = Place::battleSound;
  o.dangeons_sound = Place::dungeonSound;
  o.win_sound = Place::winSound;
  o.lose_sound = Place::loseSound;
  o.first_contact_se = Place::firstContactSound;
  setQuestFigures(o, place);
  o.event_mov = place.eventMov.str();
  o.fortuneForFirstBoss = place.fortuneForFirstBoss();
  o.canTrapByUser = place.canTrapByUser;

  std::vector<std::shared_ptr<Mission>> missions;
  for (const auto& m : Mission::instances())
    if (m->placeSID == place.staticID) missions.push_back(m);
  // The floors follow the mission numbers, and the stable sort keeps catalogue order between equal
  // ones: numbers 2, 1, 2 become 1, then the two 2s in their former order.
  std::stable_sort(missions.begin(), missions.end(),
                   [](const auto& a, const auto& b) { return a->number < b->number; });

  // Roads and the colosseum both take travellers; only a dungeon shows boxes.
  const std::string holderForm = place.type == "dungeon" ? ItemHolder::FORM_BOX : ItemHolder::FORM_TRAVELER;
  const Mission* bossMission = nullptr;
  for (const auto& m : missions) {
    o.mission.push_back(floorOf(*m, holderForm));
    auto parties = rowsOf(m->partiesOfEnemyToBeSeen());
    auto group = groupOf(parties);
    // Moved only after groupOf has read the parties; moving them earlier would leave it an empty
    // list.
    group.partiesOfEnemy = std::move(parties);
    o.monsters.push_back(std::move(group));
    // The first mission in number order that names a boss wins: if missions 2 and 3 both do,
    // mission 2 supplies the boss. The raw pointer stays valid because `missions` holds the row.
    if (!bossMission && m->partyOfEnemyAsBossStr.has_value() && !m->partyOfEnemyAsBossStr.view().empty())
      bossMission = m.get();
  }
  if (!bossMission) throw platform::Error(NO_BOSS);

  auto bossParty = bossMission->partyOfEnemyAsBoss();
  auto d = EnemyEntryMaker::decomposeIntoIndexesAndValues({bossParty});
  // Just one party was passed in, so the first index list is the boss party's.
  o.boss.party = d.indexes.front();
  o.boss.entry = EnemyEntryMaker::makeEntry(d.values);
  o.boss.mov = bossMission->movieOfBossStr.str();
  o.boss.swf = bossMission->animationOfBoss.row();
  o.boss.sound = bossMission->soundOfBossStr.str();
  o.boss.partyOfEnemy = bossParty;
}

PlaceObject PlaceObjectBuilder::getPlaceObject(const Place& place) {
  PlaceObject o;
  setCommonKeys(o, place);
  // Relies on the label set by setCommonKeys, which must therefore run first.
  if (o.label == "city" || o.label == "port") getCityObject(o, place);
  else if (o.label == "road" || o.label == "dungeon" || o.label == "colosseo") getQuestObject(o, place);
  else throw platform::Error(UNKNOWN_TYPE);
  return o;
}

PlaceObject PlaceObjectBuilder::getBattleObject(const Battle& battle, const Place& current) {
  PlaceObject o;
  o.form = PlaceObject::Form::Battle;
  setCommonKeys(o, current);
  // Rewards, stamina and ratios come from the place where the battle is fought, not from the
  // battle itself.
  setQuestFigures(o, current);
  o.battle_sound = battle.battleSound.str();
  o.dangeons_sound = Place::dungeonSound;
  o.win_sound = Place::winSound;
  o.lose_sound = Place::loseSound;
  o.first_contact_se = Place::firstContactSound;
  o.event_mov = "battleClear";

  // The battle has a single floor with no steps, traps or holders; it exists to carry the
  // backgrounds.
  PlaceObject::Floor floor;
  floor.staticID = "";
  floor.task = 0;
  floor.backgrounds = rowsOf(battle.imagesOfBackground);
  o.mission.push_back(std::move(floor));

  auto parties = rowsOf(battle.partiesOfEnemyToBeSeen);
  auto d = EnemyEntryMaker::decomposeIntoIndexesAndValues(parties);
  PlaceObject::EnemyGroup group;
  // Copied, not moved, because the boss below reads the same indexes again.
  group.party = d.indexes;
  group.entry = EnemyEntryMaker::makeEntry(d.values);
  o.monsters.push_back(std::move(group));
  // The first party doubles as the boss. Its indexes stay valid because `boss.entry` is made from
  // the full value list: with parties {0, 1} and {2}, `boss.party` is {0, 1} while `boss.entry`
  // still covers all three. Without parties it stays empty.
  if (!d.indexes.empty()) o.boss.party = d.indexes.front();
  o.boss.entry = EnemyEntryMaker::makeEntry(d.values);
  o.boss.mov = "questBossMov";
  o.boss.sound = "bgm_battle_boss";
  o.boss.partyOfEnemy = parties.empty() ? nullptr : parties.front();
  return o;
}

}  // namespace qwd
