// Me's modifiers of the owned cards (growth, marks, sale, fusion,
// promotion, new cards and draws), with their local twins.
#include "models/dynamics/Me.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "models/dynamics/MeTwins.h"
#include "models/statics/Card.h"

namespace qwd {

using platform::Error;
using platform::Promise;
using platform::Record;
using platform::Value;

namespace {

// Adds each attribute's points to the card's added points.
void mergePoints(Record& card, const Record& points) {
  Record& added = meTwins::recordAt(card, "pointAdded");
  // Points are added to what the card already has. A value that is not a number counts as 0.
  for (const auto& [attribute, p] : points) meTwins::addTo(added, attribute, p.numberOr(0));
}
// One level more of a skill, up to the master card's maximum.
void skillUp(Record& card, std::string_view key, double max) {
  // At the maximum this silently does nothing, so a fusion still goes through: with max 10, level
  // 9 becomes 10 and level 10 stays 10. skillUpOnce refuses in the same case.
  if (!(card.get(key).numberOr(0) >= max)) meTwins::addTo(card, key, 1);
}
// One level more of a skill read from a book; refuses at the master card's
// maximum.
void skillUpOnce(Record& card, std::string_view key) {
  auto base = Card::findOneBySID(card.get("cardSID").textOr(""));
  // With no master card for the SID the maximum falls back to 1, so a card already at level 1 is
  // refused. Any key other than skillLevel is measured against the party skill's maximum.
  const double max = !base ? 1 : key == "skillLevel" ? base->skillLevelMax : base->partySkillLevelMax;
  if (card.get(key).numberOr(0) >= max) meTwins::refuse(std::string(key) + " is at its maximum");
  meTwins::addTo(card, key, 1);
}
// The owned-card record with that id, or null.
Value* cardEntry(Record& own, const std::string& cardOwnedID) {
  return meTwins::entryBy(meTwins::listAt(own, "cardObjsOwned"), "cardOwnedID", cardOwnedID);
}
Record& ownedCard(Record& own, const std::string& cardOwnedID) {
  Value* card = cardEntry(own, cardOwnedID);
  // The dereference below relies on refuse not returning when the card is missing.
  if (!card) meTwins::refuse("card not owned: " + cardOwnedID);
  return card->mutableRecord();
}
// Looks the card up at the moment of the change and edits its record in place inside own. For a
// card that is not owned, change is not called at all.
void changeCard(Record& own, const std::string& cardOwnedID, const std::function<void(Record&)>& change) {
  change(ownedCard(own, cardOwnedID));
}
bool inAnyTeam(Record& own, const std::string& cardOwnedID) {
  for (const Value& team : meTwins::listAt(meTwins::recordAt(own, "teamsOwned"), "teams"))
    if (meTwins::listHas(team, cardOwnedID)) return true;
  return false;
}
// Cards given up (sold, fused away, consumed by a promotion): owned, each
// named once, neither a favourite nor a member of a team.
void refuseUnfitMaterials(Record& own, const std::vector<std::string>& ids) {
  for (size_t i = 0; i < ids.size(); ++i) {
    // Searches just the ids before position i, so reaching position i means no earlier copy. For
    // {a, b, a} the search at i = 2 stops at index 0, and the list is refused.
    if (std::find(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(i), ids[i]) != ids.begin() + static_cast<std::ptrdiff_t>(i))
      meTwins::refuse("a card is named twice: " + ids[i]);
    // A card without the mark counts as no favourite.
    if (ownedCard(own, ids[i]).get("isFavBool").numberOr(0) != 0) meTwins::refuse("a favourite cannot be given up: " + ids[i]);
    if (inAnyTeam(own, ids[i])) meTwins::refuse("a team member cannot be given up: " + ids[i]);
  }
}
// Removes owned cards, none of them in a team; the last card never goes.
void removeCards(Record& own, const std::vector<std::string>& ids) {
  // All ids are checked before the first card is erased. The duplicate, ownership and team checks
  // are repeated here because lostCardsOwned comes straight to this function; favourites are not
  // held back on that path.
  for (size_t i = 0; i < ids.size(); ++i) {
    if (std::find(ids.begin(), ids.begin() + static_cast<std::ptrdiff_t>(i), ids[i]) != ids.begin() + static_cast<std::ptrdiff_t>(i))
      meTwins::refuse("a card is named twice: " + ids[i]);
    ownedCard(own, ids[i]);
    if (inAnyTeam(own, ids[i])) meTwins::refuse("card is in a team: " + ids[i]);
  }
  auto listed = [&ids](const std::string& id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); };
  auto& cards = meTwins::listAt(own, "cardObjsOwned");
  std::erase_if(cards, [&](const Value& c) { return listed(c["cardOwnedID"].textOr("")); });
  // Tested on what is left after the erase, so naming all owned cards at once is refused just like
  // naming a single remaining one.
  if (cards.empty()) meTwins::refuse("the last card cannot go");
}
double sumOf(const Record& points) {
  double sum = 0;
  for (const auto& [key, n] : points) sum += n.numberOr(0);
  return sum;
}

}  // namespace

