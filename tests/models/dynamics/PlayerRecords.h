#pragma once

#include <string>
#include <vector>

#include "platform/core/Value.h"

namespace testplayers {

// An owned-card record of a bundled card.
inline platform::Value ownedCard(const std::string& id, const std::string& cardSID, double exp = 0, double trust = 0) {
  return platform::Value(platform::Record{{"cardOwnedID", id},    {"cardSID", cardSID},       {"expTotal", exp},
                                          {"hp", 0.0},            {"bonusPoint", 0.0},        {"skillLevel", 1.0},
                                          {"partySkillLevel", 1.0}, {"trustPoint", trust},    {"isFavBool", 0.0},
                                          {"hasBeenReadBool", 1.0}, {"joinedAtStr", "2014/02/19 15:00:00"}});
}

// A player record over the bundled data: two owned cards in the main team
// (team 0), an empty second team, two friends, in the first village.
inline platform::Record playerRecord(const std::string& username, double expTotal = 0) {
  using platform::Record;
  using platform::Value;
  return Record{
      {"username", username},
      {"userNumber", "123"},
      {"nickName", "<b>" + username + "</b>"},
      {"isNpcBool", 0.0},
      {"position", Record{{"areaSID", "A1"}, {"placeSID", "A1_P1"}}},
      {"expTotal", expTotal},
      {"lastDateOfLoggedIn", "2014/02/19 15:00:00"},
      {"cardObjsOwned", Value::List{ownedCard(username + "-o1", "card0001-1"), ownedCard(username + "-o2", "card0037-1", 500, 100)}},
      {"teamsOwned", Record{{"teams", Value::List{Value::List{username + "-o1", username + "-o2"}, Value::List{}}}, {"main", 0.0}}},
      {"friends", Value::List{Record{{"username", "bob"}, {"hasBeenReadBool", 1.0}, {"isFav", 1.0}},
                              Record{{"username", "carol"}, {"hasBeenReadBool", 0.0}, {"isFav", 0.0}}}},
      {"cardBoxMax", 100.0},
      {"greetingForOthers", "よろしく"},
      {"totalValueOfMainTeam", 1234.0},
  };
}

}  // namespace testplayers
