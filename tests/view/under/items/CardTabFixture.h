#pragma once

#include <gtest/gtest.h>

#include <string>

#include "models/TempStore.h"
#include "models/dynamics/PlayerRecords.h"
#include "models/io/LocalKVS.h"
#include "view/under/game/PageFixture.h"

namespace testitems {

// The card tab's pages on a bare stage, with a player who owns, besides
// alice's two team cards (a knight leader and a support card): a hunter at
// its top level that can be promoted, the two trainees its promotion takes,
// an SSR, an SH card, a favourite priest and a second SSR.
class CardTabFixture : public testgame::PageFixture {
 protected:
  static constexpr const char* kTopHunter = "alice-o3";
  static constexpr const char* kTrainee1 = "alice-o4";
  static constexpr const char* kTrainee2 = "alice-o5";
  static constexpr const char* kSsr = "alice-o6";
  static constexpr const char* kSh = "alice-o7";
  static constexpr const char* kFavourite = "alice-o8";
  static constexpr const char* kSecondSsr = "alice-o9";

  void TearDown() override {
    for (const char* c : {"item_list", "party", "power", "evo", "sell", "power_list_select"})
      qwd::LocalKVS::remove(std::string("_sortConfig-") + c);
    PageFixture::TearDown();
  }

  static platform::Value favourite(platform::Value card) {
    card.set("isFavBool", 1.0);
    return card;
  }
  // Alice's record with the cards above; `extra` more plain trainees.
  static platform::Record player(int extra = 0, double money = 1000) {
    using testplayers::ownedCard;
    platform::Value::List cards = {ownedCard("alice-o1", "card0001-1"),
                                   ownedCard("alice-o2", "card0037-1", 500, 100),
                                   ownedCard(kTopHunter, "card0005-1", 1e6),
                                   ownedCard(kTrainee1, "esa-water-1"),
                                   ownedCard(kTrainee2, "esa-water-1"),
                                   ownedCard(kSsr, "card0105-1"),
                                   ownedCard(kSh, "sh0001-1"),
                                   favourite(ownedCard(kFavourite, "card0002-1")),
                                   ownedCard(kSecondSsr, "card0106-1")};
    for (int i = 0; i < extra; ++i) cards.push_back(ownedCard("alice-x" + std::to_string(i), "esa-fire-1"));
    return platform::Record{{"cardObjsOwned", cards}, {"money", money}};
  }

  template <class T>
  T& openReady(const std::string& clipName, const platform::Record& params) {
    T& p = open<T>(clipName, params);
    EXPECT_TRUE(until([&] { return p.ready(); })) << clipName << " is not built";
    return p;
  }
  std::string lastCall() const { return shell.calls.empty() ? "" : shell.calls.back(); }
  platform::Record handed() const { return qwd::TempStore::getParamsFromPrevPage(); }
};

}  // namespace testitems
