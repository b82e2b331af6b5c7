#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "models/MenuFacade.h"
#include "models/ModelManager.h"
#include "models/app/CardDraw.h"
#include "models/app/CardObject.h"
#include "models/app/CardOwnedObject.h"
#include "models/app/CoattackObject.h"
#include "models/app/ItemObject.h"
#include "models/app/ItemOwnedObject.h"
#include "models/app/PartyObject.h"
#include "models/app/TradeObject.h"
#include "models/dynamics/Me.h"
#include "platform/core/Promise.h"
#include "platform/display/MovieClip.h"

namespace qwd {

class Card;
class CardOwned;
class Fortune;
class ItemType;
class Trade;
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
  // Questions about the signed-in player's owned cards, named by their
  // owned-card id. None makes a request. An id that names none of the
  // player's cards (or no player signed in) throws platform::Error
  // Me::NO_SUCH_CARD.

  // -1 at the rank's top level, else the experience span of the level.
  double getExpDiffNeededToNext(const std::string& cardOwnedID) const;
  bool isLevelMax(const std::string& cardOwnedID) const;
  bool isSkillLevelMax(const std::string& cardOwnedID) const;
  bool isPartySkillLevelMax(const std::string& cardOwnedID) const;
  bool isAllLevelMax(const std::string& cardOwnedID) const;
  // Levels the card would gain from `exp`, with one decimal; 0 at the top.
  double getLevelupNumOfCardAfterTrained(const std::string& cardOwnedID, double exp) const;
  // The card has a next card and stands at its rank's top level.
  bool canBeEvolvedPre(const std::string& cardOwnedID) const;
  // The player owns a separate card for every material of the promotion of
  // the card `cardSID`; true for a card without materials. The card being
  // promoted (`targetCardOwnedID`, when given) never counts as a material.
  // Throws platform::Error for an unknown card id.
  bool canBeEvolved(const std::string& cardSID, const std::string& targetCardOwnedID = "") const;
  // One material of a promotion: the owned card that meets it, or the
  // material's card object when none is left; and how many of the player's
  // cards have its staticID (the promoted card set aside).
  struct MaterialPair {
    std::variant<CardOwnedObject, CardObject> object;
    int count = 0;
    bool isMet() const { return std::holds_alternative<CardOwnedObject>(object); }
  };
  // What the promotion page shows.
  struct EvolutionBundle {
    CardOwnedObject target;
    CardObject next;
    std::vector<MaterialPair> materials;
  };
  // The material pairs of the promotion of the card `cardSID`, positions in
  // material order; rejects when a picture fails or the card is unknown.
  platform::Promise<std::vector<MaterialPair>> getCardObjectsToEvolveWithCardOwnedInfo(
      const std::string& cardSID, const std::string& targetCardOwnedID = "");
  // The card object (position 0) of the card's next card; rejects for a
  // card at the end of its line.
  platform::Promise<CardObject> getCardObjectsOfNext(const std::string& cardSID);
  // The owned card, its next card and its materials (the card itself set
  // aside), all built at once.
  platform::Promise<EvolutionBundle> getObjectsAboutEvolution(const std::string& cardOwnedID);
  // The chance in percent that a fusion of `numOfMaterials` (1 to 5) cards
  // raises a skill at level `skillLevel` (1 or more), `numOfSameRace` of
  // them of the fused card's race. Throws platform::Error outside those
  // ranges.
  static double getProbToIncreaseSkillLv(int numOfMaterials, double skillLevel, int numOfSameRace);
  // The co-attack the card `cardSID` leads with the player's main team, or
  // none; rejects when its picture cannot be loaded.
  platform::Promise<std::optional<CoattackObject>> getActiveCoattackObjects(const std::string& cardSID) const;

 private:
  // The signed-in player's card with that id; throws Me::NO_SUCH_CARD.
  std::shared_ptr<CardOwned> myCardOwned(const std::string& cardOwnedID) const;

  // ---- card draws (dataControllerDraws.cpp)
 public:
  // One area contract: the page title, the chapter and its draw table.
  struct AreaGachaSetting {
    std::string label;
    int number = 0;
    std::string lotSID;
  };
  // One newcomer banner with the card's detail bitmap.
  struct NewCommerObject {
    std::shared_ptr<platform::BitmapData> img;
    std::shared_ptr<platform::BitmapData> detail_img;
  };

