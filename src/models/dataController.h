#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/MenuFacade.h"
#include "models/ModelManager.h"
#include "models/app/CardObject.h"
#include "models/app/CardOwnedObject.h"
#include "models/app/MessageRow.h"
#include "models/app/PartyObject.h"
#include "models/dynamics/Me.h"
#include "models/dynamics/Message.h"
#include "platform/core/Promise.h"

namespace qwd {

class Card;
class CardOwned;
class User;

// The facade every page reads: made once by the shell when the master data
// has loaded, and reachable through `instance` by the parts built before it
// (the item box, the developer menu). Through it the screens reach the
// signed-in player (`my`), ask for plain view objects and run the player
// actions that take more than one modifier call.
//
// The view-object cache (the team lists, the title rows) is emptied after
// every change of the player: the facade is a player observer from the first
// sign-in on, and a new sign-in empties it too. Event thread only.
class dataController : public MenuFacade {
 public:
  static constexpr double numOfCreditsNeededToPlayKGacha = 5;
  static constexpr double numOfCrystalsNeededToPlayGacha = 30;
  static constexpr double numOfCrystalsNeededToPlayAreaGacha = 150;
  static constexpr const char* SECOND_INSTANCE = "dataControllerは1回しかnewできません";

  // The place object of the player's current place, as the shell reads it.
  struct PlaceObject {
    // The library sound name of the main music of the place's area.
    std::string mainBgmClass;
  };
  // A row of `itemsEventArray`.
  struct ItemsEventRow {
    bool played = false;
    double num = 0;
    std::string itemSID;
    std::string mc;
  };
  // A row of `cardsEventArray`.
  struct CardsEventRow {
    bool played = false;
    double num = 0;
    std::string mc;
  };
  // One title row as the facade lists it.
  struct TitleEntry {
    std::string style;
    std::string title;
    std::string name_id;
  };

  // Becomes `instance`, keeps `models` and builds the lists of the run (the
  // title rows, the two fixed lists, the area list). Reads no player. Throws
  // platform::Error SECOND_INSTANCE while another facade lives; the first
  // stays `instance`.
  explicit dataController(ModelManager::CollectionList models);
  ~dataController() override;
  dataController(const dataController&) = delete;
  dataController& operator=(const dataController&) = delete;

  // The facade once constructed, null before (and after it ended).
  static dataController* instance;
  static dataController* getInstance() { return instance; }
  // Forgets `instance` without ending it (tests only; the program never
  // calls it).
  static void resetClassState() { instance = nullptr; }

  // The signed-in player (the same object as `Me::my`), null before the
  // first sign-in.
  const std::shared_ptr<Me>& my() const { return Me::my; }
  // What the master-data pipeline resolved with; nothing reads it.
  const ModelManager::CollectionList& classes() const { return models_; }

  // The leader's owned-card object remembered by the tutorial draw; never
  // cleared.
  std::optional<CardOwnedObject> initialLeaderCache;
  // The title rows, built at construction; kept for the run.
  std::vector<TitleEntry> titleDataArray;
  std::vector<ItemsEventRow> itemsEventArray;
  std::vector<CardsEventRow> cardsEventArray;

  // The player-observer hook: empties the view-object cache. Idempotent.
  void update();
  // How often the cache was emptied (every change of the player).
  uint64_t playerChanges() const { return cache_.generation; }

  // The sort order a list screen last used, under "_sortConfig-" + context.
  static void saveSortConfig(const std::string& value, const std::string& context);
  // None when nothing was saved for the context.
  static std::optional<std::string> getSortConfig(const std::string& context);
  // The Japanese label of a rarity or lot-group symbol; none for any other.
  static std::optional<std::string> symbol2Name(std::string_view symbol);
  // The stat gains the growth table gives for a job, rarity and level.
  static std::vector<double> getLevelParams(const std::string& jobSID, const std::string& rarity, double level);

  // Built anew on every read: the music of the current place's area (an
  // empty name, silence, while no player is signed in).
  PlaceObject currentPlaceObject() const;

  // The counts behind the tab badges (0 while no player is signed in).
  // Owned cards not yet looked at.
  int numOfNewMembers() const override;
  // Card kinds not yet looked at.
  int numOfNewCards() const override;
  int numOfNewFriends() const override;
  // Mails neither hidden nor read, as last counted (0 before the first count).
  int numOfNewMessages() const override { return newMessages_.value_or(0); }
  platform::Promise<void> fillStaminaEveryTenMinutes() override;
  void updateAreaArrayDaily() override;
  // Resolves with the chapter row of the player's current chapter once its
  // picture has loaded; rejects when the row or its picture is missing.
  platform::Promise<ChapterView> getCurrentChapterObject() override;
  int getCountOfPlayedEventsIn(const std::vector<std::string>& storyEventSIDs) const override;

 private:
  static std::vector<ItemsEventRow> makeItemsEventArray();
  static std::vector<CardsEventRow> makeCardsEventArray();

  // Tells the facade of every change of the player. Held by the facade; the
  // player's observer list holds it weakly.
  class PlayerHook : public MeObserver {
   public:
    explicit PlayerHook(dataController& owner) : owner_(owner) {}
    void update() override { owner_.update(); }