// Like most modifiers below, this hands wrapperForModifier a path, a payload and a twin that makes
// the same change on the player's own record. The twin captures copies, so it does not depend on
// the caller's arguments still being alive when it runs.
Promise<void> Me::acquireBonusPoint(const std::string& cardOwnedID, double points, bool sw) {
  return wrapperForModifier(sw, "bonus_point/acquire", Record{{"cardOwnedID", cardOwnedID}, {"bpAcquired", points}},
                            [cardOwnedID, points](Record& own) {
                              changeCard(own, cardOwnedID, [points](Record& c) { meTwins::addTo(c, "bonusPoint", points); });
                            });
}

Promise<void> Me::consumeBonusPoint(const std::string& cardOwnedID, double points, bool sw) {
  return wrapperForModifier(sw, "bonus_point/consume", Record{{"cardOwnedID", cardOwnedID}, {"num", points}},
                            [cardOwnedID, points](Record& own) {
                              changeCard(own, cardOwnedID,
                                         [points](Record& c) { meTwins::take(c, "bonusPoint", points, "bonus points"); });
                            });
}

Promise<void> Me::assignPointsAdded(const std::string& cardOwnedID, const Record& pointsToMerge, bool sw) {
  const double sum = sumOf(pointsToMerge);
  auto card = cardsOwned().findOneByID(cardOwnedID);
  // Thrown straight from the call, before anything is handed to wrapperForModifier. An unknown
  // card gives the same error as too few points. With 10 bonus points, assigning 4 and 7 makes 11
  // and throws, while 4 and 6 pass and leave 0.
  if (!card || sum > card->bonusPoint()) throw Error(NOT_ENOUGH_BONUS_POINTS);
  return wrapperForModifier(sw, "card/assignPointsAdded",
                            Record{{"cardOwnedID", cardOwnedID}, {"pointsToMerge", pointsToMerge}},
                            [cardOwnedID, sum, pointsToMerge](Record& own) {
                              // Capturing by reference is enough for the inner function, because
                              // changeCard calls it before returning.
                              changeCard(own, cardOwnedID, [&](Record& c) {
                                mergePoints(c, pointsToMerge);
                                // Takes off exactly the sum merged above, so points move from the
                                // unassigned pool to the attributes.
                                meTwins::addTo(c, "bonusPoint", -sum);
                              });
                            });
}

// Unlike assignPointsAdded, these points do not come out of the card's bonus points; the count of
// books read is what limits them.
Promise<void> Me::addPointsToProperties(const std::string& cardOwnedID, const Record& pointsToMerge, bool sw) {
  if (!cardsOwned().findOneByID(cardOwnedID)) throw Error(NO_SUCH_CARD);
  return wrapperForModifier(sw, "card/addPointsToProperties",
                            Record{{"cardOwnedID", cardOwnedID}, {"pointsToMerge", pointsToMerge}},
                            [cardOwnedID, pointsToMerge](Record& own) {
                              // A book read: its points, and one book more.
                              changeCard(own, cardOwnedID, [&](Record& c) {
                                // A card with 99 books may read one more and reaches 100; the next
                                // is refused before any points are merged. A missing count is 0.
                                if (c.get("numOfBooksRead").numberOr(0) >= 100) meTwins::refuse("the card has read 100 books");
                                mergePoints(c, pointsToMerge);
                                meTwins::addTo(c, "numOfBooksRead", 1);
                              });
                            });
}

