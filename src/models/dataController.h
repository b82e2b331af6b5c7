#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "models/MenuFacade.h"
#include "models/ModelManager.h"
#include "models/RewardJournal.h"
#include "models/app/AppearanceGroup.h"
#include "models/app/AreaObject.h"
#include "models/app/CardDraw.h"
#include "models/app/CardObject.h"
#include "models/app/CardOwnedObject.h"
#include "models/app/ChallengeEntry.h"
#include "models/app/CoattackObject.h"
#include "models/app/EnemyEntry.h"
#include "models/app/EnemyObject.h"
#include "models/app/GestureObject.h"
#include "models/app/ItemObject.h"
#include "models/app/ItemOwnedObject.h"
#include "models/app/MessageRow.h"
#include "models/app/PartyObject.h"
#include "models/app/PlaceExplanation.h"
#include "models/app/PlaceObject.h"
#include "models/app/SceneEventObject.h"
#include "models/app/SpeechObject.h"
#include "models/app/Stock.h"
#include "models/app/TaskObject.h"
#include "models/app/TradeObject.h"
#include "models/app/TrainingRecord.h"
#include "models/app/TrainingSetting.h"
#include "models/dynamics/CardOwnedGroup.h"
#include "models/dynamics/Me.h"
#include "models/dynamics/Message.h"
#include "platform/core/Promise.h"
#include "platform/display/MovieClip.h"

namespace qwd {

class Attack;
class Battle;
class Card;
class CardOwned;
class Fortune;
class ItemType;
class PartyAttack;
class PartyOfEnemy;
class Route;
class StoryEvent;
class Task;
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

  // The counts behind the tab badges (0 while no player is signed in).
  // Owned cards not yet looked at.
  int numOfNewMembers() const override;
  // Card kinds not yet looked at.
  int numOfNewCards() const override;
  int numOfNewFriends() const override;
  // Mails neither hidden nor read, as last counted (0 before the first count).
  // The mails of the last mail load (or of sign-in) that the player's own
  // record marks neither read nor hidden: a mail read or hidden since counts
  // no more, at once.
  int numOfNewMessages() const override;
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
  // reply order, each with `memberObjects`. Offline they are ranked on the
  // device, the signed-in player among them (User::loadTop3Team).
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
  // The signed-in player's main-team list with the summoned partner's
  // leader appended (`TempStore::currentPartner`): position n after n
  // members, `pos` n < 3, marked as the partner. A one-battle partner is
  // used up here (cleared once appended); other terms stay. Rejects when the
  // partner cannot be loaded, and the partner then stays set.
  platform::Promise<TeamList> getMyTeamArrayWithLeaderOfPartner();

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
  // promoted (`targetCardOwnedID`, when given), favourites and team members
  // never count as materials.
  // Throws platform::Error for an unknown card id.
  bool canBeEvolved(const std::string& cardSID, const std::string& targetCardOwnedID = "") const;
  // A card a promotion may not consume: a favourite or a team member.
  static std::function<bool(const CardOwned&)> unusableMaterial();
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
  // life; later calls resolve the kept object without a request. A leader
  // that already is a card of that lot was promoted by the tutorial of an
  // earlier run (the player restarted in the tutorial): it is the result,
  // and nothing is sent again.
  platform::Promise<CardOwnedObject> tryGachaTutorial();
  platform::Promise<std::vector<NewCommerObject>> getNewCommers() const;
  // The same, one object per banner row however its pictures fare: it
  // always resolves, and a picture that is missing or fails to load is null
  // in its object (its place shows empty).
  platform::Promise<std::vector<NewCommerObject>> getNewCommersKeepingPlaces() const;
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

  // Keeps the mails of a load as the ones the mail count counts, and tells
  // the listeners of `onMailCounted`.
  void mailLoaded(const Message::List& shown);

  // The ids of the mails the last load showed; none before the first.
  std::optional<std::vector<std::string>> mailShown_;

