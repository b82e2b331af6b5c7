/*
 * Flattens a player, the leader card and the main team's sums into the plain values of a
 * PartyObject. The three factories are independent of each other and can be called in any order.
 * Each copies what it needs, apart from pictures, which are shared. The leader part takes its
 * thumbnail already decoded from the caller.
 */
#include "models/app/PartyObject.h"

#include <string>

#include "models/BaseModel.h"
#include "models/dynamics/CardOwned.h"
#include "models/dynamics/Me.h"
#include "models/dynamics/User.h"
#include "models/statics/Card.h"
#include "models/statics/Image.h"
#include "models/statics/PartyAttack.h"

namespace qwd {

namespace {

// The server's text of a sign-in time: the device's default date text or a
// date-time text; none for any other text.
std::optional<platform::Date> loginDate(const std::string& text) {
  // The device's format is tried first; the general parser runs only when it gives nothing, and
  // its result counts only if it is a valid date.
  if (auto d = CardOwned::parseDateText(text)) return d;
  DateField d = model_support::parseDateTime(Text(text));
  if (model_support::isValidDate(d)) return d;
  return std::nullopt;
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
  // Several keys carry the same figure under two names: with 40 member cards both `solider` and
  // `members` are 40. Change such pairs together.
  p.solider = player.numOfMembers();
  p.solider_max = player.cardBoxMax();
  p.cost = player.capacityOfCost();
  p.level = player.level();
  p.exp = player.expTotal();
  p.members = player.numOfMembers();
  p.member_box_max = player.cardBoxMax();
  // Without a signed-in player the three relation flags keep their default of false.
  if (me) {
    p.isFriend = me->isFriendOfMine(player.username());
    p.haveRequested = me->haveRequested(player.username());
    // A favourite mark counts only while the player is still a friend, so `favorite` never holds
    // without `isFriend`.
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
  // Kept as a named local because the two references below point into it, and CardKeys::of uses
  // the same attacks.
  const CardAttacks attacks = CardAttacks::of(card);
  const PartyAttack& siege = attacks.siege;
  const PartyAttack& siegeSp = attacks.siegeSp;

  LeaderParams l;
  // The cast assigns only the inherited card keys; the leader's own fields are filled one by one
  // below.
  static_cast<CardKeys&>(l) = CardKeys::of(card, attacks);
  l.lv = leader.level();
  l.bslv = leader.skillLevel();
  l.sslv = leader.partySkillLevel();
  l.trustPoint = leader.trustPoint();
  l.at = leader.at();
  l.img = std::move(img);
  l.detailProxy = card.imageDetail.row();
  l.nameOfCard = card.name.str();
  l.wp = siege.motionClass.str();
  l.low_wp = siege.motionLowClass.str();
  l.sp = siegeSp.motionClass.str();
  l.low_sp = siegeSp.motionLowClass.str();
  l.garray = attacks.siegeSpPath();
  l.se = siege.soundActClass.str();
  l.dse = siege.soundSufferedClass.str();
  l.spse = siegeSp.soundActClass.str();
  l.spdse = siegeSp.soundSufferedClass.str();
  return l;
}

// The sums are computed once by the user object, then copied across under this struct's names,
// such as `powerSp` to `sp_attack`.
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
