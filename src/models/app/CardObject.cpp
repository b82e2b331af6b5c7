#include "models/app/CardObject.h"

#include <cmath>
#include <string>

#include "models/consts/Rarity.h"
#include "models/dataController.h"
#include "models/statics/Attack.h"
#include "models/statics/Card.h"
#include "models/statics/Columns.h"
#include "models/statics/CombinedAttack.h"
#include "models/statics/Gesture.h"
#include "models/statics/PartyAttack.h"
#include "platform/core/Error.h"

namespace qwd {

namespace {

std::vector<double> pathOf(const Ref<Gesture>& gesture) {
  if (!gesture || !gesture->path.isList()) return {};
  return columns::reals(gesture->path.asList());
}

template <class A>
const A& required(const Ref<A>& ref, const Card& card, const char* what) {
  if (!ref) throw platform::Error("card " + card.staticID.str() + ": " + what + " : nullです");
  return *ref;
}

}  // namespace

CardObject CardObject::make(const Card& card, double id, Picture img, Picture detailImg) {
  const Attack& attack = required(card.attack, card, "attack");
  const Attack& attackSp = required(card.attackSp, card, "attackSp");
  const PartyAttack& partyAttack = required(card.partyAttack, card, "partyAttack");
  const PartyAttack& partyAttackSp = required(card.partyAttackSp, card, "partyAttackSp");
  const std::string rarity = card.rarity.str();

  CardObject o;
  o.id = id;
  o.cardSID = card.staticID.str();
  o.name_id = card.name.str();
  o.img = std::move(img);
  o.detail_img = std::move(detailImg);
  o.style = card.jobSID.str();
  o.element = card.attribute.str();
  o.cost = card.cost;
  o.wp = attack.staticID.str();
  o.ba = card.attackSID.str();
  o.ba_name = attack.name.str();
  o.sp = attackSp.staticID.str();
  o.bsa = card.attackSpSID.str();
  o.bsa_name = attackSp.name.str();
  o.bsa_comment = attackSp.description.str();
  o.bslvm = card.skillLevelMax;
  o.se = attack.soundActClass.str();
  o.dse = attack.soundSufferedClass.str();
  o.spse = attackSp.soundActClass.str();
  o.spdse = attackSp.soundSufferedClass.str();
  o.combinedAttack = card.combinedAttack.row();
  o.sh = card.motionClassOfGuard.str();
  o.at_time = card.atTime;
  o.def_time = card.defTime();
  o.garray = pathOf(attackSp.gesture);
  o.title = rarity;
  o.stars = Rarity::getStarStringAsRarity(rarity);
  o.orderOfRarity = Rarity::getOrderOfRarity(rarity);
  o.titleName = card.title().str();
  o.nameOfTitle = dataController::symbol2Name(rarity).value_or("");
  o.rank = card.rank().str();
  o.rank_num = card.rankNum;
  o.support_chara = !std::isnan(card.indexOnSupporters) && card.indexOnSupporters != 0;
  o.spAll = card.spToAll() == 1;
  o.detail_text = card.description.str();
  o.max_level = card.maxLevelOfThisRank;
  o.frameLabelOfIcon = card.frameLabelOfIcon.str();
  o.sa = card.partyAttackSID.str();
  o.ssa = card.partyAttackSpSID.str();
  o.sa_name = partyAttack.name.str();
  o.ssa_name = partyAttackSp.name.str();
  o.ssa_comment = partyAttackSp.description.str();
  o.sslvm = card.partySkillLevelMax;
  return o;
}

}  // namespace qwd
