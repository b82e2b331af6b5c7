#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/dynamics/User.h"
#include "platform/core/Promise.h"
#include "platform/device/BillingService.h"
#include "platform/core/Subscription.h"
#include "platform/core/Value.h"

namespace qwd {

class Card;
class SignedInPlayer;
class StoryEvent;

// A view that follows the player: `update` runs after every successful
// modifier call, once the new player object has replaced the old one.
class MeObserver {
 public:
  virtual ~MeObserver() = default;
  virtual void update() = 0;
};

// The signed-in player: the player fields of `User` plus the own fields of
// the own user record (currencies, stamina, items, the situation, counters,
// traps, task marks, mail marks ...), the device account's sign-in, the
// player observers and the modifier call through which every change of the
// player reaches the game server.
//
// `my` is replaced by a new object after every sign-in and every successful
// modifier call; the new object takes over the position held in memory and
// the observer list. Screens read the player through `my` each time. Event
// thread only.
class Me : public User {
 public:
  static constexpr const char* counterName_general = "counter";
  static constexpr const char* counterName_defeat = "defeatCounter";
  static constexpr const char* counterName_employment = "employmentCounter";
  static constexpr const char* TRAP_ALREADY_SET = "この場所には既に罠を設置済みです";
  static constexpr const char* NOT_ENOUGH_CRYSTALS = "水晶片が足りません";
  static constexpr const char* NOT_ENOUGH_CREDITS = "クレジットが足りません";
  static constexpr const char* NOT_ENOUGH_BONUS_POINTS = "ボーナスポイントが不足";
  static constexpr const char* NO_SUCH_CARD = "存在しない所有カードID";
  static constexpr const char* INVALID_TEAM_PARAMETERS = "setCardOwnedAsAMemberOfTheParty: invalid parameters.";
  static constexpr const char* NO_SUCH_STORY_EVENT = "no story event of that id";
  static constexpr const char* NO_SUCH_POSITION = "setCurrentPosition: no place at that area and place index";

  // A card picked up during a run: its master card and the experience the
  // new owned card starts with.
  struct LootCard {
    std::string cardSID;
    double expInitial = 0;
  };

  // The signed-in player, null before the first sign-in.
  static std::shared_ptr<Me> my;
  // The reply of the last successful login; nothing reads it.
  static inline platform::Value session;
  // {"user": {"login": username}} of the last successful login. The
  // password is dropped once the login has been sent.
  static inline platform::Value credentials;

  // The values the menu bars read. For a player built from a record they
  // are read from it; the local twins change them in memory.
  std::string nickName;
  double level = 1;
  double money = 0;
  double creditsFree = 0;
  double creditsPremium = 0;
  double expDiff = 0;
  double expDiffNeededForNext = 0;
  double stamina = 0;
  double staminaMax = 0;
  int currentChapter = 1;
  platform::Record preference;

  // A player with no record behind it (no position, no cards): the values
  // above only.
  Me();
  // The key to the record constructor: defined only in Me's own source, so
  // that no code but `createInstance` makes a player from a record.
  struct Lock;
  Me(Lock, platform::Record record);

  // --- Sign-in -----------------------------------------------------------

  // Builds a player from an own user record and makes it `my`: it takes over
  // the position and the observer list of the current player. Throws
  // platform::Error when the record does not build; `my` then stays as it
  // was. Tells no observer.
  static std::shared_ptr<Me> createInstance(const platform::Record& record);
  // Makes `next` the signed-in player; it takes over the observer list of
  // the one it replaces.
  static void createInstance(std::shared_ptr<Me> next);