// Cards go without payment, and a favourite may be among them, since refuseUnfitMaterials is not
// called here.
Promise<void> Me::lostCardsOwned(const std::vector<std::string>& cardOwnedIDs, bool sw) {
  return wrapperForModifier(sw, "card/lostOwned", Record{{"cardOwnedIDs", meTwins::textList(cardOwnedIDs)}},
                            [cardOwnedIDs](Record& own) { removeCards(own, cardOwnedIDs); });
}

Promise<void> Me::giveExpToCard(const std::string& cardOwnedID, double exp, bool sw) {
  return wrapperForModifier(sw, "card/giveExp", Record{{"cardOwnedID", cardOwnedID}, {"expToGive", exp}},
                            [cardOwnedID, exp](Record& own) {
                              // Raises the experience alone, by the amount given. powerUp is the
                              // method that caps experience at the rank's limit and also grants
                              // bonus points and hp.
                              changeCard(own, cardOwnedID, [exp](Record& c) { meTwins::addTo(c, "expTotal", exp); });
                            });
}

Promise<void> Me::makeSkillLevelUp(const std::string& cardOwnedID, bool sw) {
  return wrapperForModifier(sw, "card/makeSkillLevelUp", Record{{"cardOwnedID", cardOwnedID}},
                            [cardOwnedID](Record& own) {
                              changeCard(own, cardOwnedID, [](Record& c) { skillUpOnce(c, "skillLevel"); });
                            });
}

Promise<void> Me::makeSiegeSkillLevelUp(const std::string& cardOwnedID, bool sw) {
  return wrapperForModifier(sw, "card/makeSiegeSkillLevelUp", Record{{"cardOwnedID", cardOwnedID}},
                            [cardOwnedID](Record& own) {
                              // The siege skill's level is stored in the card record under
                              // partySkillLevel.
                              changeCard(own, cardOwnedID, [](Record& c) { skillUpOnce(c, "partySkillLevel"); });
                            });
}

Promise<void> Me::markCardRead(const std::string& cardOwnedID, bool sw) {
  return wrapperForModifier(sw, "card/markRead", Record{{"cardOwnedID", cardOwnedID}}, [cardOwnedID](Record& own) {
    // Marks are stored as the numbers 1 and 0, the form in which refuseUnfitMaterials reads
    // isFavBool. Setting a mark twice changes nothing.
    changeCard(own, cardOwnedID, [](Record& c) { c.set("hasBeenReadBool", 1); });
  });
}

// While this mark is set, the twins of sellCards, evolveCard and powerUp refuse the card as
// something to give up.
Promise<void> Me::markCardFav(const std::string& cardOwnedID, bool sw) {
  return wrapperForModifier(sw, "card/markFav", Record{{"cardOwnedID", cardOwnedID}}, [cardOwnedID](Record& own) {
    changeCard(own, cardOwnedID, [](Record& c) { c.set("isFavBool", 1); });
  });
}

Promise<void> Me::unmarkCardFav(const std::string& cardOwnedID, bool sw) {
  return wrapperForModifier(sw, "card/unmarkFav", Record{{"cardOwnedID", cardOwnedID}}, [cardOwnedID](Record& own) {
    changeCard(own, cardOwnedID, [](Record& c) { c.set("isFavBool", 0); });
  });
}

Promise<void> Me::trustCard(const std::string& cardOwnedID, double points, bool sw) {
  return wrapperForModifier(sw, "card/addTrustPoint", Record{{"cardOwnedID", cardOwnedID}, {"pointsToAdd", points}},
                            [cardOwnedID, points](Record& own) {
                              changeCard(own, cardOwnedID, [points](Record& c) { meTwins::addTo(c, "trustPoint", points); });
                            });
}

Promise<void> Me::sellCards(const std::vector<std::string>& cardOwnedIDs, std::optional<double> totalPrice, bool sw) {
  double total = 0;
  // A given price is used as it stands, even 0. Otherwise the prices are summed, 100 and 250
  // giving 350, and an id that is not found adds nothing. The total is fixed here so that payload
  // and twin carry the same figure.
  if (totalPrice) {
    total = *totalPrice;
  } else {
    for (const auto& id : cardOwnedIDs)
      if (auto card = cardsOwned().findOneByID(id)) total += card->price();
  }
  return wrapperForModifier(sw, "card/sell", Record{{"cardOwnedIDs", meTwins::textList(cardOwnedIDs)}, {"totalPrice", total}},
                            [cardOwnedIDs, total](Record& own) {
                              // Must come before removeCards, which does not look at the favourite
                              // mark and leaves no card to check afterwards. The money is added
                              // last, once both have passed.
                              refuseUnfitMaterials(own, cardOwnedIDs);
                              removeCards(own, cardOwnedIDs);
                              meTwins::addTo(own, "money", total);
                            });
}