  // ---- places, areas, routes and enemies (dataControllerPlaces.cpp)
 public:
  // The place object of the player's position, built anew on every read
  // (after the colosseum challenge has been chosen, so that its floors and
  // boss follow it). An empty city-form object (no music) while nobody is
  // signed in or the position names no place. Throws platform::Error as
  // PlaceObjectBuilder::getPlaceObject does.
  PlaceObject currentPlaceObject() const;
  // The place object of `placeSID`, built anew; throws platform::Error for
  // a place the master data does not hold, or as getPlaceObject does.
  PlaceObject getThePlaceObject(const std::string& placeSID) const;
  // The battle form of `battleToGo` at the player's position; nothing (the
  // empty record) without a battle or without a known position.
  std::optional<PlaceObject> currentPlaceObjectForBattle(const Battle* battleToGo) const;

  // The map status of the signed-in player (see MapProgress); nobody signed
  // in has nothing opened, visited or cleared.
  double area_num() const;
  double point_num() const;
  bool isRouteOpened(const std::string& routeSID) const;
  bool isAreaVisited(const std::string& areaSID) const;
  bool isRouteCleared(const Route& route) const;
  bool isRouteCleared(const std::string& routeSID) const;
  bool isPointCleared(const std::string& placeSID) const;

  // Every area by `index`, built at construction and replaced whole by each
  // rebuild (`updateAreaArray`).
  std::vector<AreaObject> areaArray;
  // A freshly built area list (AreaArrayBuilder::makeAreaArray): a place
  // whose master data cannot be built is logged and left out.
  std::vector<AreaObject> makeAreaArray() const;
  // False when `areaArray` holds no place that could be built: the client
  // has nothing to play, and the loading step fails with NOTHING_PLAYABLE.
  bool hasPlayablePlace() const;
  static constexpr const char* NOTHING_PLAYABLE = "no place of the master data can be played";

  // Today's colosseum challenges (weekday of the device clock), computed
  // for the signed-in player.
  std::vector<ChallengeEntry> getChallengeListArray() const;
  // One entry per enemy slot of `party` (no sharing), both pictures of each
  // decoded.
  platform::Promise<std::vector<std::shared_ptr<EnemyEntry>>> getEntry(const PartyOfEnemy& party) const;
  // The enemies the bestiary shows, in catalogue order, pictures loaded:
  // those with an area that is "A1" or has a cleared route.
  platform::Promise<std::vector<std::shared_ptr<EnemyObject>>> getMonsterDataArray() const;

  // ---- the exploration run (dataControllerDungeon.cpp)
 public:
  // The floor of `place` is cleared: "story/clearMission" with the run loot
  // (TempStore::stock: its goods as they stand, its cards made owned on the
  // device with their initial experience) and the floor's experience
  // (TempStore::mission_exp), `newFloor` being the floor reached. Changes no
  // run state, so a retry after a failure sends the same request (and the
  // server answers a replay with its first reply). Resolves whether the
  // player's level rose; rejects without a signed-in player.
  platform::Promise<bool> clearMissionOfRun(const PlaceObject& place, double newFloor);
  // The run's way back (TempStore::warp.back): after a warp the player is
  // moved back and the position sent; else resolves at once.
  platform::Promise<void> warpBackFromRun();

  // ---- the battle's end (dataControllerBattleEnd.cpp)
 public:
  // The boss of `place` is beaten: "battle/win" with the run loot
  // (TempStore::stock, its cards with their initial experience) and the
  // quest's experience (TempStore::mission_exp). Changes no run state, so a
  // retry sends the same payload. Resolves whether the player's level rose;
  // rejects without a signed-in player.
  platform::Promise<bool> winBattleOfRun(const PlaceObject& place);
  // "users/addToCounter": `amounts` added to the player's counter
  // `counterName`; rejects without a signed-in player.
  platform::Promise<void> addToCounterOfBattle(const std::string& counterName, const platform::Record& amounts);
  // Whether the player holds a magic stone to revive with.
  bool canReviveByCredit() const;
  // The revive: one magic stone spent ("credit/consume", the free ones
  // first); rejects without a signed-in player or stone.
  platform::Promise<void> consumeCreditToRevive();
  // The reinforcement of the run leaves: "users/sayByeToPartner" with its
  // username and whether a run record of it is still set.
  platform::Promise<void> sayByeToPartnerOfRun(const std::string& username, bool typeOfPartner);

