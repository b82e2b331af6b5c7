/*
 * Hands page parameters from one page to the next and resets the shared quest state. Setting or
 * reading a record also clears the typed slot filled by the header's templates, so only one kind
 * is ever pending. The full reset calls both partial resets.
 */
#include "models/TempStore.h"

#include <utility>

namespace qwd {

TempStore::CountersOfCurrentMission TempStore::countersOfCurrentMission{};

void TempStore::setParamsForNextPage(platform::Record params) {
  typedParamsForNextPage_.reset();
  paramsForNextPage_ = std::move(params);
}

platform::Record TempStore::getParamsFromPrevPage() {
  typedParamsForNextPage_.reset();
  // Leaves a definite empty record behind, which a plain move would not promise.
  return std::exchange(paramsForNextPage_, platform::Record{});
}

void TempStore::resetCurrentChallenge() {
  currentChallengeSID.reset();
  currentChallengeBossIndex = 0;
}

void TempStore::initializeCountersOfCurrentMission() { countersOfCurrentMission = CountersOfCurrentMission{}; }

void TempStore::resetClassState() {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  debugMode = false;
  iPhoneIsNewerThan4s = false;
  mission_num = 0;
  mission_task = 0;
  mission_exp = 0;
  // NaN equals nothing, itself included, so `==` cannot detect this state.
  myHp = nan;
  myHpMax = nan;
  // Sets the length too: a vector grown to 8 entries returns to six zeros.
  spArray.assign(6, 0.0);
  poison.reset();
  stock = Stock{};
  warp = Warp{};
  drug = Drug{};
  currentPartner.reset();
  meet_num.reset();
  event_num.reset();
  item_num.reset();
  back_images_num.reset();
  initializeCountersOfCurrentMission();
  resetCurrentChallenge();
  castle_attack_data.reset();
  friendsSelected.clear();
  selectedMonster.reset();
  leaderSet = false;
  bookArray.assign(7, false);
  appDataFriend = {};
  appDataItems = {};
  selectedPlayer.reset();
  appData = platform::Record{{"game", platform::Record{}}, {"items", platform::Record{}}, {"shop", platform::Record{}},
                             {"gacha", platform::Record{}}, {"etc", platform::Record{}}, {"friend", platform::Record{}}};
  paramsForNextPage_ = platform::Record{};
  typedParamsForNextPage_.reset();
}

}  // namespace qwd