Promise<void> Me::evolveCard(const std::string& targetCardOwnedID, const std::string& nextCardSID,
                             const std::vector<std::string>& cardOwnedIDs, double moneyToConsume, bool sw) {
  if (money < moneyToConsume) throw Error("");
  return wrapperForModifier(sw, "card/evolve2",
                            Record{{"targetCardOwnedID", targetCardOwnedID},
                                   {"nextCardSID", nextCardSID},
                                   {"cardOwnedIDs", meTwins::textList(cardOwnedIDs)},
                                   {"moneyToConsume", moneyToConsume}},
                            [=](Record& own) {
                              ownedCard(own, targetCardOwnedID);
                              // Without this, removeCards would erase the target and the final
                              // changeCard would no longer find it.
                              if (std::find(cardOwnedIDs.begin(), cardOwnedIDs.end(), targetCardOwnedID) != cardOwnedIDs.end())
                                meTwins::refuse("a card cannot consume itself");
                              refuseUnfitMaterials(own, cardOwnedIDs);
                              meTwins::take(own, "money", moneyToConsume, "money");
                              removeCards(own, cardOwnedIDs);
                              // Just the master card's SID is replaced; the owned id, experience
                              // and added points stay as they were. The target is looked up again
                              // because the erase may have shifted the list.
                              changeCard(own, targetCardOwnedID, [&](Record& c) { c.set("cardSID", nextCardSID); });
                            });
}

Promise<void> Me::makeCardsOwned2(const std::vector<std::shared_ptr<CardOwned>>& cards, bool sw) {
  // Converted once, so that the payload and the twin hold the same records.
  const Value records = meTwins::cardRecords(cards);
  return wrapperForModifier(sw, "card/makeOwned", Record{{"newCards", records}},
                            [records](Record& own) { meTwins::appendCards(own, records); });
}

Promise<void> Me::playFreeGacha(const std::vector<std::shared_ptr<CardOwned>>& cards, double crystals, bool sw) {
  if (numOfCrystals() < crystals) throw Error(NOT_ENOUGH_CRYSTALS);
  const Value records = meTwins::cardRecords(cards);
  // Both draws use this path; the payload's crystal or credit key tells them apart.
  return wrapperForModifier(sw, "card/playGacha", Record{{"crystal", crystals}, {"cards", records}},
                            [records, crystals](Record& own) {
                              meTwins::addTo(own, "numOfCrystals", -crystals);
                              meTwins::appendCards(own, records);
                            });
}

Promise<void> Me::playPremiumGacha(const std::vector<std::shared_ptr<CardOwned>>& cards, double stones, bool sw) {
  if (credits() < stones) throw Error(NOT_ENOUGH_CREDITS);
  const Value records = meTwins::cardRecords(cards);
  return wrapperForModifier(sw, "card/playGacha", Record{{"credit", stones}, {"cards", records}},
                            [records, stones](Record& own) {
                              // Free credits are spent first and premium ones cover the rest. With
                              // 30 free and a cost of 50, free drops to 0 and premium by 20; with
                              // 50 free, premium is untouched.
                              const double free = own.get("creditsFree").numberOr(0);
                              if (free >= stones) {
                                own.set("creditsFree", free - stones);
                              } else {
                                own.set("creditsFree", 0);
                                meTwins::addTo(own, "creditsPremium", -(stones - free));
                              }
                              meTwins::appendCards(own, records);
                            });
}

Promise<void> Me::makeCardsOwned(const std::vector<std::shared_ptr<const Card>>& cards, double expTotal, bool sw) {
  // makeCardsOwnedOf can throw before it has a promise to return, so it is run inside reported
  // rather than called directly.
  return meTwins::reported<void>([&] { return makeCardsOwnedOf(cards, expTotal, sw); });
}