  // Creates the device account ("users/create") with a new random password,
  // stored protected before the request, and stores the username with it
  // once the reply is in; a sign-up that has not ended is repeated with its
  // stored password. Resolves with the username; rejects with the REST
  // client's reason, or with a DeviceStorageFailure when the device cannot
  // keep the key or the credentials (no account is then stored).
  // With server sync off the account is the offline template user, made on
  // the device (`RESTClientDummy::Users`), as are the login's replies.
  static platform::Promise<std::string> initialize();
  // Logs in ("users/login") with the given or stored credentials, then asks
  // for the own record ("users/me") and resolves with it, raw. Builds no
  // player. Rejects with the REST client's reason, or with a clear error
  // when the stored password cannot be read back.
  static platform::Promise<platform::Value> login(std::optional<std::string> username = {},
                                                  std::optional<std::string> password = {});
  // A modifier call of "users/me" through `my`; nothing changes offline.
  static platform::Promise<void> reload();
  // True when the key-value entry "username" holds a non-empty text.
  static bool isRegistered();
  // No player, no session, no credentials, no test seam and no cards kept
  // for a retry: the class state at process start.
  static void resetClassState();

  // --- Observers ---------------------------------------------------------

  // Appends an observer (twice attached, twice told). The list holds it
  // weakly: a dropped view is skipped, never called.
  void attach(const std::shared_ptr<MeObserver>& observer);
  // Removes the first entry of the observer.
  void detach(const std::shared_ptr<MeObserver>& observer);
  // Calls `update` on every living observer, in the order of attachment.
  void notify();

  // --- Queries over the own record ---------------------------------------

  double getCountByKey(const std::string& counterName, const std::string& key) const;
  bool haveRequested(const std::string& username) const;
  bool hasTrappedAlready(const std::string& placeSID) const;
  bool haveFriend() const { return !friends().empty(); }
  double getMissionNum(const std::string& placeSID) const;
  double credits() const { return creditsFree + creditsPremium; }
  double numOfCrystals() const;
  double getQuantityByItemType(const std::string& id) const;
  std::vector<std::string> getAllItemTypeSIDsOwned() const;
  bool hasMessageBeenRead(const std::string& messageID) const;
  bool isMessageKept(const std::string& messageID) const;
  bool hasAreaBeenVisited(const std::string& areaSID) const;
  bool isPointCleared(const std::string& placeSID) const;
  bool hasTaskCleared(const std::string& taskSID) const;
  bool hasTaskPaid(const std::string& taskSID) const;
  bool hasEventPlayed(const std::string& eventSID) const;
  double getTotalCostOfTeam(double teamIndex) const;
  std::vector<double> getTeamNumsBelongsTo(const std::string& cardOwnedID) const;
  // The highest chapter opened: a played event counts its "chapterToCome",
  // any other entry of the story events 1; 0 when there is no entry at all
  // (callers that show or look up a chapter take at least 1).
  int getCurrentChapter() const { return currentChapter; }
  // `SituationWrapper::numOfPlacesCleared` minus 3.
  double numOfPlacesClearedByPlayer() const;
  // Whether the team's total cost, less the cost of the member at
  // `memberIndex` (none past the team's end) and plus the card's cost, stays
  // within `capacityOfCost`. False for a card the player does not own.
  bool canAddCardOwnedAsAMemberOfTheParty(const std::string& cardOwnedID, double teamIndex, double memberIndex,
                                          bool unused = false) const;
  // The highest index of a team that lists the card; NaN when none does.
  double getTeamBelongsTo(const std::string& cardOwnedID) const;
  // True when every team that lists the card has more than 3 members, or
  // exactly 2 of which the other's master card is no supporter.
  bool isNotAloneInAllTeams(const std::string& cardOwnedID) const;
  // Opened by default in the master data, or marked (played or opened).
  // Throws platform::Error NO_SUCH_STORY_EVENT for an id no master story
  // event bears.
  bool hasEventOpened(const std::string& eventSID) const;
  // Every place the event needs cleared is cleared and every event it needs
  // played is played. Throws platform::Error NO_SUCH_STORY_EVENT for an id
  // no master story event bears.
  bool hasEventMeetsConditions(const std::string& eventSID) const;
  // The master-card ids of "cardSIDsNotReadYetStr", in order.
  std::vector<std::string> cardSIDsNotReadYet() const;
  // The own record as it stands in memory (the values above included).
  platform::Record ownRecord() const;
  // The own record written out: the player fields of `User::toObject`, then
  // every own field, "cardSIDsNotReadYetStr" joined with "," (no brackets).
  platform::Record toObject() const;

