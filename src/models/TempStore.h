#pragma once

#include <any>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "models/app/CastleObject.h"
#include "models/app/Drug.h"
#include "models/app/Partner.h"
#include "models/app/PartyObject.h"
#include "models/app/Stock.h"
#include "models/app/Warp.h"
#include "models/app/FriendTabMemory.h"
#include "platform/core/Value.h"
#include "utils/battle/BattleAilment.h"
#include "utils/random/RandomUniformedPercent.h"

namespace qwd {

struct EnemyObject;

// The items tab's screen memory (`TempStore.appData.items`), for the whole
// run:
//   evo  the card detail page was opened from the promotion page, so its
//        back button leads there; set by the promotion page, cleared by the
//        card picker of the promotion
struct ItemsTabMemory {
  bool evo = false;
};

// The application's memory between pages for the whole run of the process:
// the run state of the current quest, the page parameters handed from one
// page to the next, the per-tab screen memory `appData`, and two switches set
// at start-up. Class-level only; nothing is ever saved. Pages and models read
// and write the fields directly, on the event thread only.
class TempStore {
 public:
  TempStore() = delete;

  // A mission counter: key -> count. Writers set a missing key to 0 and add
  // (`(*map)[key] += n`). Shared, so that a page holding a map keeps writing
  // into it after `initializeCountersOfCurrentMission` replaced it.
  using CountMap = std::map<std::string, int>;
  struct CountersOfCurrentMission {
    std::shared_ptr<CountMap> numOfEachEnemiesDefeated = std::make_shared<CountMap>();    // enemy staticID
    std::shared_ptr<CountMap> numOfEachItemsUsed = std::make_shared<CountMap>();          // item kind, "credit"
    std::shared_ptr<CountMap> numOfEachAttacksDone = std::make_shared<CountMap>();        // attack
    std::shared_ptr<CountMap> numOfEachDungeonEventsDone = std::make_shared<CountMap>();  // step-event id
    std::shared_ptr<CountMap> numOfEachAttributesDefeated = std::make_shared<CountMap>(); // element
  };

  // --- Switches set at start-up ---
  static inline bool debugMode = false;
  // true: full-quality movies and smoothed bitmaps; false on Android.
  static inline bool iPhoneIsNewerThan4s = false;

  // --- Run state of the current quest ---
  static inline int mission_num = 0;   // the floor: index among the place's missions
  static inline int mission_task = 0;  // steps left on the floor
  static inline int mission_exp = 0;   // experience earned in the run
  static inline double myHp = std::numeric_limits<double>::quiet_NaN();
  static inline double myHpMax = std::numeric_limits<double>::quiet_NaN();  // during a siege
  // SP of each party member by position; writers grow it to cover a member.
  static inline std::vector<double> spArray = std::vector<double>(6, 0.0);
  // The party's poison; none when not poisoned. A held poison is running
  // (its time above 0, its type 1 to 3).
  static inline std::optional<BattleAilment> poison;
  static inline Stock stock{};
  static inline Warp warp{};
  static inline Drug drug{};
  static inline std::shared_ptr<Partner> currentPartner;  // null: no reinforcement
  // The weighted choosers of the step events; null until a quest starts.
  static inline std::shared_ptr<RandomUniformedPercent> meet_num;
  static inline std::shared_ptr<RandomUniformedPercent> event_num;
  static inline std::shared_ptr<RandomUniformedPercent> item_num;
  // The exploration page's background picture; none before the first.
  static inline std::optional<int> back_images_num;
  static CountersOfCurrentMission countersOfCurrentMission;
  static inline std::optional<std::string> currentChallengeSID;  // nullopt: no challenge
  // Only meaningful while `currentChallengeSID` is set.
  static inline uint32_t currentChallengeBossIndex = 0;
  // The castle of the siege being set out: the besieged town's castle as
  // its place object holds it, written by the page that starts the siege and
  // read unchanged by the siege deck and the siege battle; none before.
  static inline std::optional<CastleObject> castle_attack_data;
  // The siege's five parties: the player's own, then the four
  // reinforcements in the deck's slot order (written by the siege deck).
  static inline std::vector<PartyObject> friendsSelected{};
  // The enemy the bestiary list hands to its entry page (with its pictures
  // loaded); null when none is chosen.
  static inline std::shared_ptr<const EnemyObject> selectedMonster;
  static inline bool leaderSet = false;
  static inline std::vector<bool> bookArray = std::vector<bool>(7, false);

  // --- Per-tab screen memory: one record per bottom-menu tab ---
  // "game", "items", "shop", "gacha", "etc", "friend", each a record.
  static inline platform::Record appData = {{"game", platform::Record{}},   {"items", platform::Record{}},
                                            {"shop", platform::Record{}},   {"gacha", platform::Record{}},
                                            {"etc", platform::Record{}},    {"friend", platform::Record{}}};

  // The friends tab's screen memory, typed (see FriendTabMemory).
  static inline FriendTabMemory appDataFriend{};
  // The items tab's screen memory, typed (see ItemsTabMemory).
  static inline ItemsTabMemory appDataItems{};
  // The party object of the player whose profile ("game", 9) opens next,
  // handed with the page parameters `select_item_id` and `setting`, which
  // cannot carry it; handed back the same way when the profile returns.
  static inline std::optional<PartyObject> selectedPlayer{};

  // --- Page parameters ---
  // One slot of pending parameters: a record, or a value of a type of its
  // own for what a record cannot carry (pictures, view objects). Setting
  // either kind replaces whatever is pending; reading either kind empties
  // the slot, so a page opened without parameters reads none.
  //
  // Makes `params` the pending parameters.
  static void setParamsForNextPage(platform::Record params);
  // The pending record; an empty one when none is pending or the pending
  // parameters are typed.
  static platform::Record getParamsFromPrevPage();
  // Makes `params` the pending parameters, typed.
  template <class T>
  static void setTypedParamsForNextPage(T params) {
    paramsForNextPage_ = platform::Record{};
    typedParamsForNextPage_ = std::move(params);
  }
  // The pending parameters when they are a T; none otherwise.
  template <class T>
  static std::optional<T> takeTypedParamsFromPrevPage() {
    paramsForNextPage_ = platform::Record{};
    std::any pending = std::exchange(typedParamsForNextPage_, std::any{});
    if (T* params = std::any_cast<T>(&pending)) return std::move(*params);
    return std::nullopt;
  }

  // `currentChallengeSID` to none, `currentChallengeBossIndex` to 0.
  static void resetCurrentChallenge();
  // Replaces each of the five counter maps by a new empty map; maps handed
  // out before are left as they are.
  static void initializeCountersOfCurrentMission();

  // Every field back to its value at process start.
  static void resetClassState();

 private:
  static inline platform::Record paramsForNextPage_{};
  static inline std::any typedParamsForNextPage_{};
};

}  // namespace qwd
