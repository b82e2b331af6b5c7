/*
 * Builds complete user records from fixed starting values, the master data's areas and the current
 * time. `player` makes the part that new accounts and seeded players share, with its cards coming
 * from `ownedCard`. `newAccount` then removes the identity fields and adds the private ones, such
 * as money, stamina and the map from `situation`; `population` adds only a greeting. Card ids
 * contain random hex, so two calls give different records.
 */
#include "RecordFactory.h"

#include <chrono>
#include <ctime>

#include "AccountStore.h"
#include "models/dynamics/CardOwned.h"

namespace devserver {

using platform::Record;
using platform::Value;

namespace {
// The order matters: `player` puts the first six into the main team, leaving "esa-dark-1" in the
// box, and the first card alone into each other team.
const std::vector<std::string> kStartingCards = {"card0026-1", "card0037-1", "card0007-1", "card0008-1",
                                                 "card0009-1", "card0012-1", "esa-dark-1"};
// Counts the teams of a record; the limit of cards within one team is the separate 6 in `player`.
constexpr int kTeams = 6;
}  // namespace

std::string RecordFactory::now() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  // localtime_r fills the local tm instead of a buffer shared between threads.
  localtime_r(&t, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &tm);
  return text;
}

std::string RecordFactory::joinedNow() {
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch());
  return qwd::CardOwned::dateText(platform::Date{ms.count()});
}

Value RecordFactory::ownedCard(std::string_view cardSID, double expTotal) const {
  // The random tail tells apart two owned copies of the same card, which share their cardSID.
  std::string id = std::string(cardSID) + "-" + AccountStore::randomHex(16);
  return Record{{"cardOwnedID", id},        {"cardSID", std::string(cardSID)},
                {"expTotal", expTotal},     {"hp", 0},
                {"bonusPoint", 0},          {"skillLevel", 1},
                {"partySkillLevel", 1},     {"trustPoint", 0},
                {"numOfBooksRead", 0},      {"isFavBool", 0},
                {"hasBeenReadBool", 0},     {"joinedAtStr", joinedNow()}};
}

// Lists every area of the master data with its routes and places. All routes start opened, but
// only route "A1_R1" and place "A1_P1" start cleared, matching the "A1_P1" position that
// `newAccount` passes to `player`.
Value RecordFactory::situation() const {
  Value::List areas;
  for (const auto& area : master_.areas()) {
    Value::List routes, places;
    for (const auto& r : area.routeSIDs)
      routes.push_back(Record{{"routeSID", r}, {"cleared", r == "A1_R1" ? 1 : 0}, {"opened", 1}});
    for (const auto& p : area.placeSIDs)
      places.push_back(Record{{"placeSID", p}, {"cleared", p == "A1_P1" ? 1 : 0}, {"missionNum", 0}});
    areas.push_back(Record{{"areaSID", area.staticID},
                           {"visited", area.staticID == "A1" ? 1 : 0},
                           {"routes", std::move(routes)},
                           {"places", std::move(places)}});
  }
  return Record{{"storyEvents", Record{}},
                {"areas", std::move(areas)},
                {"status", Record{{"supportCharacter", "B_radios"}}}};
}