  // --- Position in memory -------------------------------------------------

  // Moves the player, in memory only, to the place at `placeIndex` (from 0)
  // of the area whose index is `areaIndex`, and resolves at once with the
  // place's id. Nothing is sent until `saveCurrentPosition`; later players
  // keep this position. Throws platform::Error NO_SUCH_POSITION, and moves
  // nothing, when no such place exists.
  platform::Promise<std::string> setCurrentPosition(double areaIndex, double placeIndex);

  // --- Modifier methods ----------------------------------------------------
  //
  // Each is a modifier call. Only its guards (the precondition checks named
  // at the methods: a trap already set, team places, bonus points, a card
  // not owned, the price of a draw, a fusion or a promotion) throw
  // platform::Error, at once and before any request, online and offline
  // alike. Every other failure arrives through the promise, in both modes:
  // a refused or failed request online, and offline a local twin's refusal
  // of what the game server refuses (too little stamina, money, shards,
  // stones, items or bonus points; a card, friend, team, place, route or
  // area the player does not have; cards that cannot be given up; a mail
  // claimed already; a skill at its maximum; a nickname or greeting out of
  // bounds). A refusal changes nothing; offline it fails as a refused
  // request does: with RESTClient::NG_ERROR (the reason, for the log, under
  // "reason" of the detail), or for a nickname with the reply's status
  // "INVALID" as the message and under "status" of the detail. Offline the
  // developer menu's own grants (a fusion without material and money, say)
  // stand, as on a development server.

  platform::Promise<void> fillStaminaMaxByCredit(bool sw = true);
  platform::Promise<void> fillStamina(double points, bool sw = true);
  platform::Promise<void> consumeStamina(double points, bool sw = true);
  // Bought magic stones, credited against the store's proof of the
  // purchase ("credit/acquirePremium" {num, signedData, signature}).
  platform::Promise<void> acquirePremiumCredits(double stones, const platform::Purchase& proof, bool sw = true);
  platform::Promise<void> acquireFreeCredits(double stones, bool sw = true);
  platform::Promise<void> consumeCredits(double stones, bool sw = true);
  platform::Promise<void> acquireMoney(double amount, bool sw = true);
  platform::Promise<void> consumeMoney(double amount, bool sw = true);
  platform::Promise<void> acquireCrystals(double shards, bool sw = true);
  platform::Promise<void> consumeCrystals(double shards, bool sw = true);
  // Item kind → quantity ("item/acquire_stuffs" {items}); offline the kinds
  // "crystal", "money" and "credit" raise those currencies, as the server
  // books them, and every other kind its stuff.
  platform::Promise<void> acquireItems(const platform::Record& items, bool sw = true);
  platform::Promise<void> consumeItem(const std::string& itemSID, double quantity, bool sw = true);
  platform::Promise<void> extendMemberBoxMax(double diff, bool sw = true);
  platform::Promise<void> markTasksCleared(const std::vector<std::string>& taskSIDs, bool sw = true);
  platform::Promise<void> markTasksPaid(const std::vector<std::string>& taskSIDs, bool sw = true);
  platform::Promise<void> setNickName(const std::string& nickname, const std::string& code = "", bool sw = true);
  platform::Promise<void> setGreetingForOthers(const std::string& greeting, bool sw = true);
  platform::Promise<void> setPreference(const platform::Record& changes, bool sw = true);
  platform::Promise<void> markTasksRead(const std::vector<std::string>& taskSIDs, bool sw = true);
  platform::Promise<void> addKnownEnemies(const std::vector<std::string>& enemySIDs, bool sw = true);
  platform::Promise<void> addToCounter(const std::string& counterName, const platform::Record& amounts,
                                       bool sw = true);
  platform::Promise<void> setDifficultyOfTask(double difficulty, bool sw = true);
  platform::Promise<void> saveCurrentPosition(bool sw = true);
  platform::Promise<void> clearPoint(const std::string& placeSID, bool sw = true);
  platform::Promise<void> setMissionNum(const std::string& placeSID, double missionNum, bool sw = true);
  platform::Promise<void> markEventsPlayed(const std::vector<std::string>& eventSIDs, bool sw = true);
  platform::Promise<void> registerTrapForUsers(const std::string& placeSID, const std::string& itemTypeSID,
                                               bool sw = true);
  platform::Promise<void> markFriendRead(const std::string& username, bool sw = true);
  platform::Promise<void> hideMessage(const std::string& messageID, bool sw = true);
  platform::Promise<void> markMessageKept(const std::string& messageID, bool sw = true);
  platform::Promise<void> unmarkMessageKept(const std::string& messageID, bool sw = true);