  // ---- story and scene events (dataControllerStory.cpp)
 public:
  // The story events playable now at the player's position whose scene
  // type is `sceneType` ("open", "basecamp", "city", "bar", "training",
  // "guild"), in catalogue order; whether they meet their conditions is left
  // to the scene chooser. Each event's diagnosis goes to the debug trace.
  std::vector<std::shared_ptr<StoryEvent>> getCommingEvents(const std::string& sceneType) const;
  // The object a town scene plays for `event` (see SceneEventObject).
  SceneEventObject getSceneEventObjectToGo(const StoryEvent& event) const;
  // Scene type -> number of events that would start now at `placeSID`.
  std::map<std::string, int> getNumOfEventsPlayableOnThePlace(const std::string& placeSID) const;
  // The lines of talk `talkSID`, in catalogue order (none for an unknown
  // talk).
  std::vector<SpeechObject> getTalk(const std::string& talkSID) const;
  // One list of lines per tip of the area, in catalogue order.
  std::vector<std::vector<SpeechObject>> getTipArraysOfTheArea(const std::string& areaSID) const;
  // The base camp's place explanations, built once at construction by
  // `makePlaceExpricateArray`; their `played` flags live for the run.
  std::vector<PlaceExplanation> placeExpricateArray;
  // One entry per guide in catalogue order (a guide whose place the master
  // data lacks is logged and left out).
  std::vector<PlaceExplanation> makePlaceExpricateArray() const;
  // The story viewer's character groups of area `areaNumber`.
  platform::Promise<std::vector<AppearanceGroup>> getAppearanceObjects(double areaNumber) const;
  // The owned-card object of the signed-in player's first card that is a
  // supporter (its card has an `indexOnSupporters`); rejects when nobody is
  // signed in or he owns none.
  platform::Promise<CardOwnedObject> getCurrentSupporter();

  // ---- tasks (dataControllerTasks.cpp)
 public:
  using TaskRows = std::vector<std::shared_ptr<Task>>;
  // The card objects of the cards a task's reward gave (empty for an item
  // reward or none).
  using TaskCards = std::vector<CardObject>;
  // What `finalizeTasks` runs for each task: `markTheTaskAsCleared` or
  // `markTheTaskAsPaidThenAcquireItemsOrCards`.
  using TaskStep = std::function<platform::Promise<TaskCards>(const std::shared_ptr<Task>&)>;
  struct FinalizedTasks {
    std::vector<TaskObject> taskObjects;
    // The step's result for each task, in task order.
    std::vector<TaskCards> results;
  };

