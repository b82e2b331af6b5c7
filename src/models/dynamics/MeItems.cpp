// Me's modifiers of stamina, the currencies (magic stones, money, crystal
// shards) and the items, with their local twins.
#include "models/dynamics/Me.h"

#include <algorithm>
#include <optional>

#include "connector/Utils.h"
#include "models/dynamics/MeTwins.h"
#include "models/io/LocalKVS.h"
#include "models/statics/ItemType.h"

namespace qwd {

using platform::Error;
using platform::Promise;
using platform::Record;
using platform::Value;

Promise<void> Me::fillStaminaMaxByCredit(bool sw) {
  // The maximum is read once up front, so the payload and the twin work with the same number.
  const double max = staminaMax;
  return wrapperForModifier(sw, "credit/fillStaminaMax", Record{{"num", max}}, [max](Record& own) {
    // The stone is paid before stamina is set, so if the payment is refused, stamina keeps its old
    // value.
    meTwins::spendStones(own, 1);
    own.set("stamina", max);
  }).then([] { tellStaminaNotification(); });
}

Promise<void> Me::fillStamina(double points, bool sw) {
  const double max = staminaMax;
  return wrapperForModifier(sw, "users/fillStamina", Record{{"num", points}}, [points, max](Record& own) {
    // The sum is capped at the maximum: with 40 stamina, 30 points and a maximum of 50, the result
    // is 50, not 70. Missing stamina counts as 0.
    own.set("stamina", std::min(own.get("stamina").numberOr(0) + points, max));
  }).then([] { tellStaminaNotification(); });
}

Promise<void> Me::consumeStamina(double points, bool sw) {
  return meTwins::reported<void>([&] {
    // The time is stored when spending starts from full stamina; spending again below the maximum
    // keeps the earlier time. The test has to come before the request, whose twin lowers stamina.
    if (stamina == staminaMax) LocalKVS::save("lastTimeOfFilling", Value(Utils::now()));
    return wrapperForModifier(sw, "users/consumeStamina", Record{{"num", points}},
                              [points](Record& own) { meTwins::take(own, "stamina", points, "stamina"); })
        .then([] { tellStaminaNotification(); });
  });
}

// The signed data and signature travel in the payload, while the twin books just the number of
// stones.
Promise<void> Me::acquirePremiumCredits(double stones, const platform::Purchase& proof, bool sw) {
  return wrapperForModifier(sw, "credit/acquirePremium",
                            Record{{"num", stones}, {"signedData", proof.signedData}, {"signature", proof.signature}},
                            [stones](Record& own) { meTwins::addTo(own, "creditsPremium", stones); });
}

// Free stones are kept in a field apart from the premium ones. consumeCredits names neither field
// and leaves the split to spendStones.
Promise<void> Me::acquireFreeCredits(double stones, bool sw) {
  return wrapperForModifier(sw, "credit/acquireFree", Record{{"num", stones}},
                            [stones](Record& own) { meTwins::addTo(own, "creditsFree", stones); });
}

Promise<void> Me::consumeCredits(double stones, bool sw) {
  return wrapperForModifier(sw, "credit/consume", Record{{"num", stones}},
                            [stones](Record& own) { meTwins::spendStones(own, stones); });
}

Promise<void> Me::acquireMoney(double amount, bool sw) {
  return wrapperForModifier(sw, "money/acquire", Record{{"num", amount}},
                            [amount](Record& own) { meTwins::addTo(own, "money", amount); });
}

Promise<void> Me::consumeMoney(double amount, bool sw) {
  return wrapperForModifier(sw, "money/consume", Record{{"num", amount}},
                            [amount](Record& own) { meTwins::take(own, "money", amount, "money"); });
}

Promise<void> Me::acquireCrystals(double shards, bool sw) {
  return wrapperForModifier(sw, "crystal/acquire", Record{{"num", shards}},
                            [shards](Record& own) { meTwins::addTo(own, "numOfCrystals", shards); });
}

// The field and its wording differ here: numOfCrystals is the key in the record, "crystal shards"
// the readable name handed to take.
Promise<void> Me::consumeCrystals(double shards, bool sw) {
  return wrapperForModifier(sw, "crystal/consume", Record{{"num", shards}},
                            [shards](Record& own) { meTwins::take(own, "numOfCrystals", shards, "crystal shards"); });
}

Promise<void> Me::acquireItems(const Record& items, bool sw) {
  // Booked as the server books them: the kinds "crystal", "money" and
  // "credit" are the currencies the pages read, every other kind a stuff.
  return wrapperForModifier(sw, "item/acquire_stuffs", Record{{"items", items}}, [items](Record& own) {
    // For example, {"money": 500, "potion": 2} raises the money by 500 and the potion stuff by 2.
    // A quantity that is not a number counts as 0.
    for (const auto& [id, q] : items) meTwins::addLoot(own, id, q.numberOr(0));
  });
}

// Spends through spendLoot, the same helper doTrade uses, whereas sellItems takes from the stuffs
// directly.
Promise<void> Me::consumeItem(const std::string& itemSID, double quantity, bool sw) {
  return wrapperForModifier(sw, "item/consume_stuff", Record{{"itemSID", itemSID}, {"quantityConsumed", quantity}},
                            [itemSID, quantity](Record& own) { meTwins::spendLoot(own, itemSID, quantity); });
}

Promise<void> Me::extendMemberBoxMax(double diff, bool sw) {
  return wrapperForModifier(sw, "users/extendMemberBoxMax", Record{{"diff", diff}}, [diff](Record& own) {
    // The range is written as a negated test so that NaN, which fails both comparisons, is refused
    // as well. 1 and 100 pass, 0.5 and 101 do not, and the refusal comes before the stone is
    // spent.
    if (!(diff >= 1 && diff <= 100)) meTwins::refuse("diff must be 1 to 100");
    // The price is one stone whatever the size: a diff of 1 costs the same as a diff of 100.
    meTwins::spendStones(own, 1);
    meTwins::addTo(own, "cardBoxMax", diff);
  });
}

Promise<void> Me::doTrade(const Record& stuffsToGet, const Record& stuffsToConsume, bool sw) {
  return wrapperForModifier(sw, "item/trade", Record{{"stuffsToGet", stuffsToGet}, {"stuffsToConsume", stuffsToConsume}},
                            [stuffsToConsume](Record& own) {
                              // The trade itself is the server's; what it takes must be held.
                              Record probe = own;
                              // The spending is tried on probe, which is dropped when the twin
                              // ends, so the loop serves as a check that refuses a trade the
                              // player cannot pay for. stuffsToGet is not captured, so no gain is
                              // booked here.
                              for (const auto& [key, q] : stuffsToConsume) meTwins::spendLoot(probe, key, q.numberOr(0));
                            });
}

Promise<void> Me::useCoupon(const std::string& code, bool sw) {
  // Offline there are no campaign codes: every code is refused as the server
  // refuses an unknown one, never redeemed for nothing.
  return wrapperForModifier(sw, "users/useCoupon", Record{{"code", code}}, [](Record&) {
    // The status INVALID rides in the error's value, where a handler can read it apart from the
    // message text.
    throw Error("there are no campaign codes offline", Value(Record{{"status", "INVALID"}}));
  });
}

Promise<bool> Me::presentCrystals(const std::vector<std::string>& usernames, double num, bool sw) {
  // An empty list resolves to true without sending anything; a request that went through resolves
  // to false. The result thus tells whether there was nobody to give to, not whether the gift
  // succeeded.
  if (usernames.empty()) return Promise<bool>::resolved(true);
  return wrapperForModifier(sw, "player/presentCrystals", Record{{"usernames", meTwins::textList(usernames)}, {"num", num}},
                            [](Record&) {})
      .then([] { return false; });
}

Promise<bool> Me::acquireExp(double exp, bool sw) {
  // The level is read before the request and compared once it is done, so the promise yields true
  // for a rise from 7 to 8 and false when the level stays at 7.
  const double before = level;
  return wrapperForModifier(sw, "users/acquireExp", Record{{"expAcquired", exp}},
                            [exp](Record& own) { meTwins::addTo(own, "expTotal", exp); })
      .then([before] { return my->level > before; });
}

Promise<void> Me::sellItems(const std::string& itemTypeSID, double quantity, std::optional<double> totalPrice,
                            bool sw) {
  double total = 0;
  // A given price wins, even when it is 0. Otherwise the kind's unit price counts, so 4 items at
  // 30 bring 120. An unknown kind with no given price leaves the total at 0.
  if (totalPrice) {
    total = *totalPrice;
  } else if (auto kind = ItemType::findOneBySID(itemTypeSID)) {
    total = kind->price * quantity;
  }
  return wrapperForModifier(sw, "item/sell_stuff",
                            Record{{"itemTypeSID", itemTypeSID}, {"quantityConsumed", quantity}, {"totalPrice", total}},
                            [itemTypeSID, quantity, total](Record& own) {
                              // The items are taken before the money is added, so a refused take
                              // brings no money.
                              meTwins::take(meTwins::recordAt(own, "stuffs"), itemTypeSID, quantity, itemTypeSID);
                              meTwins::addTo(own, "money", total);
                            });
}

}  // namespace qwd