  // The paid contracts: `n` cards drawn from the lot, paid (n times the
  // cost) and reported, then resolved as card objects in draw order (`id`
  // 0 to n - 1). The balance guard throws platform::Error "水晶片が足りません" /
  // "クレジットが足りません" at once, before any request; `n` below 1, an
  // unknown lot or an empty group drawn throws before any request too. A call that repeats
  // the arguments of a call that failed after drawing is its retry: it sends
  // the same cards again (the stand-in and the server answer a repeat with
  // the first reply), and once the report has succeeded (or a later reply
  // shows the cards owned) only the pictures are loaded again. Any other
  // draw, or a change of player, drops the kept cards.
  platform::Promise<std::vector<CardObject>> playFreeGacha(int n, const std::string& lotSID = "gacha-free");
  platform::Promise<std::vector<CardObject>> playPremiumGacha(int n, const std::string& lotSID = "gacha-premium");
  platform::Promise<std::vector<CardObject>> playAreaGacha(int n, const std::string& lotSID);
  bool enableToPlayGacha() const;
  bool enableToPlayAreaGacha() const;
  bool enableToPlayKGacha() const;
  int timesEnableToPlayGacha() const;
  int timesEnableToPlayAreaGacha() const;
  int timesEnableToPlayKGacha() const;
  // A free reward: `n` cards drawn and made owned ("card/makeOwned") with
  // the starting experience, then their card objects. Retries as the paid
  // contracts do.
  platform::Promise<std::vector<CardObject>> getCardItems(const std::string& lotSID, int n = 1,
                                                          double expInitial = 0);
  // Battle loot: `n` cards drawn and shown; nothing is sent.
  platform::Promise<std::vector<CardObject>> pickAndGetCardObject(const std::string& lotSID, int n);
  // The tutorial draw: the main team's leader promoted into a card of
  // "gacha-tutorial", then its owned-card object, kept for the facade's
  // life; later calls resolve the kept object without a request.
  platform::Promise<CardOwnedObject> tryGachaTutorial();
  platform::Promise<std::vector<NewCommerObject>> getNewCommers() const;
  // The area contracts of chapters 2 to `chapter`, in chapter order.
  static std::vector<AreaGachaSetting> getSettingsOfAreaGacha(int chapter);
  // The highest regular rarity among the objects' `title`, else "ESA".
  static std::string getMaxRarityContained(const std::vector<CardObject>& cards);

 private:
  // The shared body of the paid contracts.
  platform::Promise<std::vector<CardObject>> playGacha(int n, const std::string& lotSID, const std::string& payment,
                                                       double costPerDraw);
  // The kept draw when `request` repeats it, else a new draw (which replaces
  // the kept one).
  std::shared_ptr<CardDraw> drawFor(const CardDraw::Request& request);
  // Card objects of the drawn cards in draw order; the kept draw is dropped
  // once they are built.
  platform::Promise<std::vector<CardObject>> showDrawn(const std::shared_ptr<CardDraw>& draw);

  // The draw of the last action that has not yet been shown.
  std::shared_ptr<CardDraw> pendingDraw_;

  // ---- items and trades (dataControllerItems.cpp)
 public:
  // The reward `symbol` names: none for no symbol, the card reward of
  // `fortune` for "card", else the item set of that staticID. Throws
  // platform::Error for "card" without a fortune (or one without a draw
  // table) and for a symbol that names no item set or whose kind is unknown.
  static std::optional<ItemObject> getItemObject(const std::optional<std::string>& symbol,
                                                 const Fortune* fortune = nullptr);
  // A new clip holding the kind's icon bitmap ("detail": its detail bitmap);
  // rejects when the kind or its picture is unknown or does not load.
  platform::Promise<std::shared_ptr<platform::MovieClip>> getItemMc(const std::string& itemTypeSID,
                                                                     const std::string& which = "icon") const;
  // One list of owned-item objects per item-box type, in the order given,
  // each in `orderNumber` order, bitmaps made; the magic stones lead the
  // first list while the player holds any. Rejects when a picture fails or
  // an owned kind is unknown to the master data.
  platform::Promise<std::vector<std::vector<ItemOwnedObject>>> getMyItems(
      const std::vector<std::string>& boxTypes) const;
  // The owned-item object of the kind at once (bitmaps as already made).
  ItemOwnedObject getItemOwnedObject(const ItemType& itemType) const;
  // The owned kinds whose `functionToEffect` is `function`, bitmaps made.
  platform::Promise<std::vector<ItemOwnedObject>> getItemOwnedObjectsByFunctionToEffect(
      const std::string& function) const;
  bool haveSomeItemsOfFunctionToEffect(const std::string& function) const;
  // Whether the kind may still be used on that card of the player (skill
  // books while the skill can rise, attribute books below 100 read).
  bool isTheItemAvailableForTheCard(const std::string& cardOwnedID, const std::string& itemTypeSID) const;
  // The traps that can be set at a place of type "road" (the monster trap)
  // or "dungeon" (the monster trap, then the human trap), bitmaps made.
  // Rejects for any other place.
  platform::Promise<std::vector<ItemOwnedObject>> getTrapItemOwnedObjectAvailableHere(
      const std::string& placeSID) const;
  // The trades of one list in collection order, pictures made.
  platform::Promise<std::vector<TradeObject>> getTradeObjects(const std::string& boxType) const;
  static TradeObject getTradeObject(const Trade& trade) { return TradeObject::of(trade); }
  // The lists that hold a trade, in item-box order.
  static std::vector<std::string> getEffectTypesAvailableForTrading();
  // How many whole exchanges the player's items allow (0 without pairs).
  double getNumberOfSetsTradable(const std::vector<std::shared_ptr<const ItemType>>& itemTypes,
                                 const std::vector<double>& quantities) const;
  std::vector<double> getQuantitiesOwnedOfEachItemTypes(
      const std::vector<std::shared_ptr<const ItemType>>& itemTypes) const;
  platform::Promise<std::vector<std::shared_ptr<platform::BitmapData>>> getIconBmpsOfEachItemType(
      const std::vector<std::shared_ptr<const ItemType>>& itemTypes) const;

  // How many attribute books one card may read.
  static constexpr double kMaxBooksReadPerCard = 100;

  // ---- other players, friends and mail (dataControllerFriends.cpp)
 public:
  // Friend entries of the signed-in player not yet looked at.
  // (numOfNewFriends, above, is the badge count.)

  // Counts the signed-in player's mails neither hidden nor read ("messages")
  // and keeps the count for `numOfNewMessages`; resolves with it.
  platform::Promise<int> getNumOfNewMessages();

 private:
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