  platform::Promise<void> doTrade(const platform::Record& stuffsToGet, const platform::Record& stuffsToConsume,
                                  bool sw = true);
  platform::Promise<void> sayByeToPartner(const std::string& username, bool typeOfPartner, bool sw = true);
  platform::Promise<void> bePlundered(const std::string& placeSID, const std::string& itemTypeSID, double quantity,
                                      const std::string& username = "", bool sw = true);
  // `catchedAt`: the catch time as text, or nothing when the trap catches
  // nothing.
  platform::Promise<void> registerTrapForEnemies(const std::string& placeSID, const std::string& itemTypeSID,
                                                 const std::optional<std::string>& catchedAt,
                                                 const platform::Record& rewards, bool sw = true);
  platform::Promise<void> initializeCounters(const std::string& counterName,
                                             const std::vector<std::string>& keys = {}, bool sw = true);
  platform::Promise<void> setTokenId(const std::string& tokenKind, const std::string& token, bool sw = true);
  platform::Promise<void> setRecord(const std::string& category, double count, double combo, double score,
                                    double comboTime, double totalTime, bool sw = true);
  platform::Promise<void> useCoupon(const std::string& code, bool sw = true);
  platform::Promise<void> openRoute(const std::string& routeSID, bool sw = true);
  platform::Promise<void> markAreaVisited(const std::string& areaSID, bool sw = true);
  platform::Promise<void> markEventsOpened(const std::vector<std::string>& eventSIDs, bool sw = true);
  // `num` crystal shards to each of the players. With nobody to give to,
  // nothing is sent and it resolves with true at once; otherwise it resolves
  // with false once the reply has been applied.
  platform::Promise<bool> presentCrystals(const std::vector<std::string>& usernames, double num, bool sw = true);
  platform::Promise<void> setSupportCharacter(const std::string& sceneEventSID, bool sw = true);
  // Resolves true when the player's level rose.
  platform::Promise<bool> acquireExp(double exp, bool sw = true);
  platform::Promise<void> acquireBonusPoint(const std::string& cardOwnedID, double points, bool sw = true);
  platform::Promise<void> consumeBonusPoint(const std::string& cardOwnedID, double points, bool sw = true);
  platform::Promise<void> assignPointsAdded(const std::string& cardOwnedID, const platform::Record& pointsToMerge,
                                            bool sw = true);
  platform::Promise<void> addPointsToProperties(const std::string& cardOwnedID, const platform::Record& pointsToMerge,
                                                bool sw = true);
  // Without a total price: the item kind's price times the quantity.
  platform::Promise<void> sellItems(const std::string& itemTypeSID, double quantity,
                                    std::optional<double> totalPrice = {}, bool sw = true);
  platform::Promise<void> lostCardsOwned(const std::vector<std::string>& cardOwnedIDs, bool sw = true);
  platform::Promise<void> giveExpToCard(const std::string& cardOwnedID, double exp, bool sw = true);
  platform::Promise<void> makeSkillLevelUp(const std::string& cardOwnedID, bool sw = true);
  platform::Promise<void> makeSiegeSkillLevelUp(const std::string& cardOwnedID, bool sw = true);
  platform::Promise<void> markCardRead(const std::string& cardOwnedID, bool sw = true);
  platform::Promise<void> markCardFav(const std::string& cardOwnedID, bool sw = true);
  platform::Promise<void> unmarkCardFav(const std::string& cardOwnedID, bool sw = true);
  platform::Promise<void> trustCard(const std::string& cardOwnedID, double points, bool sw = true);
  platform::Promise<void> setCardOwnedAsAMemberOfTheParty(const std::string& cardOwnedID, double teamNum,
                                                          double memberNum, bool sw = true);
  platform::Promise<void> setTeamAsMain(double teamNum, bool sw = true);
  platform::Promise<void> breakupTeam(double teamNum, bool sw = true);
  platform::Promise<void> makeRelationBetween(const std::string& username, bool sw = true);
  platform::Promise<void> removeFriend(const std::string& username, bool sw = true);
  platform::Promise<void> markFriendFav(const std::string& username, bool sw = true);
  platform::Promise<void> unmarkFriendFav(const std::string& username, bool sw = true);
  platform::Promise<void> markMessageRead(const std::string& messageID, bool sw = true);

