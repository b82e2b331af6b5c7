#include "models/app/PartyObject.h"

#include <string>

#include "models/BaseModel.h"
#include "models/consts/Rarity.h"
#include "models/dynamics/CardOwned.h"
#include "models/dynamics/Me.h"
#include "models/dynamics/User.h"
#include "models/statics/Card.h"
#include "models/statics/Columns.h"
#include "models/statics/Gesture.h"
#include "models/statics/Image.h"
#include "models/statics/PartyAttack.h"
#include "models/statics/Attack.h"
#include "platform/core/Error.h"

namespace qwd {

namespace {

// The server's text of a sign-in time: the device's default date text or a
// date-time text; none for any other text.
std::optional<platform::Date> loginDate(const std::string& text) {
  if (auto d = CardOwned::parseDateText(text)) return d;
  DateField d = model_support::parseDateTime(Text(text));
  if (model_support::isValidDate(d)) return d;
  return std::nullopt;
}

template <class A>
const A& required(const Ref<A>& ref, const Card& card, const char* what) {
  if (!ref) throw platform::Error("card " + card.staticID.str() + ": " + what + " : nullです");
  return *ref;
}

}  // namespace

PartyObject::UserParams PartyObject::UserParams::of(const User& player, double id, const Me* me) {
  UserParams p;
  p.username = player.username();
  p.id = id;
  p.name_id = player.nickName();
  p.nickName = player.nickName();
  p.friend_ = static_cast<double>(player.friends().size());
  p.friend_max = player.friendListMax();
  p.solider = player.numOfMembers();
  p.solider_max = player.cardBoxMax();
  p.cost = player.capacityOfCost();
  p.level = player.level();
  p.exp = player.expTotal();
  p.members = player.numOfMembers();
  p.member_box_max = player.cardBoxMax();
  if (me) {
    p.isFriend = me->isFriendOfMine(player.username());
    p.haveRequested = me->haveRequested(player.username());
    p.favorite = p.isFriend && me->isFavFriendOfMine(player.username());
  }
  p.friends = p.friend_;
  p.friends_max = p.friend_max;
  p.last_login = loginDate(player.lastDateOfLoggedIn());
  p.record = player.record();
  p.greetingForOthers = player.greetingForOthers();
  p.totalValueOfMainTeam = player.totalValueOfMainTeam();
  return p;
}

PartyObject::LeaderParams PartyObject::LeaderParams::of(const CardOwned& leader, Picture img) {
  const Card& card = *leader.base();
  const Attack& attack = required(card.attack, card, "attack");
  const Attack& attackSp = required(card.attackSp, card, "attackSp");
  const PartyAttack& siege = required(card.partyAttack, card, "partyAttack");
  const PartyAttack& siegeSp = required(card.partyAttackSp, card, "partyAttackSp");
  const std::string rarity = card.rarity.str();

  LeaderParams l;
  l.lv = leader.level();
  l.bslv = leader.skillLevel();
  l.sslv = leader.partySkillLevel();
  l.trustPoint = leader.trustPoint();
  l.at = leader.at();
  l.img = std::move(img);
  l.detailProxy = card.imageDetail.row();
  l.cardSID = card.staticID.str();
  l.nameOfCard = card.name.str();
  l.rank = card.rank().str();
  l.rank_num = card.rankNum;
  l.detail_text = card.description.str();
  l.style = card.jobSID.str();
  l.element = card.attribute.str();
  l.wp = siege.motionClass.str();
  l.low_wp = siege.motionLowClass.str();
  l.sp = siegeSp.motionClass.str();
  l.low_sp = siegeSp.motionLowClass.str();
  if (siegeSp.gesture && siegeSp.gesture->path.isList()) l.garray = columns::reals(siegeSp.gesture->path.asList());
  l.se = siege.soundActClass.str();
  l.dse = siege.soundSufferedClass.str();
  l.spse = siegeSp.soundActClass.str();
  l.spdse = siegeSp.soundSufferedClass.str();
  l.at_time = card.atTime;
  l.def_time = card.defTime();
  l.title = rarity;
  l.stars = Rarity::getStarStringAsRarity(rarity);
  l.orderOfRarity = Rarity::getOrderOfRarity(rarity);
  l.titleName = card.title().str();
  l.ba = card.attackSID.str();
  l.bsa = card.attackSpSID.str();
  l.ba_name = attack.name.str();
  l.bsa_name = attackSp.name.str();
  l.bsa_comment = attackSp.description.str();
  l.bslvm = card.skillLevelMax;
  l.sa = card.partyAttackSID.str();
  l.ssa = card.partyAttackSpSID.str();
  l.sa_name = siege.name.str();
  l.ssa_name = siegeSp.name.str();
  l.ssa_comment = siegeSp.description.str();
  l.sslvm = card.partySkillLevelMax;
  return l;
}

PartyObject::TeamTotals PartyObject::TeamTotals::of(const User& player) {
  const User::TeamTotals t = player.totalParamsOfOwnedCardsInMainTeam();
  TeamTotals o;
  o.attack = t.power;
  o.sp_attack = t.powerSp;
  o.agility = t.agility;
  o.defence = t.defence;
  o.strength = t.strength;
  o.vitality = t.vitality;
  o.intelligence = t.intelligence;
  o.luck = t.luck;
  o.piety = t.piety;
  o.hp = t.hp;
  return o;
}

}  // namespace qwd
