/*
 * Reports the end of a battle to the signed-in player's record: the loot won, counters, the credit
 * spent on a revival and the parting from a partner. The requests go through signedIn, which
 * rejects when there is no player and otherwise runs the call immediately with Me::my. What was
 * won is read from TempStore, so the run's stock and experience must still be there when
 * winBattleOfRun is called.
 */
#include "models/dataController.h"

#include "models/TempStore.h"
#include "models/dynamics/Me.h"
#include "platform/core/Error.h"

namespace qwd {

namespace {

// The path only labels the error message. Because the call runs before this returns, the lambdas
// below can capture their arguments by reference.
template <class T, class Call>
platform::Promise<T> signedIn(const char* path, Call call) {
  if (!Me::my) return platform::Promise<T>::rejected(platform::Error(std::string(path) + ": nobody is signed in"));
  return call(*Me::my);
}

}  // namespace

platform::Promise<bool> dataController::winBattleOfRun(const PlaceObject& place) {
  return signedIn<bool>("battle/win", [&place](Me& me) {
    std::vector<Me::LootCard> cards;
    // A card without a numeric expInitial is reported with 0.
    for (const CardObject& c : TempStore::stock.getCards())
      cards.push_back({c.cardSID, c.ext.get("expInitial").numberOr(0)});
    return me.winBattle(place.staticID, TempStore::stock.getStuffsObject(), cards, TempStore::mission_exp);
  });
}

platform::Promise<void> dataController::addToCounterOfBattle(const std::string& counterName,
                                                             const platform::Record& amounts) {
  return signedIn<void>("users/addToCounter",
                        [&](Me& me) { return me.addToCounter(counterName, amounts); });
}

bool dataController::canReviveByCredit() const { return Me::my && Me::my->credits() > 0; }

platform::Promise<void> dataController::consumeCreditToRevive() {
  return signedIn<void>("credit/consume", [](Me& me) {
    // Checked again here, whatever canReviveByCredit answered earlier, as credits may have been
    // spent in between. The exception passes straight through signedIn, so no request is made.
    if (me.credits() < 1) throw platform::Error("credit/consume: no magic stone left");
    return me.consumeCredits(1);
  });
}

platform::Promise<void> dataController::sayByeToPartnerOfRun(const std::string& username, bool typeOfPartner) {
  return signedIn<void>("users/sayByeToPartner",
                        [&](Me& me) { return me.sayByeToPartner(username, typeOfPartner); });
}

}  // namespace qwd