   private:
    dataController& owner_;
  };

  // The view-object cache. `generation` counts the changes of the player: a
  // build stores its result only while the generation it started in holds.
  struct Cache {
    std::optional<std::vector<std::vector<CardOwnedObject>>> partyDataArray;
    std::optional<std::vector<TitleEntry>> titleDataArray;
    uint64_t generation = 0;
  };

  ModelManager::CollectionList models_;
  Cache cache_;
  std::shared_ptr<PlayerHook> hook_ = std::make_shared<PlayerHook>(*this);

 public:
  // ---- cards and parties (dataControllerCards.cpp)
 public:
  // A team's owned-card objects in team order, the leader first, each with
  // `pos`.
  using TeamList = std::vector<CardOwnedObject>;

  // Every builder below resolves once the pictures it shows have loaded and
  // rejects with the first failure (a picture that cannot be loaded, a
  // missing attack or motion clip, an id that names no card).

  // The card object of a master card at a position.
  platform::Promise<CardObject> getCardObject(std::shared_ptr<const Card> card, double position);
  // The owned-card object of an owned card at a position; `belongsTo` from
  // the signed-in player's teams.
  platform::Promise<CardOwnedObject> getCardOwnedObject(std::shared_ptr<const CardOwned> owned, double position = 0);
  // The same list with `pos` set on each element.
  static std::vector<CardOwnedObject> setPos(std::vector<CardOwnedObject> list);
  // The player keys of a player at a position, at once.
  PartyObject::UserParams getUserParams(const User& player, double position) const;
  // The keys of the leader of the player's main team.
  platform::Promise<PartyObject::LeaderParams> getLeaderParams(std::shared_ptr<const User> player);
  // The sums over the player's main team, at once.
  PartyObject::TeamTotals getTeamTotalParams(const User& player) const;
  platform::Promise<PartyObject> getPartyObject(std::shared_ptr<const User> player, double position);
  // With `memberObjects`: the player's main-team list.
  platform::Promise<PartyObject> getPartyObjectWithMemberObjects(std::shared_ptr<const User> player,
                                                                  double position);
  // The signed-in player's party object (position 0).
  platform::Promise<PartyObject> getPartyObjectOfMine();
  // The players of the weekly top three teams ("player/loadTop3Team"), in
  // reply order, each with `memberObjects`.
  platform::Promise<std::vector<PartyObject>> getTop3PartyObjectsWithMemberObjects();
  // The signed-in player's team lists in `teamsOwned.teams` order. Kept in
  // the cache until the player changes: reads in between give the same
  // lists. A build that started for an earlier player resolves its own
  // result but never reaches the cache.
  platform::Promise<std::vector<TeamList>> partyDataArray();
  // The signed-in player's cards kept for a list purpose ("list", "party",
  // "power", "power_list_select", "evo", "sell"), positions counted within
  // the kept cards. Rejects for any other purpose.
  platform::Promise<TeamList> getMemberDataArray(const std::string& purpose);
  // The player's main team, position = slot, with `pos`.
  platform::Promise<TeamList> getCardOwnedObjectsInMainTeam(std::shared_ptr<const User> player);
  // The signed-in player's card with that id (position 0); rejects with
  // Me::NO_SUCH_CARD for an id he does not own.
  platform::Promise<CardOwnedObject> getCardOwnedObjectByID(const std::string& cardOwnedID);
  // The objects of the ids in the order given.
  platform::Promise<TeamList> getCardOwnedObjectByIDs(const std::vector<std::string>& cardOwnedIDs);
  // The same object with `detail_img`: the leader's decoded full picture.
  platform::Promise<PartyObject> addDetailImageToPartyObject(PartyObject party);
  // The title rows (the cache's, else built and cached).
  const std::vector<TitleEntry>& makeTitleDataArray();
  // The sum of the named figure ("price", "level" ...) over the signed-in
  // player's cards of those ids; 0 for an empty list. Throws platform::Error
  // for an id he does not own or a name no figure bears.
  double getTotalOfCards(const std::vector<std::string>& cardOwnedIDs, const std::string& property) const;
  // False for an empty team or no player.
  bool isAnyCardOfTheJobInMainTeam(const std::string& jobSID) const;

 private:
  platform::Promise<TeamList> buildTeamList(const std::vector<std::shared_ptr<CardOwned>>& cards);

  // ---- card growth (dataControllerGrowth.cpp)
 public:

  // ---- card draws (dataControllerDraws.cpp)
 public:

  // ---- items and trades (dataControllerItems.cpp)
 public:

  // ---- other players, friends and mail (dataControllerFriends.cpp)
 public:
  using PartyList = std::vector<PartyObject>;

  // Each query asks the server again (nothing is cached but the non-player
  // characters) and rejects with the request's failure or the first party
  // object that fails. `id` of each party object is its place in the list.