  // The whole-number total of the main team's ten sums.
  platform::Promise<void> updateTotalValueOfMainTeam(bool sw = true);
  // Without a total: the sum of the cards' prices.
  platform::Promise<void> sellCards(const std::vector<std::string>& cardOwnedIDs,
                                    std::optional<double> totalPrice = {}, bool sw = true);
  // Promotion of the target into the next card, consuming the cards and the
  // money. Guard: throws platform::Error without a message, sending nothing,
  // when `money` is below `moneyToConsume` (as powerUp does).
  platform::Promise<void> evolveCard(const std::string& targetCardOwnedID, const std::string& nextCardSID,
                                     const std::vector<std::string>& cardOwnedIDs, double moneyToConsume,
                                     bool sw = true);
  // The new cards are made by the caller, once per player action, so that
  // a retried call sends the same ids.
  platform::Promise<void> makeCardsOwned2(const std::vector<std::shared_ptr<CardOwned>>& cards, bool sw = true);
  platform::Promise<void> playFreeGacha(const std::vector<std::shared_ptr<CardOwned>>& cards, double crystals,
                                        bool sw = true);
  platform::Promise<void> playPremiumGacha(const std::vector<std::shared_ptr<CardOwned>>& cards, double credits,
                                           bool sw = true);

  // Calls that make owned cards on the device ("card/makeOwned" of master
  // cards, the run results, a mail's cards) or stamp the time (the traps)
  // make them once per player action: a call that repeats, argument for
  // argument, one that failed, with no successful modifier call in between,
  // sends the payload of the failed one again, so that a reply lost after
  // the server applied the change grants nothing twice on the retry.

  // New owned cards of the master cards, in order, each starting with `expTotal`.
  platform::Promise<void> makeCardsOwned(const std::vector<std::shared_ptr<const Card>>& cards, double expTotal = 0,
                                         bool sw = true);
  // Fusion: the experience is capped at the rank's maximum; the levels it
  // gives become bonus points and their HP. Guards: throws platform::Error
  // NO_SUCH_CARD for a target the player does not own, and an error without
  // a message when `money` is below `consumeMoney`.
  platform::Promise<void> powerUp(const std::string& cardOwnedID, double exp, double consumeMoney,
                                  const std::vector<std::string>& lostCards, bool skillup, bool siegeSkillup,
                                  bool sw = true);
  // One "card/markRead" per id, each sent once the one before has
  // succeeded; the first failure stops the series.
  platform::Promise<void> markCardsRead(const std::vector<std::string>& cardOwnedIDs, bool sw = true);
  // Takes a mail's attachments: `items` when given (even empty), `cards`
  // (made by the caller) when there is one. Offline the cards are not added.
  platform::Promise<void> takeMessage(const std::string& messageID, const std::optional<platform::Record>& items,
                                      const std::vector<std::shared_ptr<CardOwned>>& cards = {}, bool sw = true);
  // The boss of the place is beaten: the run loot (`items` sent unchanged,
  // `cards` made into new owned cards) and the experience. Resolves true
  // when the player's level rose.
  platform::Promise<bool> winBattle(const std::string& placeSID, const platform::Record& items,
                                    const std::vector<LootCard>& cards, double exp, bool sw = true);
  // A floor of the place is completed: as `winBattle`, with the floor number.
  platform::Promise<bool> clearMission(const std::string& placeSID, double missionNum, const platform::Record& items,
                                       const std::vector<LootCard>& cards, double exp, bool sw = true);
  // The story event has played: its routes, places, events, support
  // character, trust and items as its master row names them.
  platform::Promise<void> finishEvent(const StoryEvent& event, bool sw = true);

