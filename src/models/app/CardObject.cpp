/*
 * Flattens a master card and its attacks into one value: the shared keys are filled first through
 * CardKeys::of, then clips, sounds and the remaining fields are added.
 */
#include "models/app/CardObject.h"

#include <cmath>
#include <string>

#include "models/dataController.h"
#include "models/statics/Attack.h"
#include "models/statics/Card.h"
#include "models/statics/CombinedAttack.h"

namespace qwd {

CardObject CardObject::make(const Card& card, double id, Picture img, Picture detailImg) {
  const CardAttacks attacks = CardAttacks::of(card);

  CardObject o;
  // Assigns only the CardKeys base part, and has to come before nameOfTitle below, which is looked
  // up from o.title.
  static_cast<CardKeys&>(o) = CardKeys::of(card, attacks);
  o.id = id;
  o.name_id = card.name.str();
  o.img = std::move(img);
  o.detail_img = std::move(detailImg);
  o.cost = card.cost;
  o.wp = attacks.battle.staticID.str();
  o.sp = attacks.battleSp.staticID.str();
  o.se = attacks.battle.soundActClass.str();
  o.dse = attacks.battle.soundSufferedClass.str();
  o.spse = attacks.battleSp.soundActClass.str();
  o.spdse = attacks.battleSp.soundSufferedClass.str();
  o.combinedAttack = card.combinedAttack.row();
  o.sh = card.motionClassOfGuard.str();
  o.garray = attacks.battleSpPath();
  o.nameOfTitle = dataController::symbol2Name(o.title).value_or("");
  // NaN compares unequal to 0, so without the isnan test a card with a NaN index would count as a
  // support character.
  o.support_chara = !std::isnan(card.indexOnSupporters) && card.indexOnSupporters != 0;
  o.spAll = card.spToAll() == 1;
  o.max_level = card.maxLevelOfThisRank;
  o.frameLabelOfIcon = card.frameLabelOfIcon.str();
  return o;
}

}  // namespace qwd