  // Today's open tasks (of `logic` when given), standard tasks before
  // special ones.
  TaskRows getCurrentRestTasks(const std::optional<std::string>& logic = std::nullopt) const;
  // The open tasks that the judges of `logics` find fulfilled, logic by
  // logic in the given order. Throws platform::Error NO_SUCH_LOGIC + the id
  // for a logic that has no judge.
  TaskRows getTasksFulfilled(const std::vector<std::string>& logics) const;
  // Whether finishing the story event will fulfil an open "event" task.
  bool haveTasksToBeFulfilledByFinishingEvent(const std::string& eventSID) const;
  // Runs `step` on each task, one after the other, then builds the task
  // objects and loads their reward pictures. The first failure rejects; the
  // tasks done before it stay done, and since both steps skip what a task
  // already has, running the same list again pays and marks each task once.
  platform::Promise<FinalizedTasks> finalizeTasks(const TaskRows& tasks, const TaskStep& step);
  // "users/markTasksCleared" for the task; nothing is sent (and a paid mark
  // is kept) when the task is cleared already. Resolves with no cards.
  platform::Promise<TaskCards> markTheTaskAsCleared(const std::shared_ptr<Task>& task);
  // "users/markTasksPaid", then the reward. A task the player record shows
  // paid is not marked again: the grant is finished where an earlier run of
  // this process left it (resolving with the cards it gave), or nothing is
  // sent at all.
  platform::Promise<TaskCards> markTheTaskAsPaidThenAcquireItemsOrCards(const std::shared_ptr<Task>& task);
  // Grants the task's reward: the item ("item/acquire_stuffs") and the cards
  // of its lot, drawn on the device (`getCardItems`), both started at once.
  // Rejects with the item grant's failure, else the cards'. A part granted
  // before is not sent again, and cards drawn for a grant that failed are
  // sent again as they were.
  platform::Promise<TaskCards> acquireItemsOrCardsAsIncentiveOfTask(const std::shared_ptr<Task>& task);
  // Resets the counters behind the logics, one after the other; resolves
  // with one absent entry per logic.
  platform::Promise<platform::Value::List> initializeCounters(const std::vector<std::string>& logics);
  // The player's task difficulty (1 when the record holds none).
  double getDifficultyOfTask() const;
  // The first difficulty with a task not cleared (the number of entries of
  // `getTasksIndexedByDifficulty` when all are).
  double getCurrentDifficultyOfTask() const;
  // Entry d: today's standard tasks of difficulty d; entry 0 is empty.
  std::vector<TaskRows> getTasksIndexedByDifficulty() const;
  // The target of the first open step-up task of the job; NaN without one.
  double getCurrentStepUpBorder(const std::string& jobSID) const;
  // The strategy list: the standard tasks of the player's difficulty, then
  // the open special tasks, by order value; pictures loaded.
  platform::Promise<std::vector<TaskObject>> getTaskObjectsToList() const;
  // Past tasks: standard tasks below the player's difficulty, then the
  // cleared special tasks, by order value; pictures loaded.
  platform::Promise<std::vector<TaskObject>> getTaskObjectsUnderCurrentDifficulty() const;
  // Cleared, unpaid tasks in the order of the player's task marks; a mark
  // the master data has no task for is left out (and logged).
  TaskRows getUnpaidTasks() const;
  platform::Promise<std::vector<TaskObject>> getUnpaidTaskObjects() const;
  // Tasks the player record shows paid whose reward, started in this run,
  // has not been granted in full (its grant failed): paying them again
  // finishes the grant.
  TaskRows getTasksPaidButNotGranted() const;
  // Finishes, one after the other, the reward pairs of the signed-in player
  // that a killed or cut-off run left half granted (RewardJournal): the
  // grants that left are repeated exactly; a task the record shows paid,
  // a daily gift or soldier it shows taken, or a castle drop it shows
  // marked, gets the grants that never left or that the server says it never
  // applied (a castle drop granted but never marked is marked first); a pair
  // whose mark never took is struck. Rejects with the first failure; the
  // pairs not finished stay for the next try.
  platform::Promise<void> finishRewardsLeftHalfGranted();
  // The owned-card record of a new card of each master card, made on the
  // device; nothing is sent. An id no master card has is left out (and
  // logged).
  std::vector<platform::Record> getCardOwnedObjectsGiven(const std::vector<std::string>& cardSIDs) const;

  static constexpr const char* NO_SUCH_LOGIC = "判定ロジックがありません: ";

 private:
  // Where the reward of one task stands within this run.
  struct TaskPayment {
    bool itemGranted = false;
    // Set once the cards have been granted.
    std::optional<TaskCards> cards;
  };
  platform::Promise<void> finishPair(const RewardJournal::Pair& pair);
  static double getOrderOfTask(const Task& task);
  std::function<bool(const Task&)> makeFunc_isCurrentTask(const std::string& status,
                                                          const std::optional<std::string>& logic) const;
  std::function<bool(const Task&)> makeFuncToDeterminerOfFulfillment(const std::string& logic) const;
  CardOwnedGroup getCardsOwnedAsSubjectOfTheTask(const Task& task) const;
  // Null for a logic whose counter is never reset.
  std::function<platform::Promise<void>()> makeFuncToInitializeCounter(const std::string& logic) const;
  TaskObject getTaskObject(const Task& task) const;
  static platform::Promise<std::vector<TaskObject>> buildAllImagesOfIncentiveItems(std::vector<TaskObject> objects);
  // The task objects of `tasks` sorted by order value, pictures loaded.
  platform::Promise<std::vector<TaskObject>> sortedTaskObjects(TaskRows tasks) const;
  std::map<std::string, std::shared_ptr<TaskPayment>> taskPayments_;

