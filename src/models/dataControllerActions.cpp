/*
 * Carries out the signed-in player's actions: trades, traps, robberies, sales, gifts and the
 * growth of cards. A method typically works out what has to change and passes it to Me through
 * player(), which throws when nobody is signed in. Where an action involves a random draw or two
 * requests in a row, the part already settled is kept in pendingCatches_, pendingRobbery_,
 * friendsGifted_ or promotionDone_. The same call made again after a failed request then continues
 * from that state, and success clears it. Random choices use the shared SeededRandom, so their
 * order affects each other.
 */
#include <algorithm>
#include <array>
#include <cmath>

#include "connector/ISO8601Util.h"
#include "connector/Utils.h"
#include "models/TempStore.h"
#include "models/dataController.h"
#include "models/dynamics/CardOwned.h"
#include "models/dynamics/Me.h"
#include "models/dynamics/Message.h"
#include "models/dynamics/User.h"
#include "models/statics/Card.h"
#include "models/statics/Challenge.h"
#include "models/statics/ItemType.h"
#include "models/statics/Place.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/core/SeededRandom.h"

namespace qwd {

namespace {

using platform::Promise;
using platform::Record;
using platform::Value;

constexpr const char* kBookForSkill = "bs";
constexpr const char* kBookForSiegeSkill = "ss";
constexpr const char* kHunter = "hunter";

// What a monster trap pays, by the place's trap rank (1 to 3).
struct TrapReward {
  double money;
  double crystal;
  double variantMeat;
};
constexpr std::array<TrapReward, 3> kTrapRewards = {{{100, 50, 1}, {300, 100, 1}, {500, 300, 1}}};

// A whole number drawn uniformly from [0, n) by the shared generator.
size_t drawIndex(double n) {
  // With n = 3 and a draw of 0.5 this is floor(1.5) = 1. The min on the next line holds the result
  // at n - 1 should the product ever reach n. Callers must pass n of at least 1, because n = 0
  // would give -1, which has no size_t value.
  const double i = std::floor(platform::SeededRandom::shared().next() * n);
  return static_cast<size_t>(std::min(i, n - 1));
}

// Throws at once instead of returning a rejected promise, so callers of the methods below must
// expect an exception as well as a rejection.
Me& player() {
  if (!Me::my) throw platform::Error("no player signed in");
  return *Me::my;
}

}  // namespace

Promise<void> dataController::doTrade(const TradeObject& trade, double n) {
  // Pairs kinds with quantities by index, stops at the shorter list and skips null kinds. A kind
  // listed twice is summed, not overwritten: quantities 2 and 3 of the same kind with n = 2 give 4
  // + 6 = 10.
  auto stuffs = [n](const std::vector<std::shared_ptr<const ItemType>>& kinds, const std::vector<double>& quantities) {
    Record out;
    for (size_t i = 0; i < kinds.size() && i < quantities.size(); ++i) {
      if (!kinds[i]) continue;
      const std::string id = kinds[i]->staticID.value_or("");
      out.set(id, out.get(id).numberOr(0) + quantities[i] * n);
    }
    return out;
  };
  return player().doTrade(stuffs(trade.itemTypesToGet, trade.quantitiesToGet),
                          stuffs(trade.itemTypesRequired, trade.quantitiesRequired));
}

// Mirrors the receiving side of doTrade, with the same pairing by index and the same factor n, but
// sends nothing. The two have to stay in step, or the stock shown would differ from what the trade
// asks for.
Stock dataController::getGivenObjectsAsStock(const TradeObject& trade, double n) const {
  Stock stock;
  for (size_t i = 0; i < trade.itemTypesToGet.size() && i < trade.quantitiesToGet.size(); ++i)
    if (const auto& kind = trade.itemTypesToGet[i]) stock.addItem(kind->staticID.value_or(""), trade.quantitiesToGet[i] * n);
  return stock;
}

void dataController::doDrug(const std::string& kind) { TempStore::drug.activate(kind); }

Promise<void> dataController::growUpWithBook(const std::string& cardOwnedID, const std::string& kind) {
  if (kind == kBookForSkill) return player().makeSkillLevelUp(cardOwnedID);
  if (kind == kBookForSiegeSkill) return player().makeSiegeSkillLevelUp(cardOwnedID);
  // A kind that is neither of the two skill books is taken as the name of a property, which gains
  // one point.
  return player().addPointsToProperties(cardOwnedID, Record{{kind, 1}});
}

// Only the two trap kinds are accepted; an item of another kind throws before anything is sent.
Promise<void> dataController::registerTrap(const std::string& placeSID, const ItemOwnedObject& trap) {
  if (trap.itemTypeSID == ItemType::HUMAN_TRAP) return registerTrapForUsers(placeSID);
  if (trap.itemTypeSID == ItemType::MONSTER_TRAP) return registerTrapForEnemies(placeSID);
  throw platform::Error(UNEXPECTED_TRAP);
}

Promise<void> dataController::registerTrapForEnemies(const std::string& placeSID) {
  Me& me = player();
  const auto place = Place::findOneBySID(placeSID);
  // An unknown place gives NaN. Comparisons with NaN are false, so the negated range test below
  // rejects it together with ranks outside 1 to 3 and fractions such as 1.5. Only after that test
  // can the rank index kTrapRewards.
  const double rank = place ? place->rankOfTrapForEnemies : std::nan("");
  if (!(rank >= 1 && rank <= 3) || rank != std::floor(rank)) throw platform::Error(NO_TRAP_RANK);

  // The catch is drawn once per trap: a retry sends the same one.
  auto pending = pendingCatches_.find(placeSID);
  if (pending == pendingCatches_.end()) {
    // The skill is the larger of the main team's best agility and the best truncated sum of
    // agility and intelligence among its hunters.
    double skill = me.getMaxValueOfTheAttrInMainTeam("agility");
    for (const auto& hunter : me.getCardsOwnedOfTheJobBelongsToMainTeam(kHunter))
      skill = std::max(skill, std::trunc(hunter->agility() + hunter->intelligence()));
    // Skill 90 at rank 3 gives 90 / 3 / 100 = 0.3, while skill 250 at rank 2 gives 1.25 and is
    // capped at 1. A higher rank pays more but lowers the chance.
    const double chance = std::min(skill / rank / 100, 1.0);
    const bool caught = platform::SeededRandom::shared().next() < chance;
    // Drawn even when nothing is caught, so each new trap takes two numbers from the shared
    // generator whatever the outcome.
    const double delay = static_cast<double>(drawIndex(kCatchWindowSeconds));
    // Stays empty when the trap catches nothing. Otherwise it holds the time of the catch, a whole
    // number of seconds from now, turned into milliseconds for Date.
    std::optional<std::string> catchedAt;
    if (caught)
      catchedAt = ISO8601Util{}.formatExtendedDateTime(
          platform::Date{Utils::now().ms + static_cast<int64_t>(delay) * 1000});
    pending = pendingCatches_.emplace(placeSID, catchedAt).first;
  }
  const auto& reward = kTrapRewards[static_cast<size_t>(rank) - 1];
  // The rewards go along with the request whether or not there is a catch; the optional time in
  // pending->second tells the two cases apart.
  const Record rewards{{ItemType::VARIANT_MEAT, reward.variantMeat}, {"money", reward.money}, {"crystal", reward.crystal}};
  try {
    // The entry is erased only on success. A rejected promise leaves it in place, and the next
    // call for the same place skips the draw and sends the stored result.
    return me.registerTrapForEnemies(placeSID, ItemType::MONSTER_TRAP, pending->second, rewards)
        .then([this, placeSID] { pendingCatches_.erase(placeSID); });
  } catch (...) {
    pendingCatches_.erase(placeSID);  // refused before sending: nothing to repeat
    throw;
  }
}

Promise<void> dataController::registerTrapForUsers(const std::string& placeSID) {
  return player().registerTrapForUsers(placeSID, ItemType::HUMAN_TRAP);
}

// Picks one kind of item the player owns and reports it as stolen, resolving to its name, or to
// nullopt when there is nothing to take. The place's rank is the upper limit for the item's rank.
Promise<std::optional<std::string>> dataController::bePlundered(double rank, const std::string& placeSID,
                                                                const std::optional<std::string>& username) {
  Me& me = player();
  std::shared_ptr<ItemType> picked;
  // A robbery whose request failed is repeated with the same item, provided rank, place and
  // username all match and the player still owns some of it. Otherwise a new item is drawn.
  if (pendingRobbery_ && pendingRobbery_->rank == rank && pendingRobbery_->placeSID == placeSID &&
      pendingRobbery_->username == username && me.getQuantityByItemType(pendingRobbery_->itemTypeSID) > 0) {
    picked = ItemType::findOneBySID(pendingRobbery_->itemTypeSID);
  }
  if (!picked) {
    std::vector<std::shared_ptr<ItemType>> owned;
    for (const auto& id : me.getAllItemTypeSIDsOwned()) {
      if (auto kind = ItemType::findOneBySID(id)) owned.push_back(kind);
      else platform::logLine("マスタデータにないアイテムです: " + id);
    }
    // Goes down from the given rank and stops at the first rank with a candidate. With rank 3 and
    // owned items of ranks 1, 1 and 2, nothing matches 3 and the rank 2 item is taken. A rank
    // below 1 skips the loop, so nothing is picked.
    for (double r = std::floor(rank); r >= 1 && !picked; --r) {
      std::vector<std::shared_ptr<ItemType>> ofRank;
      for (const auto& k : owned)
        if (k->rankWhereThisAppear == r) ofRank.push_back(k);
      // The draw is over kinds, not pieces: owning fifty of one kind makes it no more likely than
      // a kind owned once.
      if (!ofRank.empty()) picked = ofRank[drawIndex(static_cast<double>(ofRank.size()))];
    }
  }
  // Cleared before the early return, so that a call with nothing to steal doesn't leave an older
  // robbery behind.
  pendingRobbery_.reset();
  if (!picked) return Promise<std::optional<std::string>>::resolved(std::nullopt);
  const std::string id = picked->staticID.value_or("");
  // Stored before the request goes out, since a failed reply must find it here for the repeat.
  pendingRobbery_ = Robbery{rank, placeSID, username, id};
  return me.bePlundered(placeSID, id, 1, username.value_or(""))
      .then([this, name = picked->name.value_or("")]() -> std::optional<std::string> {
        pendingRobbery_.reset();
        return name;
      });
}

Promise<void> dataController::sellItems(const ItemOwnedObject& item) {
  // The price of the item type wins over the one carried by the view object, which serves only
  // when no type is attached. One piece is sold per call.
  const double price = item.itemType ? item.itemType->price : item.price;
  return player().sellItems(item.itemTypeSID, 1, price * 1);
}

void dataController::setCurrentChallengeBossIndexByRandom() {
  // Restarts the generator that the other draws share, even if the check below then throws. In
  // that case currentChallengeBossIndex keeps its former value.
  platform::SeededRandom::shared().reseed(platform::SeededRandom::randomSeed());
  const auto challenge =
      TempStore::currentChallengeSID ? Challenge::findOneBySID(*TempStore::currentChallengeSID) : nullptr;
  if (!challenge || challenge->partiesOfEnemyAsBoss.empty()) throw platform::Error(NO_BOSS_IN_CHALLENGE);
  TempStore::currentChallengeBossIndex =
      static_cast<uint32_t>(drawIndex(static_cast<double>(challenge->partiesOfEnemyAsBoss.size())));
}

Promise<void> dataController::presentCrystalsAfterCastleBattle(const std::vector<PartyObject>& reinforcements) {
  std::vector<std::string> usernames;
  for (const auto& r : reinforcements) usernames.push_back(r.user.username);
  return presentCrystalsTo(usernames);
}

Promise<std::optional<PartyObject::UserParams>> dataController::getWhoPlunderedMe(const std::string& placeSID) {
  return player().getWhoPlunderedMe(placeSID).then(
      [this](const std::shared_ptr<User>& robber) -> std::optional<PartyObject::UserParams> {
        // No robber is a normal outcome and becomes nullopt, not an error.
        if (!robber) return std::nullopt;
        return getUserParams(*robber, 0);
      });
}

Promise<Value> dataController::sendRequestsInBulk(const std::vector<PartyObject>& players) {
  std::vector<std::string> usernames;
  for (const auto& p : players) usernames.push_back(p.user.username);
  return Message::post(kFriendRequestSubject, kFriendRequestBody, usernames, true);
}

// Sends two gifts one after the other, first to friends and then to everyone else, with a
// different amount for each group.
Promise<void> dataController::presentCrystalsTo(const std::vector<std::string>& usernames) {
  Me& me = player();
  std::vector<std::string> friends, others;
  for (const auto& u : usernames) (me.isFriendOfMine(u) ? friends : others).push_back(u);
  Promise<void> first = Promise<void>::resolved();
  // friendsGifted_ holds the username list whose first gift went through. If the second gift
  // fails, repeating the call with the same names in the same order skips straight to it, so
  // friends aren't paid twice. A different list starts from the beginning.
  if (friendsGifted_ != usernames) {
    friendsGifted_.reset();
    first = me.presentCrystals(friends, kCrystalsForFriend).then([this, usernames](bool) { friendsGifted_ = usernames; });
  }
  return first.then([others] { return player().presentCrystals(others, kCrystalsForOther); }).then([this](bool) {
    friendsGifted_.reset();
  });
}

Promise<void> dataController::saveEnemiesEncountered(const std::vector<EnemyEntry>& enemies) {
  Me& me = player();
  const Value known = me.ownRecord().get("knownEnemies");
  auto isKnown = [&known](const std::string& id) {
    // A record without a list under this key counts as knowing no enemies.
    if (!known.isList()) return false;
    for (const auto& k : known.asList())
      if (k.isText() && k.asText() == id) return true;
    return false;
  };
  std::vector<std::string> fresh;
  // Keeps first-seen order and drops repeats: with a known, the encounters a, b, b send only b.
  for (const auto& e : enemies)
    if (!isKnown(e.staticID) && std::find(fresh.begin(), fresh.end(), e.staticID) == fresh.end())
      fresh.push_back(e.staticID);
  if (fresh.empty()) return Promise<void>::resolved();
  return me.addKnownEnemies(fresh);
}

// Promotes the card and then breaks up teams that have become too costly. promotionDone_ marks the
// first step as finished, so when only the team pass fails, the same call runs that pass alone
// instead of sending the promotion again.
Promise<void> dataController::evolveCard(const std::string& targetCardOwnedID,
                                         const std::vector<std::string>& cardOwnedIDs, double money) {
  const Promotion promotion{targetCardOwnedID, cardOwnedIDs, money};
  Promise<void> promoted = Promise<void>::resolved();
  if (promotionDone_ != promotion) {
    promotionDone_.reset();
    Me& me = player();
    const auto target = me.cardsOwned().findOneByID(targetCardOwnedID);
    if (!target) throw platform::Error(Me::NO_SUCH_CARD);
    // The target must name a next card; otherwise this throws before any request.
    const auto& next = target->base()->nextCard;
    if (!next) throw platform::Error("進化先のカードがありません: " + target->cardSID());
    promoted = me.evolveCard(targetCardOwnedID, next->staticID.value_or(""), cardOwnedIDs, money)
                   .then([this, promotion] { promotionDone_ = promotion; });
  }
  return promoted.then([this] { return keepCostValidityOfEachTeam(); }).then([this] { promotionDone_.reset(); });
}

// Looks for the plain SID first and then for the one with "-1" appended. The result is null when
// neither exists, which callers must check.
std::shared_ptr<Card> dataController::partnerCard() {
  if (auto card = Card::findOneBySID(kPartnerCardAfter)) return card;
  return Card::findOneBySID(std::string(kPartnerCardAfter) + "-1");
}

Promise<void> dataController::deleteRadiosAndAddPato() {
  const auto partner = partnerCard();
  if (!partner) throw platform::Error(NO_PARTNER_CARD);
  Me& me = player();
  const auto radios = me.cardsOwned().find([](const CardOwned& c) { return c.cardSID() == kPartnerCardBefore; });
  // Without the old card there is nothing to exchange, so a repeated call after a successful swap
  // resolves quietly. The log line appears only if the player has neither card.
  if (!radios) {
    const bool swapped = static_cast<bool>(
        me.cardsOwned().find([&partner](const CardOwned& c) { return c.cardSID() == partner->staticID; }));
    if (!swapped) platform::logLine(std::string("入れ替えるカードを持っていません: ") + kPartnerCardBefore);
    return Promise<void>::resolved();
  }
  // The swap is a promotion with no material cards and no money, applied to the owned card's
  // existing ID.
  return me.evolveCard(radios->cardOwnedID(), partner->staticID.value_or(""), {}, 0);
}

// Checks the teams strictly one after another, each breakup finishing before the next team is
// looked at. A failed breakup ends the chain, and later teams stay unchecked.
Promise<void> dataController::keepCostValidityOfEachTeam() {
  auto step = std::make_shared<std::function<Promise<void>(size_t)>>();
  *step = [weak = std::weak_ptr(step)](size_t i) -> Promise<void> {
    // Player, team count and costs are read afresh at each step, because an earlier breakup may
    // have changed them.
    Me& me = player();
    if (i >= me.teamsOwned().teams.size()) return Promise<void>::resolved();
    auto next = [weak, i] { return (*weak.lock())(i + 1); };
    // A team whose cost equals the capacity is kept; only a higher cost breaks it up.
    if (me.getTotalCostOfTeam(static_cast<double>(i)) > me.capacityOfCost())
      return me.breakupTeam(static_cast<double>(i)).then(next);
    return next();
  };
  // The function refers to itself through a weak pointer, since a strong one would form a cycle
  // that is never freed. This callback holds the strong reference until the chain settles; without
  // it weak.lock() would return null in a later step.
  return (*step)(0).always([step] {});
}

}  // namespace qwd
