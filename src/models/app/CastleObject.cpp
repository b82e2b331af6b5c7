/*
 * Flattens a castle's master row into plain strings and numbers. `of` copies the fields, has
 * `buildGetItemObject` make the reward rows and keeps the three scenery image rows to itself.
 * `getImages` later hands those rows to the picture loader, so a caller that needs only the
 * numbers never asks for the bitmaps.
 */
#include "models/app/CastleObject.h"

#include <cmath>

#include "models/app/PictureLoads.h"
#include "models/app/Topography.h"
#include "models/statics/Castle.h"
#include "models/statics/Image.h"
#include "models/statics/Item.h"
#include "models/statics/Lot.h"

namespace qwd {

namespace {

// A NaN would spread through every later sum and fail every comparison, so it becomes 0 here;
// negative and infinite values pass unchanged.
double numberOr0(double v) { return std::isnan(v) ? 0 : v; }

}  // namespace

platform::Promise<std::vector<std::shared_ptr<platform::BitmapData>>> CastleObject::getImages() const {
  return PictureLoads::bitmapsOf({sky_, castle_, ground_});
}

std::vector<CastleObject::Reward> CastleObject::buildGetItemObject(const Castle& castle) {
  std::vector<Reward> rows;
  for (size_t i = 0; i < castle.itemSIDsToGet.size(); ++i) {
    Reward r;
    auto item = Item::fromDic(castle.itemSIDsToGet[i]);
    // An id that names no item still gives a row, with empty texts and quantity 0, so that row i
    // goes on standing for item i.
    if (item) {
      r.name_id = item->itemTypeSID.str();
      r.item_name = item->name.str();
      r.quantity = numberOr0(item->quantity);
      r.mc = item->mcStr.str();
    }
    // The ratio list runs parallel to the item list: item i takes ratio i, and an entry that is
    // not a number counts as 0.
    r.percent = castle.ratiosOfItemsToDrop[i].numberOr(0);
    rows.push_back(std::move(r));
  }
  // The card row is added whatever its chance, so the result is never empty: two items give three
  // rows, no items give one.
  Reward card;
  card.name_id = "card";
  card.item_name = "兵士";
  card.quantity = numberOr0(castle.numOfCardsToPick);
  card.mc = "soliderCardBase";
  card.percent = numberOr0(castle.probToDropCard);
  card.lot = castle.lotToPickCard.row();
  rows.push_back(std::move(card));
  return rows;
}

CastleObject CastleObject::of(const Castle& castle) {
  CastleObject c;
  c.staticID = castle.staticID.str();
  c.name_id = castle.name.str();
  c.cost = numberOr0(castle.staminaNeeded);
  c.ex = numberOr0(castle.expToGet);
  c.battle_sound = castle.battleSound.str();
  c.attack_sound = castle.attackSound.str();
  c.win_sound = castle.winSound.str();
  c.lose_sound = castle.loseSound.str();
  c.map = castle.imageOfMap.row();
  c.back_x = castle.backCoordinate[size_t{0}].numberOr(0);
  c.back_y = castle.backCoordinate[size_t{1}].numberOr(0);
  c.img_x = castle.imgCoordinate[size_t{0}].numberOr(0);
  c.img_y = castle.imgCoordinate[size_t{1}].numberOr(0);
  c.fb_x = castle.frontBackCoordinate[size_t{0}].numberOr(0);
  c.fb_y = castle.frontBackCoordinate[size_t{1}].numberOr(0);
  c.topo = Topography::find(castle.topo.view());
  c.hp = numberOr0(castle.hp);
  c.wp = castle.wp.str();
  c.se = castle.se.str();
  c.attack = numberOr0(castle.power);
  c.defence = numberOr0(castle.defence);
  // Flags that are not a list leave `flag` empty.
  if (castle.flags.isList())
    for (const auto& pair : castle.flags.asList())
      c.flag.push_back({pair[size_t{0}].numberOr(0), pair[size_t{1}].numberOr(0)});
  c.event_mov = castle.eventMov.str();
  c.getItem = buildGetItemObject(castle);
  c.sky_ = castle.imageOfSky.row();
  c.castle_ = castle.imageOfCastle.row();
  c.ground_ = castle.imageOfGround.row();
  return c;
}

}  // namespace qwd