// `cardSIDs` must not be empty, because the teams after the first are filled from `team.front()`.
Value RecordFactory::player(std::string username, double userNumber, std::string nickName, bool npc, double expTotal,
                            std::string placeSID, std::vector<std::string> cardSIDs) const {
  Value::List cards;
  Value::List team;
  for (const auto& sid : cardSIDs) {
    Value card = ownedCard(sid, sid == "card0037-1" ? 1000 : 0);
    // The id is taken before the card is moved into the list on the next step. Teams refer to
    // cards by this id, so it must equal the one stored in cardObjsOwned.
    if (team.size() < 6) team.push_back(card["cardOwnedID"]);
    cards.push_back(std::move(card));
  }
  Value::List teams;
  teams.push_back(team);
  for (int i = 1; i < kTeams; ++i) teams.push_back(Value::List{team.front()});
  // Cuts the area out of the place, "A1_P5" giving "A1"; it has to happen before placeSID is moved
  // into the record.
  std::string areaSID = placeSID.substr(0, placeSID.find('_'));
  Record r{{"username", std::move(username)},
           {"userNumber", userNumber},
           {"nickName", std::move(nickName)},
           {"isNpcBool", npc ? 1 : 0},
           {"position", Record{{"areaSID", areaSID}, {"placeSID", std::move(placeSID)}}},
           {"expTotal", expTotal},
           {"lastDateOfLoggedIn", now()},
           {"cardObjsOwned", std::move(cards)},
           {"teamsOwned", Record{{"main", 0}, {"teams", std::move(teams)}}},
           {"friends", Value::List{}},
           {"cardBoxMax", 25},
           {"record", Record{}},
           {"greetingForOthers", ""},
           {"totalValueOfMainTeam", 0}};
  return r;
}

Value RecordFactory::newAccount() const {
  Value r = player("", 0, "", false, 0, "A1_P1", kStartingCards);
  // The arguments given to `player` for these three were only placeholders; erasing them leaves
  // the keys absent instead of empty or 0.
  r.mutableRecord().erase("username");
  r.mutableRecord().erase("userNumber");
  r.mutableRecord().erase("nickName");
  // Fields that only an own record has, so the seeded players lack them. `PremiumCredit::apply`
  // looks up "creditsPremium" with `at`, so the key has to exist from the start, even at 0.
  Record own{{"money", 0},
             {"numOfCrystals", 0},
             {"creditsFree", 0},
             {"creditsPremium", 0},
             {"bonusPoint", 0},
             {"stamina", 20},
             {"messageIDsRead", Value::List{}},
             {"messageIDsKept", Value::List{}},
             {"messageIDsHidden", Value::List{}},
             {"options", Record{}},
             {"numLoggedInSeries", 0},
             {"numLoggedInTotal", 0},
             {"isDisabled", 0},
             {"situation", situation()},
             {"cardSIDsNotReadYetStr", ""},
             {"tokenGcm", ""},
             {"preference",
              Record{{"staminaFilledNotification", 1}, {"messageArrivalNotification", 1}, {"recordRankedNotification", 1}}},
             {"difficultyOfTask", 1},
             {"counter", Record{}},
             {"defeatCounter", Record{}},
             {"employmentCounter", Record{}},
             {"knownEnemies", Value::List{}},
             {"taskStatus", Record{}},
             {"tasksKnown", Value::List{}},
             {"stuffs", Record{{"potion", 3}}},
             {"trapsForEnemies", Record{}},
             {"trapsForUsers", Record{}},
             {"requested", Value::List{}}};
  for (auto& [key, value] : own) r.set(key, value);
  return r;
}

std::vector<Value> RecordFactory::population() const {
  struct Seed {
    const char* username;
    double number;
    const char* nickName;
    bool npc;
    double expTotal;
    const char* placeSID;
  };
  static const Seed kSeeds[] = {
      {"npc-hans", 1, "ハンス", true, 400, "A1_P1"},       {"npc-radios", 2, "ラディオス", true, 2000, "A1_P5"},
      {"player-mio", 11, "ミオ", false, 120, "A1_P1"},     {"player-ken", 12, "ケン", false, 60, "A1_P1"},
      {"player-sora", 13, "ソラ", false, 900, "A1_P5"},    {"player-rin", 14, "<b>リン</b>", false, 3000, "A1_P1"},
  };
  std::vector<Value> out;
  for (const auto& s : kSeeds) {
    // Three cards make a main team of three, led by "card0037-1" with its 1000 experience.
    Value p = player(s.username, s.number, s.nickName, s.npc, s.expTotal, s.placeSID,
                     {"card0037-1", "card0026-1", "card0007-1"});
    p.set("greetingForOthers", std::string("よろしく！ ") + s.nickName);
    out.push_back(std::move(p));
  }
  return out;
}

}  // namespace devserver
