/*
 * Joins a finished card object with figures read from an owned card through its accessors, giving
 * a value that does not follow later changes of that card.
 */
#include "models/app/CardOwnedObject.h"

#include "models/dynamics/CardOwned.h"

namespace qwd {

CardOwnedObject CardOwnedObject::make(CardObject base, const CardOwned& owned, std::vector<double> belongsTo) {
  CardOwnedObject o;
  // Moves the whole base in, ext included, without touching the fields CardOwnedObject declares
  // itself; pos and partner stay unset here.
  static_cast<CardObject&>(o) = std::move(base);
  o.cardOwnedID = owned.cardOwnedID();
  o.belongsTo = std::move(belongsTo);
  o.attack = owned.power();
  o.sp_attack = owned.powerSp();
  o.at = owned.at();
  o.defence = owned.defence();
  o.hp = owned.hp();
  o.strength = owned.strength();
  o.vitality = owned.vitality();
  o.agility = owned.agility();
  o.intelligence = owned.intelligence();
  o.luck = owned.luck();
  o.piety = owned.piety();
  o.level = owned.level();
  o.bslv = owned.skillLevel();
  o.sslv = owned.partySkillLevel();
  o.trustPoint = owned.trustPoint();
  o.bonusPoint = owned.bonusPoint();
  o.exp = owned.expTotal();
  o.expDiff = owned.expDiff();
  o.new_flg = !owned.hasBeenRead();
  o.favorite = owned.isFav();
  o.date = owned.joinedAt();
  return o;
}

}  // namespace qwd
