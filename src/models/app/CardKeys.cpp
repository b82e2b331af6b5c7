/*
 * Gathers what the card views share in two steps: CardAttacks::of resolves the four attack
 * references or throws, and CardKeys::of then reads through them without null checks of its own.
 * CardAttacks holds references and must not outlive the attack rows, whereas CardKeys copies its
 * texts and numbers and can be kept.
 */
#include "models/app/CardKeys.h"

#include "models/consts/Rarity.h"
#include "models/statics/Attack.h"
#include "models/statics/Card.h"
#include "models/statics/Columns.h"
#include "models/statics/Gesture.h"
#include "models/statics/PartyAttack.h"
#include "platform/core/Error.h"

namespace qwd {

namespace {

// Returns the row itself, not a copy; `what` is the column name put in the error text.
template <class A>
const A& required(const Ref<A>& ref, const Card& card, const char* what) {
  if (!ref) throw platform::Error("card " + card.staticID.str() + ": " + what + " : nullです");
  return *ref;
}

// A missing gesture and a path that is not a list both give an empty vector, so callers need no
// separate test.
std::vector<double> pathOf(const Ref<Gesture>& gesture) {
  if (!gesture || !gesture->path.isList()) return {};
  return columns::reals(gesture->path.asList());
}

}  // namespace

// The order of the checks decides which gap is reported: for a card without attackSp and
// partyAttack, the error names attackSp.
CardAttacks CardAttacks::of(const Card& card) {
  const Attack& battle = required(card.attack, card, "attack");
  const Attack& battleSp = required(card.attackSp, card, "attackSp");
  const PartyAttack& siege = required(card.partyAttack, card, "partyAttack");
  const PartyAttack& siegeSp = required(card.partyAttackSp, card, "partyAttackSp");
  return CardAttacks{battle, battleSp, siege, siegeSp};
}

std::vector<double> CardAttacks::battleSpPath() const { return pathOf(battleSp.gesture); }
std::vector<double> CardAttacks::siegeSpPath() const { return pathOf(siegeSp.gesture); }

CardKeys CardKeys::of(const Card& card, const CardAttacks& attacks) {
  const std::string rarity = card.rarity.str();
  CardKeys k;
  k.cardSID = card.staticID.str();
  k.style = card.jobSID.str();
  k.element = card.attribute.str();
  // This key carries the rarity, from which stars and orderOfRarity are also derived; the card's
  // own title goes to titleName.
  k.title = rarity;
  k.stars = Rarity::getStarStringAsRarity(rarity);
  k.orderOfRarity = Rarity::getOrderOfRarity(rarity);
  k.titleName = card.title().str();
  k.rank = card.rank().str();
  k.rank_num = card.rankNum;
  k.detail_text = card.description.str();
  k.at_time = card.atTime;
  k.def_time = card.defTime();
  k.ba = card.attackSID.str();
  k.ba_name = attacks.battle.name.str();
  k.bsa = card.attackSpSID.str();
  k.bsa_name = attacks.battleSp.name.str();
  k.bsa_comment = attacks.battleSp.description.str();
  k.bslvm = card.skillLevelMax;
  k.sa = card.partyAttackSID.str();
  k.ssa = card.partyAttackSpSID.str();
  k.sa_name = attacks.siege.name.str();
  k.ssa_name = attacks.siegeSp.name.str();
  k.ssa_comment = attacks.siegeSp.description.str();
  k.sslvm = card.partySkillLevelMax;
  return k;
}

}  // namespace qwd