  // The players in the tavern of the player's current place.
  platform::Promise<PartyList> getPlayers();
  // The ranking rows of the training category by the key ("score",
  // "combo"): each party object gets under `ext` "rankOfRecord",
  // "countOfRecord", "comboOfRecord" and "scoreOfRecord" from the player's
  // record (absent values stay absent).
  platform::Promise<PartyList> getPlayersOrderedByRank(const std::string& category, double from, double quantity,
                                                       const std::string& key, double page, double perPage);
  // One player with `detail_img` (id 0), or none when no player has that
  // username or number.
  platform::Promise<std::optional<PartyObject>> getPartyObjectByUsername(const std::string& username);
  platform::Promise<std::optional<PartyObject>> getPartyObjectByUserNumber(double userNumber);
  // The player's friends; with `underLevelLimit` only those whose level is
  // below the player's level + 5.
  platform::Promise<PartyList> getPartyObjectsOfFriends(bool underLevelLimit = false);
  platform::Promise<std::pair<PartyObject, PartyList>> getPartyObjectOfMineAndFriendsWhoseLevelIsUnderMinePlus5();
  // The first friend under the level limit, or none.
  platform::Promise<std::optional<PartyObject>> getPartyObjectOfAnFriend();
  platform::Promise<PartyList> getPartyObjectsOfRequestables(double numOfUsers);
  // The non-player characters, fetched once per run; fresh objects each read.
  platform::Promise<PartyList> npcList();
  // Always 12, at once, without a request.
  platform::Promise<int> getNumberOfActiveFriends();
  // Always empty.
  PartyList friendResposeArray() const { return {}; }
  // Counts the signed-in player's mails neither hidden nor read ("messages")
  // and keeps the count for `numOfNewMessages`; resolves with it.
  platform::Promise<int> getNumOfNewMessages();
  // The rows of the player's mails not hidden, in reply order; counts the
  // unread ones for `numOfNewMessages`. A mail whose sender card names no
  // card shows the default card.
  platform::Promise<std::vector<MessageRow>> messageDataArray();
  // The player's mails without the hidden ones, and without the read ones.
  static platform::Promise<Message::List> messages();
  static platform::Promise<Message::List> messagesNotReadYet();

 private:
  platform::Promise<PartyList> transformUserGroupToPartyObjects(const platform::Promise<User::List>& players);
  platform::Promise<std::optional<PartyObject>> onePlayer(const platform::Promise<std::shared_ptr<User>>& player);

  std::optional<int> newMessages_;

  // ---- places, areas, routes and enemies (dataControllerPlaces.cpp)
 public:

  // ---- story and scene events (dataControllerStory.cpp)
 public:

  // ---- tasks (dataControllerTasks.cpp)
 public:

  // ---- training (dataControllerTraining.cpp)
 public:

  // ---- composed player actions (dataControllerActions.cpp)
 public:

  // ---- sign-in completion and stamina by time (dataControllerLogin.cpp)
 public:
  // One stamina point comes back every ten minutes.
  static constexpr int64_t STAMINA_INTERVAL_MS = 600000;
  static constexpr const char* LAST_TIME_OF_FILLING = "lastTimeOfFilling";
  static constexpr const char* LAST_TIME_OF_UPDATING = "lastTimeOfUpdating";

  // What the sign-in and the daily rebuild use of the services above the
  // models; the shell sets them right after the construction. An unset hook
  // does nothing (no token: none to send).
  struct ShellHooks {
    std::function<void()> deactivateStaminaNotification;
    std::function<std::optional<std::string>()> pushToken;
    std::function<void()> loadingStart;
    std::function<void()> loadingStop;
  };
  void setShellHooks(ShellHooks hooks) { shell_ = std::move(hooks); }

  // Completes a sign-in with the own user record of "users/me": builds the
  // player (`my`), empties the cache (nothing of an earlier account
  // survives), attaches the facade as a player observer (once: the
  // observer list follows the player), deactivates the stamina notification
  // when the preference `staminaFilledNotification` is exactly false,
  // counts the unread mail, adds the stamina earned while away and sends the
  // push token when there is one. Each step starts after the previous one
  // succeeded; resolves true, or rejects with the first failure (the steps
  // done stay done, so a retry with the same record is safe).
  platform::Promise<bool> onLogin(const platform::Record& userRecord);
  // Rebuilds the area list.
  void updateAreaArray();
  // The push service reported a token: sent at once when a player is signed
  // in, else with the next sign-in. Resolves once sent (or nothing to send).
  platform::Promise<void> pushTokenArrived();
  // Each one modifier call "users/setPreference" {preference: {K: on}}.
  platform::Promise<void> setStaminaNotification(bool on);
  platform::Promise<void> setMessageNotification(bool on);
  platform::Promise<void> setRankingNotification(bool on);

 private:
  platform::Promise<void> setTokenId();
  platform::Promise<void> startRefill();

  ShellHooks shell_;
  // The observer list the facade is on: it follows the player from one
  // `my` to the next, and is new only when no player was signed in.
  bool attached_ = false;
  // The refill waiting for its reply; a second refill is not started while
  // it runs (it would count the same minutes again).
  std::optional<platform::Promise<void>> refillUnderWay_;

};

}  // namespace qwd