  // ---- training (dataControllerTraining.cpp)
 public:
  // The courses of a category ("battle": over the special attacks, any
  // other: over the special party attacks), built from the master data.
  TrainingSettings getTrainingSettings(const std::string& category) const;
  // A new competition draw for one game: call it for each turn's gesture,
  // with true to undo the last draw (see CompetitionDraw). Throws
  // platform::Error CompetitionDraw::NO_GESTURES when the category has no
  // gesture of the rarities drawn.
  std::function<std::shared_ptr<GestureObject>(bool)> makeFunctionToGetGestureObjectsForCompetition(
      const std::string& category) const;
  // A new best: a higher score than the stored best, or the same score with
  // a higher combo (absent values count as 0). The other figures do not
  // count.
  bool isMyBestRecord(const std::string& category, double count, double combo, double score, double comboTime,
                      double totalTime) const;
  // Sends the five figures ("users/setRecord") when they are a new best;
  // otherwise resolves at once and sends nothing.
  platform::Promise<void> setMyRecord(const std::string& category, double count, double combo, double score,
                                      double comboTime, double totalTime);
  // The figures of `record` (a player's training record) under the
  // category's keys.
  TrainingRecord getRecord(const std::string& category, const platform::Record& record) const;
  // The first row of the collection "volatile" (a record), or null when the
  // reply holds none. Rejects with the fetch's reason.
  platform::Promise<platform::Value> getVolatileObject() const;
  // The number of players ranked in the category's competition
  // ("player/getNumOfParticipants"); offline, 1 when the signed-in player
  // holds a score of the category, else 0.
  static platform::Promise<double> getNumOfParticipants(const std::string& category);

 private:
  static std::shared_ptr<GestureObject> getGestureObject(const std::shared_ptr<const Attack>& attack);
  static std::shared_ptr<GestureObject> getGestureObject(const std::shared_ptr<const PartyAttack>& attack);
  // "training" + the category with its first letter in upper case.
  static std::string convertCategoryKey(const std::string& category);
  // The gesture objects of the category's special attacks, in master-data
  // order.
  static std::vector<std::shared_ptr<GestureObject>> gestureObjectsOf(const std::string& category);

  // ---- composed player actions (dataControllerActions.cpp)
 public:
  static constexpr const char* UNEXPECTED_TRAP = "想定外の罠アイテムです";
  static constexpr const char* NO_BOSS_IN_CHALLENGE = "ボスのいないチャレンジは認められません";
  static constexpr const char* NO_TRAP_RANK = "この場所には魔物用の罠を設置できません";
  static constexpr const char* NO_PARTNER_CARD = "入れ替え先のカードがマスタデータにありません";
  static constexpr double kCatchWindowSeconds = 259200;
  static constexpr double kCrystalsForFriend = 100;
  static constexpr double kCrystalsForOther = 30;
  static constexpr const char* kPartnerCardBefore = "card0037-1";
  static constexpr const char* kPartnerCardAfter = "card0038";
  static constexpr const char* kFriendRequestSubject = "友人申し込み";
  static constexpr const char* kFriendRequestBody = "承認をお願いします。";

