/*
 * Turns player records into User objects and runs the queries that fetch them. A query goes
 * through runQuery, which sends the request or reads the local players, builds a User from each
 * record, replaces `User::instances` and hands on the players of that reply. With sync on the
 * server has already chosen the players; with sync off the payload goes unused, so the query
 * methods do their own filtering. Building checks a record before it fills the members, and the
 * team, level and friend methods compute their answers from those members on demand.
 */
#include "models/dynamics/User.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "connector/Utils.h"
#include "models/ModelManager.h"
#include "models/dynamics/WireValue.h"
#include "models/io/RESTClient.h"
#include "models/io/RESTClientDummy.h"
#include "models/statics/Area.h"
#include "models/statics/Card.h"
#include "models/statics/GrowthOfUser.h"
#include "models/statics/Job.h"
#include "models/statics/Place.h"
#include "platform/core/Error.h"

namespace qwd {

using platform::Error;
using platform::Promise;
using platform::Record;
using platform::Value;

namespace {


// A number is turned into its text, so an id or name sent as 12 reads as "12". Values of other
// kinds give the fallback.
std::string textOr(const Value& v, std::string fallback = {}) {
  if (v.isText()) return v.asText();
  if (v.isNumber()) return platform::numberToText(v.asNumber());
  return fallback;
}

const Record& recordAt(const Record& r, const char* key) {
  const Value& v = r.get(key);
  Utils::mustBeNotEmpty(v, key);
  if (!v.isRecord()) throw Error(std::string(key) + " : not an object");
  return v.asRecord();
}

// Only a null or missing value goes to mustBeNotEmpty; an empty list is returned as it is, which
// is why readAndValidate checks for an empty card list itself.
const Value::List& listAt(const Record& r, const char* key, const char* label) {
  const Value& v = r.get(key);
  if (v.isNullish()) Utils::mustBeNotEmpty(v, label);
  if (!v.isList()) throw Error(std::string(label) + " : not a list");
  return v.asList();
}

// The row of the player level table of this level, or null.
std::shared_ptr<GrowthOfUser> levelRow(double level) {
  for (const auto& row : GrowthOfUser::instances())
    if (row->level == level) return row;
  return nullptr;
}

// With size 3 the values 0, 1 and 2 pass, while 3, -1 and 1.5 do not. NaN fails the comparisons
// too, so a caller may cast an accepted value to size_t.
bool isWholeIndex(double i, size_t size) { return i >= 0 && i < static_cast<double>(size) && i == std::floor(i); }

// What one player query gave: the players that built, and how many records
// of the reply were left out.
struct QueryResult {
  UserGroup group;
  // Lets firstOf tell a reply that held no player from one whose players all failed to build.
  size_t leftOut = 0;
};

// The records of a reply: its "list" when it has one, else the reply itself;
// none for an empty reply.
const Value::List& recordsOf(const Value& reply, const std::string& path) {
  // Static, because the function returns a reference. In the other cases the reference points into
  // `reply`, which must outlive the use of the result.
  static const Value::List none;
  if (reply.isNullish()) return none;
  if (reply.isRecord() && reply.asRecord().has("list")) {
    const Value& list = reply["list"];
    if (list.isNullish()) return none;
    // A "list" of any other kind falls through to the throw below, as does a reply that is neither
    // a list nor a record with "list".
    if (list.isList()) return list.asList();
  } else if (reply.isList()) {
    return reply.asList();
  }
  throw Error(path + " : the reply holds no list of players");
}

// The common query: POSTs the path (with server sync off, reads the local
// collection of players instead) and builds a player of every record. A
// record that does not build is logged and left out; the players that built
// replace `User::instances`.
Promise<QueryResult> runQuery(const std::string& path, const Value& payload) {
  // Offline without a local list of players there are no other players.
  auto reply = ModelManager::syncRemote                        ? RESTClient::Post(path, payload)
               : !RESTClientDummy::hasFile(User::collectionName) ? Promise<Value>::resolved(Value(Value::List{}))
                                                                 : RESTClient::$(User::collectionName).Get();
  // `path` is captured by value because the continuation can run after runQuery has returned and
  // the caller's string is gone.
  return reply.then([path](const Value& r) {
    QueryResult result;
    User::List users;
    for (const Value& record : recordsOf(r, path)) {
      if (!record.isRecord()) {
        Utils::log(path + " : left out an entry that is not a player record");
        ++result.leftOut;
        continue;
      }
      auto user = std::make_shared<User>(record.asRecord());
      // The try sits inside the loop so that one bad record costs one player and not the reply.
      // Only platform::Error is caught here; any other exception leaves the loop and the later
      // records go unread.
      try {
        user->build();
        users.push_back(std::move(user));
      } catch (const Error& e) {
        Utils::log(path + " : left out the player " + textOr(record["username"]) + " (" + e.message() + ")");
        ++result.leftOut;
      }
    }
    // Copied before the move below, so the group and `instances` hold the same shared players. An
    // empty reply also replaces the earlier list. Callers work from the returned group because
    // another reply may have replaced `instances` by then.
    User::instances = users;
    result.group = UserGroup(std::move(users));
    return result;
  });
}

// The first player of a one-player query, or null when the reply held none;
// a reply whose every record failed to build fails the query.
std::shared_ptr<User> firstOf(const QueryResult& r) {
  // Two records that both fail to build give an empty group with leftOut 2 and so throw. If one of
  // them builds, it is returned and the other failure stays in the log.
  const auto& list = r.group.toArray();
  if (!list.empty()) return list.front();
  if (r.leftOut > 0) throw Error(User::GROUP_BUILD_FAILED);
  return nullptr;
}

// Picks from the players that built. Unlike firstOf it ignores leftOut, so a wanted player whose
// record failed to build comes back as null.
std::shared_ptr<User> firstWhere(const UserGroup& group, const std::function<bool(const User&)>& predicate) {
  for (const auto& u : group.toArray())
    if (predicate(*u)) return u;
  return nullptr;
}

std::vector<std::string> friendNames(const std::vector<User::Friend>& friends) {
  std::vector<std::string> names;
  names.reserve(friends.size());
  for (const auto& f : friends) names.push_back(f.username);
  return names;
}

bool contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

User::User(Record record) : raw_(std::move(record)) {}

// The log line takes the name from `raw_`, since `username_` is not set until the checks have
// passed. The error is thrown on for the caller, such as runQuery, to decide what a failed player
// means.
void User::build() {
  try {
    readAndValidate();
    built_ = true;
  } catch (const Error&) {
    Utils::log(std::string(BUILD_FAILED_LINE) + textOr(raw_.get("username")));
    throw;
  }
}

// Works in locals and fills the members after the last explicit check, so a record that fails one
// leaves the members as they were. The order of the checks decides which message a record with
// several faults gives: with a negative "expTotal" and no "teamsOwned", the missing teams are
// reported, because signs are checked later.
void User::readAndValidate() {
  const Record& r = raw_;
  // 1. The owned cards.
  CardOwnedGroup cards = CardOwnedGroup::instanciate(listAt(r, "cardObjsOwned", "cardObjsOwned"));
  // 2. The position and its master rows.
  const Record& pos = recordAt(r, "position");
  // The ids are kept even when the lookups below find no row, so an unknown area or place does not
  // fail the build.
  Position position{textOr(pos.get("areaSID")), textOr(pos.get("placeSID")), nullptr, nullptr};
  position.area = Area::findOneBySID(position.areaSID);
  position.place = Place::findOneBySID(position.placeSID);

  // 3. Validation, in order.
  const Value& name = r.get("username");
  Utils::mustBeNotEmpty(name, "username");
  if (!name.isText()) throw Error("username : not a text");
  const std::string username = name.asText();
  const double expTotal = WireValue::number(r.get("expTotal"));
  Utils::mustBeNotEmpty(Value(expTotal), "expTotal");
  if (cards.length() == 0) Utils::mustBeNotEmpty(Value(Value::List{}), "cardObjsOwned");
  const Record& teamsRecord = recordAt(r, "teamsOwned");
  const double cardBoxMax = WireValue::number(r.get("cardBoxMax"));
  Utils::mustBeNotEmpty(Value(cardBoxMax), "cardBoxMax");
  Utils::shouldBeZeroOrPositive(expTotal, "expTotal");
  Utils::shouldBeZeroOrPositive(cardBoxMax, "cardBoxMax");
  const Value::List& teamList = listAt(teamsRecord, "teams", "teamsOwned.teams");
  Teams teams;
  teams.main = WireValue::number(teamsRecord.get("main"));
  // For three teams, `main` may be 0, 1 or 2. An empty team list leaves no valid index and fails
  // here, so a built player has at least one team and `main` points at one.
  if (!isWholeIndex(teams.main, teamList.size()))
    throw Error("teamsOwned.main : should be larger than zero and less than teamsOwned.teams.length");
  for (const Value& t : teamList) {
    if (!t.isList()) throw Error("teamsOwned.teams: some team is not a list." + username);
    // There is no lower limit: an empty team passes, and the main team methods have to cope with
    // that.
    if (t.size() > kMaxTeamMembers)
      throw Error("teamsOwned.teams: some team has more than " + std::to_string(kMaxTeamMembers) + " members." +
                  username);
    std::vector<std::string> ids;
    for (const Value& id : t.asList()) {
      // Team ids must name cards from the player's own "cardObjsOwned", which is why the cards are
      // made before the teams are read. A single unknown id fails the whole player.
      if (!id.isText() || !cards.findOneByID(id.asText())) throw Error("teamsOwned.teams: some card is not owned." + username);
      ids.push_back(id.asText());
    }
    teams.teams.push_back(std::move(ids));
  }

  // The fields taken as sent.
  const Value& friendsValue = r.get("friends");
  std::vector<Friend> friends;
  // An absent list means no friends, but a value or entry of the wrong kind fails the build.
  if (!friendsValue.isNullish()) {
    if (!friendsValue.isList()) throw Error("friends : not a list");
    for (const Value& f : friendsValue.asList()) {
      if (!f.isRecord()) throw Error("friends : an entry that is not an object");
      friends.push_back(Friend{textOr(f["username"]), WireValue::flag(f["hasBeenReadBool"]), WireValue::flag(f["isFav"])});
    }
  }
  const Value& training = r.get("record");
  if (!training.isNullish() && !training.isRecord()) throw Error("record : not an object");

  // From here on the locals move into the members. `cards` must not be moved earlier, because the
  // team check above looks ids up in it.
  username_ = username;
  userNumber_ = WireValue::numberOrZero(r.get("userNumber"));
  nickName_ = textOr(r.get("nickName"));
  isNpcBool_ = WireValue::flag(r.get("isNpcBool"));
  position_ = std::move(position);
  expTotal_ = expTotal;
  lastDateOfLoggedIn_ = textOr(r.get("lastDateOfLoggedIn"));
  cardsOwned_ = std::move(cards);
  teamsOwned_ = std::move(teams);
  friends_ = std::move(friends);
  cardBoxMax_ = cardBoxMax;
  trainingRecord_ = training.isRecord() ? training.asRecord() : Record{};
  greetingForOthers_ = textOr(r.get("greetingForOthers"));
  // May be NaN, which loadTop3Team counts as 0 when it ranks players.
  totalValueOfMainTeam_ = WireValue::number(r.get("totalValueOfMainTeam"));
  // Unlike "record", a "plunderedBy" of the wrong kind does not fail the build; it reads as an
  // empty record.
  plunderedBy_ = r.get("plunderedBy").isRecord() ? r.get("plunderedBy").asRecord() : Record{};
}

// Computed from the total experience on each call and not stored, so there is no second value to
// keep in step.
double User::level() const { return GrowthOfUser::getCurrentLevel(expTotal_); }

double User::expDiff() const { return GrowthOfUser::getCurrentExpDiff(expTotal_, level()); }

double User::expDiffNeededForNext() const {
  // The row is found by exact level. A level the table lacks gives NaN instead of an error, here
  // and in the three methods below, so callers that compare or add the result must expect it.
  auto row = levelRow(level());
  return row ? row->expDiffNeededForNext : kNaN;
}

double User::capacityOfCost() const {
  auto row = levelRow(level());
  return row ? row->capacityOfCost : kNaN;
}

double User::friendListMax() const {
  auto row = levelRow(level());
  return row ? row->friendListMax : kNaN;
}

double User::staminaMax() const {
  auto row = levelRow(level());
  return row ? row->staminaMax : kNaN;
}

std::string User::userNumberAsString() const {
  // Nine zeros in front guarantee at least nine characters, so the subtraction below cannot go
  // under zero. 1234 becomes 13 characters and, cut from position 4, "000001234"; 12345678901
  // keeps "345678901".
  std::string padded = "000000000" + platform::numberToText(userNumber_);
  return padded.substr(padded.size() - 9);
}

CardOwnedGroup User::ownedCardsInTeam(double teamIndex) const {
  // The check comes before the cast to size_t, which is undefined for a negative or NaN double. It
  // also covers a player not yet built, who has no teams.
  if (!isWholeIndex(teamIndex, teamsOwned_.teams.size())) return CardOwnedGroup();
  CardOwnedGroup::Cards cards;
  // Looping over the team's ids, not over the owned cards, keeps the team order that
  // leaderCardOfMainTeam relies on. An id without a card is skipped.
  for (const auto& id : teamsOwned_.teams[static_cast<size_t>(teamIndex)])
    if (auto c = cardsOwned_.findOneByID(id)) cards.push_back(std::move(c));
  return CardOwnedGroup(std::move(cards));
}

std::shared_ptr<CardOwned> User::leaderCardOfMainTeam() const {
  // The first card of the team order is the leader. The length is tested first because front() on
  // an empty vector is undefined.
  auto team = ownedCardsInMainTeam();
  return team.length() ? team.array().front() : nullptr;
}

double User::totalHpOfOwnedCardsInMainTeam() const {
  return ownedCardsInMainTeam().reduce([](double sum, const CardOwned& c) { return sum + c.hp(); }, 0.0);
}

User::TeamTotals User::totalParamsOfOwnedCardsInMainTeam() const {
  TeamTotals t;
  ownedCardsInMainTeam().forEach([&t](const CardOwned& c, size_t) {
    t.power += c.power();
    t.powerSp += c.powerSp();
    t.agility += c.agility();
    t.defence += c.defence();
    t.strength += c.strength();
    t.vitality += c.vitality();
    t.intelligence += c.intelligence();
    t.luck += c.luck();
    t.piety += c.piety();
    t.hp += c.hp();
  });
  return t;
}

// Returns the matching cards in team order, as shared pointers to the player's own cards; an empty
// result is what anyCardOfTheJobBelongsToMainTeam tests for.
CardOwnedGroup::Cards User::getCardsOwnedOfTheJobBelongsToMainTeam(std::string_view jobSID) const {
  return ownedCardsInMainTeam().filter([jobSID](const CardOwned& c) { return c.base()->jobSID.view() == jobSID; }).array();
}

bool User::anyCardOfTheJobBelongsToMainTeam(std::string_view jobSID) const {
  return !getCardsOwnedOfTheJobBelongsToMainTeam(jobSID).empty();
}

bool User::anyThiefOrHunterBelongsToMainTeam() const {
  return anyCardOfTheJobBelongsToMainTeam(Job::options.thief) || anyCardOfTheJobBelongsToMainTeam(Job::options.hunter);
}

double User::getMaxValueOfTheAttrInMainTeam(std::string_view attributeName) const {
  auto team = ownedCardsInMainTeam();
  // Without this return an empty team would yield the minus infinity that `best` starts from. It
  // also means that the name goes unchecked for an empty team.
  if (team.length() == 0) return 0;
  double best = -std::numeric_limits<double>::infinity();
  for (const auto& c : team.array()) {
    auto v = c->valueOf(attributeName);
    if (!v) throw Error("no figure of an owned card is named " + std::string(attributeName));
    // Each figure loses its fraction before the comparison: 12.9 and 13.2 count as 12 and 13, and
    // the result is 13.
    best = std::max(best, std::trunc(*v));
  }
  return best;
}

// Returns a copy of the first entry with that name, so the result does not depend on the friend
// list staying in place.
std::optional<User::Friend> User::getMyFriendByUsername(std::string_view username) const {
  for (const auto& f : friends_)
    if (f.username == username) return f;
  return std::nullopt;
}

bool User::hasFriend(std::string_view username) const { return getMyFriendByUsername(username).has_value(); }

bool User::isFriendOfMine(std::string_view username) const { return hasFriend(username); }

bool User::isFavFriendOfMine(std::string_view username) const {
  auto f = getMyFriendByUsername(username);
  return f && f->isFav;
}

// Sets ids and master rows together so that they keep naming the same spot. Unknown ids are
// accepted and leave the row null. The record in `raw_` keeps the old position, while toObject
// writes the new one.
void User::updatePosition(const std::string& areaSID, const std::string& placeSID) {
  position_.areaSID = areaSID;
  position_.placeSID = placeSID;
  position_.area = Area::findOneBySID(areaSID);
  position_.place = Place::findOneBySID(placeSID);
}

// Writes the current members, not the record the player was made from. The keys "record",
// "greetingForOthers", "totalValueOfMainTeam" and "plunderedBy" are not written, so a player built
// from the result lacks those values. Area and place go out as ids and are looked up again on the
// next build.
Record User::toObject() const {
  Value::List cards;
  cardsOwned_.forEach([&cards](const CardOwned& c, size_t) { cards.emplace_back(c.toObject()); });
  Value::List teams;
  for (const auto& t : teamsOwned_.teams) {
    Value::List ids;
    for (const auto& id : t) ids.emplace_back(id);
    teams.emplace_back(std::move(ids));
  }
  Value::List friends;
  for (const auto& f : friends_)
    friends.emplace_back(Record{{"username", f.username}, {"hasBeenReadBool", f.hasBeenReadBool ? 1 : 0}, {"isFav", f.isFav ? 1 : 0}});
  return Record{
      {"username", username_},
      {"userNumber", userNumber_},
      {"nickName", nickName_},
      {"isNpcBool", isNpcBool_ ? 1 : 0},
      {"position", Record{{"areaSID", position_.areaSID}, {"placeSID", position_.placeSID}}},
      {"expTotal", expTotal_},
      {"lastDateOfLoggedIn", lastDateOfLoggedIn_},
      {"cardObjsOwned", Value(std::move(cards))},
      {"teamsOwned", Record{{"teams", Value(std::move(teams))}, {"main", teamsOwned_.main}}},
      {"friends", Value(std::move(friends))},
      {"cardBoxMax", cardBoxMax_},
  };
}

// --- Player queries -----------------------------------------------------

Promise<std::shared_ptr<User>> User::loadOneByUsername(const std::string& username) {
  return runQuery("player/loadByUserIDs", Record{{"userIDs", Value::List{username}}})
      .then([username](const QueryResult& r) {
        // The server was asked for this one player, so its first record is the answer. The local
        // collection ignores the payload and returns all local players, hence the search by name.
        if (ModelManager::syncRemote) return firstOf(r);
        return firstWhere(r.group, [&](const User& u) { return u.username() == username; });
      });
}

Promise<std::shared_ptr<User>> User::loadOneByUserNumber(double userNumber) {
  return runQuery("player/loadByUserNumbers", Record{{"userNumbers", Value::List{userNumber}}})
      .then([userNumber](const QueryResult& r) {
        if (ModelManager::syncRemote) return firstOf(r);
        return firstWhere(r.group, [&](const User& u) { return u.userNumber() == userNumber; });
      });
}

Promise<User::List> User::loadNpc() {
  // An empty list also counts as loaded, so it is not asked for again until resetClassState. A
  // failed query stores nothing, and the next call sends the request again.
  if (npcUsers) return Promise<List>::resolved(*npcUsers);
  return runQuery("player/loadOthers", Value()).then([](const QueryResult& r) {
    UserGroup group = ModelManager::syncRemote ? r.group : r.group.filter([](const User& u) { return u.isNpcBool(); });
    // Two calls made before the first reply both send a request. The first reply to arrive sets
    // the list, and the later one resolves with that same list.
    if (!npcUsers) npcUsers = group.toArray();
    return *npcUsers;
  });
}

Promise<User::List> User::loadRequestables(double numOfUsers) {
  // The number goes out in the payload; nothing here trims the list to it.
  return runQuery("player/loadRequestables", Record{{"numOfUsers", numOfUsers}}).then([](const QueryResult& r) {
    return r.group.toArray();
  });
}

Promise<UserGroup> User::loadUsersOrderedByRank(const std::string& category, double from, double quantity,
                                                const std::string& key, double page, double perPage) {
  Record payload{{"category", category}, {"from", from},     {"quantity", quantity},
                 {"key", key},           {"page", page},     {"perPage", perPage}};
  return runQuery("player/loadUsersOrderedByRank", Value(std::move(payload))).then([](const QueryResult& r) {
    return r.group;
  });
}

Promise<UserGroup> User::loadTop3Team(std::shared_ptr<User> signedIn) {
  return runQuery("player/loadTop3Team", Record{}).then([signedIn](const QueryResult& r) {
    if (ModelManager::syncRemote) return r.group;
    // The server's ranking over the players the device knows: the signed-in
    // player (its own record, not a local copy of it) and the local players.
    List ranked;
    // Put in first because the sort is stable: on equal values the signed-in player stays ahead of
    // the local ones.
    if (signedIn) ranked.push_back(signedIn);
    for (const auto& u : r.group.toArray())
      if (!signedIn || u->username() != signedIn->username()) ranked.push_back(u);
    // NaN must not reach the comparison: it would compare as equal to every value and break the
    // ordering std::stable_sort requires.
    const auto value = [](const User& u) {
      const double v = u.totalValueOfMainTeam();
      return std::isnan(v) ? 0.0 : v;
    };
    // Sorts from high to low. With 50 for the signed-in player and 70, NaN and 50 for the local
    // ones, the result is 70, the signed-in player's 50, then the other 50.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [&](const auto& a, const auto& b) { return value(*a) > value(*b); });
    // Cuts down but never pads: with two players the group holds two.
    if (ranked.size() > 3) ranked.resize(3);
    return UserGroup(std::move(ranked));
  });
}

Promise<double> User::getNumOfParticipants(const std::string& category) {
  // Posts directly, whatever the sync setting, and bypasses runQuery, so `instances` stays
  // untouched.
  return RESTClient::Post("player/getNumOfParticipants", Record{{"category", category}}).then([](const Value& reply) {
    double n = WireValue::number(reply["numOfParticipants"]);
    Utils::mustBeNotEmpty(Value(n), "numOfParticipants");
    return n;
  });
}

Promise<UserGroup> User::loadUsersInBar(const Place& place, const std::string& signedInUsername) {
  // The id and the level limits are copied out here because the continuation captures them by
  // value and does not need `place` to live until the reply.
  const std::string placeSID(place.staticID.value_or(""));
  const double minLevel = place.minLevelInBar, maxLevel = place.maxLevelInBar;
  return runQuery("player/loadUsersInBar", Value()).then([=](const QueryResult& r) {
    UserGroup group = r.group;
    if (!ModelManager::syncRemote) {
      group = group.filter([&](const User& u) {
        const double level = u.level();
        // Both level limits are inclusive: with limits 5 and 10, players of level 5 and level 10
        // are in the tavern.
        return u.position().placeSID == placeSID && level >= minLevel && level <= maxLevel &&
               u.username() != signedInUsername;
      });
    }
    // Replaces the earlier group of this place and leaves those of other places alone.
    usersInBar[placeSID] = group;
    return group;
  });
}

Promise<UserGroup> User::loadFriends() const {
  // The names are copied into the continuation, which therefore does not use `this`; the player
  // may be gone when the reply arrives.
  return runQuery("player/loadFriends", Value()).then([names = friendNames(friends_)](const QueryResult& r) {
    if (ModelManager::syncRemote) return r.group;
    return r.group.filter([&](const User& u) { return contains(names, u.username()); });
  });
}

// With sync off this is the counterpart of loadFriends: it keeps the local players whose names are
// not in the friend list.
Promise<User::List> User::loadUsersInCastle() const {
  return runQuery("player/loadOthers", Value()).then([names = friendNames(friends_)](const QueryResult& r) {
    if (ModelManager::syncRemote) return r.group.toArray();
    return r.group.filter([&](const User& u) { return !contains(names, u.username()); }).toArray();
  });
}

Promise<std::shared_ptr<User>> User::getWhoPlunderedMe(const std::string& placeSID) const {
  // Offline the local players are all the query knows: the robber is the
  // one this record names for the place.
  const std::string robber = ModelManager::syncRemote ? "" : textOr(plunderedBy_.get(placeSID));
  // No recorded robber means there is nobody to look for, so no query runs and `instances` is
  // kept.
  if (!ModelManager::syncRemote && robber.empty()) return Promise<std::shared_ptr<User>>::resolved(nullptr);
  return runQuery("player/getWhoPlunderedMe", Record{{"placeSID", placeSID}}).then([robber](const QueryResult& r) {
    // Past the return above, an empty name means that sync was on at the time of the call, so the
    // server's first player is the answer.
    return robber.empty() ? firstOf(r) : firstWhere(r.group, [&](const User& u) { return u.username() == robber; });
  });
}

Promise<Value> User::getKishuhenCode() { return RESTClient::Post("users/getKishuhenCode", Record{}); }

Promise<Value> User::moveUserData(const std::string& userNumber, const std::string& kishuhenCode) {
  return RESTClient::Post("users/moveUserData", Record{{"userNumber", userNumber}, {"kishuhenCode", kishuhenCode}});
}

std::shared_ptr<User> User::findOneBySID(std::string_view username) {
  for (const auto& u : instances)
    if (u->username() == username) return u;
  return nullptr;
}

// Clearing `npcUsers` makes the next loadNpc send its request again.
void User::resetClassState() {
  instances.clear();
  npcUsers.reset();
  usersInBar.clear();
}

}  // namespace qwd
