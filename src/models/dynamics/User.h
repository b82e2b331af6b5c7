#pragma once

#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/dynamics/CardOwnedGroup.h"
#include "models/dynamics/UserGroup.h"
#include "platform/core/Promise.h"
#include "platform/core/Value.h"

namespace qwd {

class Area;
class Place;

// A player as the game server keeps him: the player fields of a user record
// and what follows from them (the level and its table values, the main team
// and its totals, lookups in the friend list). Made from a record, then
// built; a built player is a plain value that nothing changes.
//
// The class also runs the player queries under "player/" (each resolves
// with the players of its own reply) and keeps the class state
// `instances`, `npcUsers` and `usersInBar`. Event thread only.
class User {
 public:
  static constexpr const char* collectionName = "users";
  static constexpr const char* BUILD_FAILED_LINE = "Userインスタンスのビルドに失敗しました。 username:";
  static constexpr const char* GROUP_BUILD_FAILED = "Userインスタンス一式のビルドに失敗しました。";
  static constexpr size_t kMaxTeamMembers = 6;

  using List = UserGroup::List;

  struct Position {
    std::string areaSID;
    std::string placeSID;
    // The master rows of the ids; null when an id names no row.
    std::shared_ptr<const Area> area;
    std::shared_ptr<const Place> place;
  };
  struct Teams {
    // Each an ordered list of owned-card ids, the leader first.
    std::vector<std::vector<std::string>> teams;
    double main = 0;
  };
  struct Friend {
    std::string username;
    bool hasBeenReadBool = false;
    bool isFav = false;
  };
  // The sums of the main team's figures.
  struct TeamTotals {
    double power = 0, powerSp = 0, agility = 0, defence = 0, strength = 0, vitality = 0, intelligence = 0, luck = 0,
           piety = 0, hp = 0;
  };

  // Keeps the record; nothing is read until `build`.
  explicit User(platform::Record record);
  virtual ~User() = default;

  // Reads the player fields, makes the owned cards, attaches the master
  // area and place of the position and validates, in that order. Throws
  // platform::Error with the first failure (an owned card's own message, or
  // the rule's "<key> : <reason>") after the debug line BUILD_FAILED_LINE +
  // the username; the player then stays unbuilt.
  void build();
  bool isBuilt() const { return built_; }

  // --- Player fields ---------------------------------------------------
  const std::string& staticID() const { return username_; }
  const std::string& username() const { return username_; }
  double userNumber() const { return userNumber_; }
  const std::string& nickName() const { return nickName_; }
  bool isNpcBool() const { return isNpcBool_; }
  const Position& position() const { return position_; }
  double expTotal() const { return expTotal_; }
  const std::string& lastDateOfLoggedIn() const { return lastDateOfLoggedIn_; }
  const CardOwnedGroup& cardsOwned() const { return cardsOwned_; }
  const Teams& teamsOwned() const { return teamsOwned_; }
  const std::vector<Friend>& friends() const { return friends_; }
  double cardBoxMax() const { return cardBoxMax_; }
  const platform::Record& record() const { return trainingRecord_; }
  const std::string& greetingForOthers() const { return greetingForOthers_; }
  double totalValueOfMainTeam() const { return totalValueOfMainTeam_; }

  // --- Level (from the player level table) ----------------------------
  double level() const;
  double expDiff() const;
  // Values of the level table's row of the player's level; NaN without one.
  double expDiffNeededForNext() const;
  double capacityOfCost() const;
  double friendListMax() const;
  double staminaMax() const;
  // The player number as 9 characters: its last 9 digits, zeros in front.
  std::string userNumberAsString() const;

