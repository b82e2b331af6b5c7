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

std::string str(const Text& t) { return std::string(columns::textOf(t)); }

std::vector<double> pathOf(const Ref<Gesture>& gesture) {
  if (!gesture || !gesture->path.isList()) return {};
  return columns::reals(gesture->path.asList());
}

template <class A>
const A& required(const Ref<A>& ref, const Card& card, const char* what) {
  if (!ref) throw platform::Error("card " + str(card.staticID) + ": " + what + " : nullです");
  return *ref;
}

}  // namespace

CardObject CardObject::make(const Card& card, double id, Picture img, Picture detailImg) {
  const Attack& attack = required(card.attack, card, "attack");
  const Attack& attackSp = required(card.attackSp, card, "attackSp");
  const PartyAttack& partyAttack = required(card.partyAttack, card, "partyAttack");
  const PartyAttack& partyAttackSp = required(card.partyAttackSp, card, "partyAttackSp");
  const std::string rarity = str(card.rarity);

  CardObject o;
  o.id = id;
  o.cardSID = str(card.staticID);
  o.name_id = str(card.name);
  o.img = std::move(img);
  o.detail_img = std::move(detailImg);
  o.style = str(card.jobSID);
  o.element = str(card.attribute);
  o.cost = card.cost;
  o.wp = str(attack.staticID);
  o.ba = str(card.attackSID);
  o.ba_name = str(attack.name);
  o.sp = str(attackSp.staticID);
  o.bsa = str(card.attackSpSID);
  o.bsa_name = str(attackSp.name);
  o.bsa_comment = str(attackSp.description);
  o.bslvm = card.skillLevelMax;
  o.se = str(attack.soundActClass);
  o.dse = str(attack.soundSufferedClass);
  o.spse = str(attackSp.soundActClass);
  o.spdse = str(attackSp.soundSufferedClass);
  o.combinedAttack = card.combinedAttack.row();
  o.sh = str(card.motionClassOfGuard);
  o.at_time = card.atTime;
  o.def_time = card.defTime();
  o.garray = pathOf(attackSp.gesture);
  o.title = rarity;
  o.stars = Rarity::getStarStringAsRarity(rarity);
  o.orderOfRarity = Rarity::getOrderOfRarity(rarity);
  o.titleName = str(card.title());
  o.nameOfTitle = dataController::symbol2Name(rarity).value_or("");
  o.rank = str(card.rank());
  o.rank_num = card.rankNum;
  o.support_chara = !std::isnan(card.indexOnSupporters) && card.indexOnSupporters != 0;
  o.spAll = card.spToAll() == 1;
  o.detail_text = str(card.description);
  o.max_level = card.maxLevelOfThisRank;
  o.frameLabelOfIcon = str(card.frameLabelOfIcon);
  o.sa = str(card.partyAttackSID);
  o.ssa = str(card.partyAttackSpSID);
  o.sa_name = str(partyAttack.name);
  o.ssa_name = str(partyAttackSp.name);
  o.ssa_comment = str(partyAttackSp.description);
  o.sslvm = card.partySkillLevelMax;
  return o;
}

}  // namespace qwd