  // "item/trade": n sets of what the trade gives, for n sets of what it
  // takes.
  platform::Promise<void> doTrade(const TradeObject& trade, double n);
  // The preview of n sets of the trade: a new stock holding each item kind
  // the trade gives, in the trade's order, with its quantity times n. Sends
  // nothing and changes no player.
  Stock getGivenObjectsAsStock(const TradeObject& trade, double n) const;
  // Raises the attribute by the drug factor for the rest of the quest.
  void doDrug(const std::string& kind);
  // A growth book read by the owned card: "bs" the battle skill, "ss" the
  // siege skill, any other kind one point of that attribute.
  platform::Promise<void> growUpWithBook(const std::string& cardOwnedID, const std::string& kind);
  // Lays the trap item at the place by its kind; throws platform::Error
  // UNEXPECTED_TRAP (nothing sent) for a kind that is no trap.
  platform::Promise<void> registerTrap(const std::string& placeSID, const ItemOwnedObject& trap);
  // A monster trap whose catch the client draws: the chance grows with the
  // main team's best agility (or a hunter's agility and intelligence) and
  // falls with the place's trap rank; the catch comes within 72 hours. The
  // rank's rewards are sent either way. Throws platform::Error before any
  // request: NO_TRAP_RANK for a place without a rank from 1 to 3, or Me's
  // error for a place that holds a trap already. A retry after a failure
  // sends the same catch.
  platform::Promise<void> registerTrapForEnemies(const std::string& placeSID);
  platform::Promise<void> registerTrapForUsers(const std::string& placeSID);
  // Another player's trap robs the player of one owned item kind of the
  // highest rank from R down to 1 ("users/bePlundered"); resolves with the
  // kind's name, or with none (nothing sent) when no kind can be taken. A
  // retry after a failure takes the kind drawn before.
  platform::Promise<std::optional<std::string>> bePlundered(double rank, const std::string& placeSID,
                                                            const std::optional<std::string>& username = {});
  // Sells one of the item kind at its price.
  platform::Promise<void> sellItems(const ItemOwnedObject& item);
  // Draws the boss of the current colosseum challenge (after reseeding the
  // shared generator). Throws platform::Error NO_BOSS_IN_CHALLENGE when
  // there is no such challenge or it has no boss.
  void setCurrentChallengeBossIndexByRandom();
  // Crystal shards to the siege reinforcements: 100 to each friend, then 30
  // to each other player; a group without players sends nothing. A retry
  // after the second gift failed gives only the second.
  platform::Promise<void> presentCrystalsAfterCastleBattle(const std::vector<PartyObject>& reinforcements);
  // The player parameters of the player whose trap robbed the signed-in
  // player at the place, or none.
  platform::Promise<std::optional<PartyObject::UserParams>> getWhoPlunderedMe(const std::string& placeSID);
  // One friend request mail ("messages/send") to all the players; a plain
  // request, the player is not rebuilt.
  platform::Promise<platform::Value> sendRequestsInBulk(const std::vector<PartyObject>& players);
  // Adds the enemies the player had not met ("users/addKnownEnemies");
  // resolves at once, sending nothing, when he knows them all.
  platform::Promise<void> saveEnemiesEncountered(const std::vector<EnemyEntry>& enemies);
  // Promotes the card into its master card's next card, paying the money
  // and consuming the cards ("card/evolve2"), then breaks up the teams the
  // promotion has put over the cost capacity. Throws platform::Error before
  // any request for a card not owned, one without a next card, or money
  // short. A retry after the promotion succeeded runs only the cost check.
  platform::Promise<void> evolveCard(const std::string& targetCardOwnedID, const std::vector<std::string>& cardOwnedIDs,
                                     double money);
  // The story's partner swap: the owned card of kPartnerCardBefore becomes
  // the partner card ("card/evolve2"). Sends nothing when the swap is done
  // already (or the player holds no card to swap). Throws platform::Error
  // NO_PARTNER_CARD when the catalogue holds no partner card.
  platform::Promise<void> deleteRadiosAndAddPato();
  // "team/breakup" for each team whose cost is over the player's capacity,
  // in team order; the first failure ends the check.
  platform::Promise<void> keepCostValidityOfEachTeam();

 private:
  struct Promotion {
    std::string target;
    std::vector<std::string> consumed;
    double money = 0;
    bool operator==(const Promotion&) const = default;
  };
  struct Robbery {
    double rank = 0;
    std::string placeSID;
    std::optional<std::string> username;
    std::string itemTypeSID;
  };
  platform::Promise<void> presentCrystalsTo(const std::vector<std::string>& usernames);
  // The master card the partner swap makes: kPartnerCardAfter, else its
  // first rank; null when the catalogue holds neither.
  static std::shared_ptr<Card> partnerCard();
  // The friends of the siege gift whose first step went through while the
  // second has not yet.
  std::optional<std::vector<std::string>> friendsGifted_;
  // The promotion done whose cost check has not yet gone through.
  std::optional<Promotion> promotionDone_;
  // The robbery drawn whose request has not yet gone through.
  std::optional<Robbery> pendingRobbery_;
  // Per place: the catch time drawn for a monster trap not yet laid.
  std::map<std::string, std::optional<std::string>> pendingCatches_;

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
  // counts the unread mail, adds the stamina earned while away, sends the
  // push token when there is one and finishes the rewards an earlier run
  // left half granted (`finishRewardsLeftHalfGranted`). Each step starts after the previous one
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
  // The mail count step of `onLogin`. Without server sync a mail collection
  // that cannot be read counts as no mail; with sync its failure rejects.
  platform::Promise<int> countMailAtSignIn();

  ShellHooks shell_;
  // The observer list the facade is on: it follows the player from one
  // `my` to the next, and is new only when no player was signed in.
  bool attached_ = false;
  // The refill waiting for its reply; a second refill is not started while
  // it runs (it would count the same minutes again).
  std::optional<platform::Promise<void>> refillUnderWay_;

};

}  // namespace qwd