  // Told the new player's stamina and stamina maximum after every successful
  // stamina modifier call, once the new player has replaced `my`. Ending the
  // subscription stops the calls. Event thread only.
  using StaminaListener = std::function<void(uint32_t stamina, uint32_t maximum)>;
  static platform::Subscription onStaminaChange(StaminaListener listener);

  // A test seam in front of the game server: when set, the modifier call
  // hands the path and payload to it instead of posting them, and takes the
  // player it resolves with. Unset in the program.
  using Modifier = std::function<platform::Promise<std::shared_ptr<Me>>(const std::string& path,
                                                                        const platform::Record& payload)>;
  static Modifier modifier;

 private:
  using ObserverList = std::vector<std::weak_ptr<MeObserver>>;
  // Changes an own record in place (the local twin of one path).
  using LocalTwin = std::function<void(platform::Record& own)>;

  void readOwnFields();
  const platform::Value& own(const char* key) const;
  const platform::Value* placeState(const std::string& placeSID) const;

  // The modifier call: with server sync on, POSTs `path` with `payload` and
  // replaces `my` with the player built from the reply; with sync off,
  // applies `twin` to `my` in memory. Observers are told (when `enabled`)
  // after success only; on any failure `my` stays as it was. Never throws:
  // every failure (no player, a refused request, a twin's refusal, a reply
  // that does not build) fails the promise.
  static platform::Promise<void> wrapperForModifier(bool enabled, const std::string& path,
                                                    const platform::Record& payload, const LocalTwin& twin);
  static platform::Promise<void> callAndReloadMe(const std::string& path, const platform::Record& payload);
  // Applies `twin` to the own record and takes the result in, in place.
  void applyLocally(const LocalTwin& twin);
  // Tells the stamina listeners the stamina of `my`.
  static void tellStaminaNotification();
  // The payload of a call that makes cards on the device: that of the last
  // failed call of the same key when no modifier call has succeeded since,
  // else a new one from `make`.
  static platform::Record onceMade(const std::string& key, const std::function<platform::Record()>& make);
  // The run results' common part: "items", "expAcquired" and "cards".
  static platform::Promise<bool> sendRunResult(bool enabled, const std::string& path, platform::Record payload,
                                               const std::vector<LootCard>& cards, const LocalTwin& placeChange);
  // The bodies of the methods of that name, which hand whatever these throw
  // to the caller as a failed promise.
  static platform::Promise<bool> sendRunResultOf(bool enabled, const std::string& path, const platform::Record& args,
                                                 const std::vector<LootCard>& cards, const LocalTwin& placeChange);
  platform::Promise<void> makeCardsOwnedOf(const std::vector<std::shared_ptr<const Card>>& cards, double expTotal,
                                           bool sw);
  platform::Promise<void> takeMessageOf(const std::string& messageID, const std::optional<platform::Record>& items,
                                        const std::vector<std::shared_ptr<CardOwned>>& cards, bool sw);
  platform::Promise<void> finishEventOf(const StoryEvent& event, bool sw);

  struct MadePayload {
    std::string key;
    platform::Record payload;
  };
  // The payload of the last call that made cards on the device, until a
  // modifier call succeeds.
  static inline std::optional<MadePayload> lastMade_;

  platform::Record own_;
  // What the master data reads of this player; registered while it is `my`.
  std::shared_ptr<const SignedInPlayer> seam_;
  // The player observers, in order of attachment: one list that every new
  // player takes over from the one before.
  std::shared_ptr<ObserverList> observerGroup = std::make_shared<ObserverList>();
};

}  // namespace qwd