Promise<void> Me::makeCardsOwnedOf(const std::vector<std::shared_ptr<const Card>>& cards, double expTotal, bool sw) {
  Value::List sids;
  for (const auto& c : cards) {
    // One missing master card stops the whole batch before any owned card is made.
    if (!c) throw Error("makeCardsOwned: a master card is missing");
    sids.emplace_back(c->staticID.str());
  }
  // The key is built from the SIDs in list order and the experience, so the same cards in another
  // order give a different key.
  const std::string key = "card/makeOwned " + Value(Record{{"cards", sids}, {"exp", expTotal}}).toJson();
  const Record payload = onceMade(key, [&cards, expTotal] {
    std::vector<std::shared_ptr<CardOwned>> made;
    for (const auto& c : cards) made.push_back(c->ownize(expTotal));
    return Record{{"newCards", meTwins::cardRecords(made)}};
  });
  // Read back from the payload instead of being made again, so the twin appends the very records
  // that are sent.
  const Value records = payload.get("newCards");
  return wrapperForModifier(sw, "card/makeOwned", payload, [records](Record& own) { meTwins::appendCards(own, records); });
}

Promise<void> Me::powerUp(const std::string& cardOwnedID, double exp, double consumeMoney,
                          const std::vector<std::string>& lostCards, bool skillup, bool siegeSkillup, bool sw) {
  auto target = cardsOwned().findOneByID(cardOwnedID);
  if (!target || !target->base()) throw Error(NO_SUCH_CARD);
  // Never past the rank's last level, and never less than nothing for a
  // card already beyond it.
  const double maxExp = target->base()->maxExpOfThisRank();
  double x = exp;
  // With a limit of 1000, a card at 900 given 300 gets 100. A card already at 1200 would get -200,
  // which becomes 0.
  if (target->expTotal() + x > maxExp) x = std::max(0.0, maxExp - target->expTotal());
  // A part of a level does not count: a result of 3.7 gives 3 levels, which means 3 bonus points
  // and the hp for 3 levels.
  const double levels = std::floor(target->getLevelupNumOfCardAfterTrained(x));
  const double hp = target->calcTotalHpToGet(levels);
  if (money < consumeMoney) throw Error("");
  Record payload{{"cardOwnedID", cardOwnedID}, {"exp", x},         {"consumeMoney", consumeMoney},
                 {"lostCards", meTwins::textList(lostCards)}, {"hpToGet", hp}, {"bonusPoint", levels}};
  if (skillup) payload.set("skillup", 1);
  if (siegeSkillup) payload.set("siegeSkillup", 1);
  // The maxima are read now and copied into the twin, which then needs no master card of its own.
  const double skillMax = target->base()->skillLevelMax, siegeSkillMax = target->base()->partySkillLevelMax;
  return wrapperForModifier(sw, "card/powerUp", payload, [=](Record& own) {
    // The materials are erased before the target is changed, so a target among them would be gone
    // by then.
    if (std::find(lostCards.begin(), lostCards.end(), cardOwnedID) != lostCards.end())
      meTwins::refuse("a card cannot be its own material");
    // Experience without material and without money is the developer menu's
    // grant, which a development server serves too.
    const bool granted = lostCards.empty() && consumeMoney == 0;
    // Paying money without naming a card is refused as well. Five cards are accepted, six are not.
    if (!granted && (lostCards.empty() || lostCards.size() > 5)) meTwins::refuse("a fusion takes 1 to 5 cards");
    refuseUnfitMaterials(own, lostCards);
    meTwins::take(own, "money", consumeMoney, "money");
    removeCards(own, lostCards);
    changeCard(own, cardOwnedID, [&](Record& c) {
      meTwins::addTo(c, "expTotal", x);
      meTwins::addTo(c, "bonusPoint", levels);
      meTwins::addTo(c, "hp", hp);
      if (skillup) skillUp(c, "skillLevel", skillMax);
      if (siegeSkillup) skillUp(c, "partySkillLevel", siegeSkillMax);
    });
  });
}

Promise<void> Me::markCardsRead(const std::vector<std::string>& cardOwnedIDs, bool sw) {
  // Not being signed in comes back as a rejected promise, not as a throw from the call.
  if (!my) return Promise<void>::rejected(Error(meTwins::kNotSignedIn));
  Promise<void> series = Promise<void>::resolved();
  // Each request starts from the then of the one before, so the cards are marked one after another
  // in list order instead of all at once. An empty list returns the resolved promise unchanged.
  for (const auto& id : cardOwnedIDs) series = series.then([id, sw] { return my->markCardRead(id, sw); });
  return series;
}

}  // namespace qwd
