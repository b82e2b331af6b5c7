// The card, owned-card and party view objects and the lists built of them.
#include <array>
#include <functional>
#include <string_view>

#include "models/TempStore.h"
#include "models/consts/Rarity.h"
#include "models/dataController.h"
#include "models/dynamics/CardOwned.h"
#include "models/dynamics/User.h"
#include "models/statics/Card.h"
#include "models/statics/Columns.h"
#include "models/statics/Image.h"
#include "models/statics/Title.h"
#include "platform/core/Error.h"

namespace qwd {

namespace {

using Picture = CardObject::Picture;
using platform::Promise;

// Turns a missing image row into a rejection that names the card and the column, so bad master
// data can be traced from the message.
Promise<Picture> pictureOf(const Ref<Image>& image, const Card& card, const char* what) {
  auto row = image.row();
  if (!row)
    return Promise<Picture>::rejected(
        platform::Error("card " + card.staticID.str() + ": " + what + " : nullです"));
  return row->getLoaderPromise();
}

bool isSupportCharacter(const CardOwned& c) {
  // NaN and 0 both mean that the card is no supporter; any other index, such as 3, marks it as
  // one.
  const double index = c.base()->indexOnSupporters;
  return !std::isnan(index) && index != 0;
}
bool hasRarity(const CardOwned& c, std::string_view rarity) { return columns::textOf(c.base()->rarity) == rarity; }

// Which of the signed-in player's cards each list purpose keeps.
struct MemberPurpose {
  std::string_view name;
  // A plain function pointer is enough because the lambdas in the table capture nothing.
  bool (*keeps)(const CardOwned&);
};
// The names are the strings getMemberDataArray accepts. The array size must follow the number of
// rows: too small a number fails to compile, while too large a one adds a row with an empty name
// and a null function.
constexpr std::array<MemberPurpose, 6> kMemberPurposes = {{
    {"list", [](const CardOwned&) { return true; }},
    {"party", [](const CardOwned& c) { return !hasRarity(c, Rarity::SH); }},
    {"power", [](const CardOwned& c) { return !isSupportCharacter(c) && !hasRarity(c, Rarity::SH); }},
    {"power_list_select", [](const CardOwned& c) { return !isSupportCharacter(c); }},
    {"evo",
     [](const CardOwned& c) {
       return !isSupportCharacter(c) && !hasRarity(c, Rarity::ESA) && !hasRarity(c, Rarity::SH);
     }},
    {"sell", [](const CardOwned& c) { return !isSupportCharacter(c); }},
}};

Promise<std::shared_ptr<const User>> signedIn() {
  if (!Me::my) return Promise<std::shared_ptr<const User>>::rejected(platform::Error("no player is signed in"));
  return Promise<std::shared_ptr<const User>>::resolved(Me::my);
}

}  // namespace

// Asks for both pictures before waiting on either, and builds the object once both are there. The
// shared pointer captured by the callback keeps the card alive meanwhile.
Promise<CardObject> dataController::getCardObject(std::shared_ptr<const Card> card, double position) {
  if (!card) return Promise<CardObject>::rejected(platform::Error("card : nullです"));
  auto thumb = pictureOf(card->image, *card, "image");
  auto detail = pictureOf(card->imageDetail, *card, "imageDetail");
  return platform::when(thumb, detail).then([card, position](const std::tuple<Picture, Picture>& pictures) {
    return CardObject::make(*card, position, std::get<0>(pictures), std::get<1>(pictures));
  });
}

// Combines a card's owned figures with its base view. The team numbers come from the signed-in
// player's teams, also when the card belongs to somebody else, and are empty when nobody is signed
// in.
Promise<CardOwnedObject> dataController::getCardOwnedObject(std::shared_ptr<const CardOwned> owned, double position) {
  if (!owned) return Promise<CardOwnedObject>::rejected(platform::Error(Me::NO_SUCH_CARD));
  // The owned figures of this moment, read before the pictures arrive.
  std::vector<double> belongsTo = Me::my ? Me::my->getTeamNumsBelongsTo(owned->cardOwnedID()) : std::vector<double>{};
  // Made with an empty base part, which is filled in later. Changes to the owned card while the
  // pictures load don't reach this object.
  auto snapshot = std::make_shared<CardOwnedObject>(CardOwnedObject::make(CardObject{}, *owned, std::move(belongsTo)));
  return getCardObject(owned->base(), position).then([snapshot](const CardObject& base) {
    CardOwnedObject o = *snapshot;
    // Assigns only the CardObject part, leaving the owned figures from the snapshot untouched.
    static_cast<CardObject&>(o) = base;
    return o;
  });
}

// The row follows from the index alone, so this has to run on the complete list in its final
// order.
std::vector<CardOwnedObject> dataController::setPos(std::vector<CardOwnedObject> list) {
  for (size_t i = 0; i < list.size(); ++i) list[i].pos = CardOwnedObject::isFrontRow(i);
  return list;
}

PartyObject::UserParams dataController::getUserParams(const User& player, double position) const {
  // The last argument is null when nobody is signed in.
  return PartyObject::UserParams::of(player, position, Me::my.get());
}

// Needs only the leader's small picture; addDetailImageToPartyObject loads the detailed one on
// demand.
Promise<PartyObject::LeaderParams> dataController::getLeaderParams(std::shared_ptr<const User> player) {
  using P = Promise<PartyObject::LeaderParams>;
  if (!player) return P::rejected(platform::Error("player : nullです"));
  std::shared_ptr<const CardOwned> leader = player->leaderCardOfMainTeam();
  if (!leader) return P::rejected(platform::Error("the main team of " + player->username() + " is empty"));
  return pictureOf(leader->base()->image, *leader->base(), "image").then([leader](const Picture& img) {
    return PartyObject::LeaderParams::of(*leader, img);
  });
}

PartyObject::TeamTotals dataController::getTeamTotalParams(const User& player) const {
  return PartyObject::TeamTotals::of(player);
}

// A null player is already rejected by getLeaderParams, so the callback can dereference it. User
// figures and totals are read after the leader's picture has arrived, not at the time of the call.
Promise<PartyObject> dataController::getPartyObject(std::shared_ptr<const User> player, double position) {
  return getLeaderParams(player).then([this, player, position](const PartyObject::LeaderParams& leader) {
    PartyObject o;
    o.user = getUserParams(*player, position);
    o.leader = leader;
    o.totals = getTeamTotalParams(*player);
    return o;
  });
}

// Starts on the members only after the party itself is complete, so a player without a leader is
// rejected before any member picture is requested.
Promise<PartyObject> dataController::getPartyObjectWithMemberObjects(std::shared_ptr<const User> player,
                                                                     double position) {
  return getPartyObject(player, position).then([this, player](const PartyObject& party) {
    return getCardOwnedObjectsInMainTeam(player).then([party](const TeamList& members) {
      PartyObject o = party;
      o.memberObjects = members;
      return o;
    });
  });
}

Promise<PartyObject> dataController::getPartyObjectOfMine() {
  return signedIn().then([this](const std::shared_ptr<const User>& me) { return getPartyObject(me, 0); });
}

Promise<std::vector<PartyObject>> dataController::getTop3PartyObjectsWithMemberObjects() {
  return User::loadTop3Team(Me::my).then([this](const UserGroup& group) {
    std::vector<Promise<PartyObject>> parties;
    const auto& users = group.toArray();
    // The place in the ranking, counted from 0, becomes each party's position. The number of
    // parties follows the loaded group.
    for (size_t i = 0; i < users.size(); ++i)
      parties.push_back(getPartyObjectWithMemberObjects(users[i], static_cast<double>(i)));
    return platform::all(parties);
  });
}

// The slot serves as the position of each card. A null entry isn't skipped: getCardOwnedObject
// answers it with a rejection.
Promise<dataController::TeamList> dataController::buildTeamList(const std::vector<std::shared_ptr<CardOwned>>& cards) {
  std::vector<Promise<CardOwnedObject>> objects;
  for (size_t slot = 0; slot < cards.size(); ++slot)
    objects.push_back(getCardOwnedObject(cards[slot], static_cast<double>(slot)));
  return platform::all(objects).then([](const TeamList& list) { return setPos(list); });
}

Promise<std::vector<dataController::TeamList>> dataController::partyDataArray() {
  using P = Promise<std::vector<TeamList>>;
  // Once filled, the cache answers without looking at the teams again, so a change of team shows
  // only after this entry has been cleared.
  if (cache_.partyDataArray) return P::resolved(*cache_.partyDataArray);
  if (!Me::my) return P::rejected(platform::Error("no player is signed in"));
  std::vector<Promise<TeamList>> teams;
  const auto& ids = Me::my->teamsOwned().teams;
  for (size_t t = 0; t < ids.size(); ++t) teams.push_back(buildTeamList(Me::my->ownedCardsInTeam(static_cast<double>(t)).array()));
  // Remembered so the callback can tell whether the cache still belongs to the same player. The
  // caller receives the lists either way; the comparison decides only whether they are stored.
  const uint64_t generation = cache_.generation;
  return platform::all(teams).then([this, generation](const std::vector<TeamList>& lists) {
    // A change of player while the pictures loaded: these lists are of the
    // earlier player and stay out of the cache.
    if (cache_.generation == generation) cache_.partyDataArray = lists;
    return lists;
  });
}

// Positions count within the filtered list: if the first of three cards is left out, the other two
// get 0 and 1. Front rows aren't assigned, since this is a selection and not a team.
Promise<dataController::TeamList> dataController::getMemberDataArray(const std::string& purpose) {
  using P = Promise<TeamList>;
  const auto* entry = std::find_if(kMemberPurposes.begin(), kMemberPurposes.end(),
                                   [&](const MemberPurpose& p) { return p.name == purpose; });
  // An unknown purpose is rejected even when nobody is signed in, as this check comes first.
  if (entry == kMemberPurposes.end()) return P::rejected(platform::Error("getMemberDataArray: unknown purpose " + purpose));
  if (!Me::my) return P::rejected(platform::Error("no player is signed in"));
  const auto kept = Me::my->cardsOwned().filter(entry->keeps);
  std::vector<Promise<CardOwnedObject>> objects;
  for (size_t i = 0; i < kept.length(); ++i)
    objects.push_back(getCardOwnedObject(kept.array()[i], static_cast<double>(i)));
  return platform::all(objects);
}

// Works for any user, not just the signed-in player, and gives an empty list for an empty team.
Promise<dataController::TeamList> dataController::getCardOwnedObjectsInMainTeam(std::shared_ptr<const User> player) {
  if (!player) return Promise<TeamList>::rejected(platform::Error("player : nullです"));
  return buildTeamList(player->ownedCardsInMainTeam().array());
}

Promise<CardOwnedObject> dataController::getCardOwnedObjectByID(const std::string& cardOwnedID) {
  if (!Me::my) return Promise<CardOwnedObject>::rejected(platform::Error("no player is signed in"));
  auto card = Me::my->cardsOwned().findOneByID(cardOwnedID);
  if (!card) return Promise<CardOwnedObject>::rejected(platform::Error(std::string(Me::NO_SUCH_CARD) + " " + cardOwnedID));
  return getCardOwnedObject(card, 0);
}

// Each object has position 0, because it comes from the single lookup; the index in the list isn't
// passed on. An empty list of IDs makes no lookup at all, so it needs no signed-in player.
Promise<dataController::TeamList> dataController::getCardOwnedObjectByIDs(const std::vector<std::string>& cardOwnedIDs) {
  std::vector<Promise<CardOwnedObject>> objects;
  for (const auto& id : cardOwnedIDs) objects.push_back(getCardOwnedObjectByID(id));
  return platform::all(objects);
}

// Takes the party by value and resolves to a copy with the picture added, so the caller's own
// object stays as it was.
Promise<PartyObject> dataController::addDetailImageToPartyObject(PartyObject party) {
  if (!party.leader.detailProxy) return Promise<PartyObject>::rejected(platform::Error("detailProxy : nullです"));
  auto image = party.leader.detailProxy;
  return image->getLoaderPromise().then([party](const Picture& picture) {
    PartyObject o = party;
    o.detail_img = picture;
    return o;
  });
}

// Built on the first call and kept. The reference points into the cache, so callers that hold on
// to the rows beyond a clearing of the cache need their own copy.
const std::vector<dataController::TitleEntry>& dataController::makeTitleDataArray() {
  if (!cache_.titleDataArray) {
    std::vector<TitleEntry> rows;
    for (const auto& t : Title::instances())
      rows.push_back({t->jobSID.str(), t->rarity.str(),
                      t->name.str()});
    cache_.titleDataArray = std::move(rows);
  }
  return *cache_.titleDataArray;
}

// Adds up one named figure over the given cards. An empty list gives 0, an ID given twice counts
// twice, and a missing card or unknown figure throws instead of lowering the sum. With nobody
// signed in, the first ID already fails as a missing card.
double dataController::getTotalOfCards(const std::vector<std::string>& cardOwnedIDs, const std::string& property) const {
  double total = 0;
  for (const auto& id : cardOwnedIDs) {
    auto card = Me::my ? Me::my->cardsOwned().findOneByID(id) : nullptr;
    if (!card) throw platform::Error(std::string(Me::NO_SUCH_CARD) + " " + id);
    auto value = card->valueOf(property);
    if (!value) throw platform::Error("getTotalOfCards: no figure named " + property);
    total += *value;
  }
  return total;
}

bool dataController::isAnyCardOfTheJobInMainTeam(const std::string& jobSID) const {
  return Me::my && Me::my->anyCardOfTheJobBelongsToMainTeam(jobSID);
}

// Gives the player's main team with the partner's leader appended as the last entry, or the plain
// team when there is no partner.
Promise<dataController::TeamList> dataController::getMyTeamArrayWithLeaderOfPartner() {
  if (!Me::my) return Promise<TeamList>::rejected(platform::Error("no player is signed in"));
  auto team = getCardOwnedObjectsInMainTeam(Me::my);
  // Copied so that the whole chain works with the same partner, even if TempStore gets another one
  // while the requests run.
  std::shared_ptr<Partner> partner = TempStore::currentPartner;
  if (!partner) return team;
  return team.then([this, partner](const TeamList& members) {
    return partner->getUser().then([this, partner, members](const std::shared_ptr<User>& user) {
      auto leader = user->leaderCardOfMainTeam();
      if (!leader) throw platform::Error("the main team of " + user->username() + " is empty");
      const double n = static_cast<double>(members.size());
      return getCardOwnedObject(leader, n).then([partner, members, user](const CardOwnedObject& object) {
        CardOwnedObject mark = object;
        // The team went through setPos before the partner joined, so the row is worked out here.
        // With four members the leader takes index 4, the same number as its position.
        mark.pos = CardOwnedObject::isFrontRow(members.size());
        mark.partner = CardOwnedObject::PartnerMark{user->nickName(), user->username(),
                                                    Me::my && Me::my->isFriendOfMine(user->username())};
        // A partner for one battle is let go only after the leader's object is built, so a failure
        // earlier in the chain leaves the partner available for another try. The comparison
        // protects a partner chosen in the meantime.
        if (partner->term == PartnerTerm::A_BATTLE && TempStore::currentPartner == partner)
          TempStore::currentPartner.reset();
        TeamList list = members;
        list.push_back(std::move(mark));
        return list;
      });
    });
  });
}

}  // namespace qwd