  // --- Teams ------------------------------------------------------------
  // The team's cards in team order (empty for a team that does not exist).
  CardOwnedGroup ownedCardsInTeam(double teamIndex) const;
  CardOwnedGroup ownedCardsInMainTeam() const { return ownedCardsInTeam(teamsOwned_.main); }
  // Null for an empty main team.
  std::shared_ptr<CardOwned> leaderCardOfMainTeam() const;
  double totalHpOfOwnedCardsInMainTeam() const;
  double numOfMembers() const { return static_cast<double>(cardsOwned_.length()); }
  TeamTotals totalParamsOfOwnedCardsInMainTeam() const;
  CardOwnedGroup::Cards getCardsOwnedOfTheJobBelongsToMainTeam(std::string_view jobSID) const;
  bool anyCardOfTheJobBelongsToMainTeam(std::string_view jobSID) const;
  bool anyThiefOrHunterBelongsToMainTeam() const;
  // The largest whole value of the named figure (CardOwned::valueOf) over the
  // main team; 0 for an empty team. Throws platform::Error for a name no
  // figure bears.
  double getMaxValueOfTheAttrInMainTeam(std::string_view attributeName) const;

  // --- Friends ----------------------------------------------------------
  std::optional<Friend> getMyFriendByUsername(std::string_view username) const;
  bool isFriendOfMine(std::string_view username) const;
  bool isFavFriendOfMine(std::string_view username) const;

  // The player fields as a record ("username" ... "cardBoxMax").
  platform::Record toObject() const;

  // --- Player queries (the players built from the query's own reply; a
  // record that does not build is left out and logged by username) -------
  static platform::Promise<std::shared_ptr<User>> loadOneByUsername(const std::string& username);
  static platform::Promise<std::shared_ptr<User>> loadOneByUserNumber(double userNumber);
  // Sent once: later calls resolve `npcUsers`.
  static platform::Promise<List> loadNpc();
  static platform::Promise<List> loadRequestables(double numOfUsers);
  static platform::Promise<UserGroup> loadUsersOrderedByRank(const std::string& category, double from, double quantity,
                                                             const std::string& key, double page, double perPage);
  // The players of the weekly top three teams. With server sync off: the
  // three highest team values (`totalValueOfMainTeam`, absent as 0) among
  // `signedIn` and the local players, ties in that order.
  static platform::Promise<UserGroup> loadTop3Team(std::shared_ptr<User> signedIn = nullptr);
  static platform::Promise<double> getNumOfParticipants(const std::string& category);
  // Also kept under the place's id in `usersInBar`. `signedInUsername`: the
  // player left out of the tavern when server sync is off.
  static platform::Promise<UserGroup> loadUsersInBar(const Place& place, const std::string& signedInUsername);
  platform::Promise<UserGroup> loadFriends() const;
  platform::Promise<List> loadUsersInCastle() const;
  // The player whose trap robbed this one at the place, or null. With server
  // sync off, the local player named in this record's "plunderedBy".
  platform::Promise<std::shared_ptr<User>> getWhoPlunderedMe(const std::string& placeSID) const;

  // Account calls: plain POSTs that resolve with the reply.
  static platform::Promise<platform::Value> getKishuhenCode();
  static platform::Promise<platform::Value> moveUserData(const std::string& userNumber, const std::string& kishuhenCode);

  // --- Class state --------------------------------------------------------
  // The players of the reply that arrived last.
  static inline List instances;
  static inline std::optional<List> npcUsers;
  static inline std::map<std::string, UserGroup> usersInBar;
  // The player of `instances` with that username, or null.
  static std::shared_ptr<User> findOneBySID(std::string_view username);
  // Forgets the class state (a new run inside one process).
  static void resetClassState();

 protected:
  // Moves the player and looks the master area and place up again.
  void updatePosition(const std::string& areaSID, const std::string& placeSID);

 private:
  void readAndValidate();
  bool hasFriend(std::string_view username) const;

  platform::Record raw_;
  bool built_ = false;
  std::string username_;
  double userNumber_ = 0;
  std::string nickName_;
  bool isNpcBool_ = false;
  Position position_;
  double expTotal_ = std::numeric_limits<double>::quiet_NaN();
  std::string lastDateOfLoggedIn_;
  CardOwnedGroup cardsOwned_;
  Teams teamsOwned_;
  std::vector<Friend> friends_;
  double cardBoxMax_ = std::numeric_limits<double>::quiet_NaN();
  platform::Record trainingRecord_;
  std::string greetingForOthers_;
  double totalValueOfMainTeam_ = std::numeric_limits<double>::quiet_NaN();
  // placeSID → the user name of the player whose trap robbed this one there.
  platform::Record plunderedBy_;
};

}  // namespace qwd
