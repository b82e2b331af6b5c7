#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "MasterRows.h"
#include "platform/core/Value.h"

namespace devserver {

// The records the server makes itself: a new account, owned cards and the
// seeded population of other players. Every record passes the client's
// validation of a user record.
class RecordFactory {
 public:
  explicit RecordFactory(const MasterRows& master) : master_(master) {}

  // The own record of a new account, without "username" and "userNumber"
  // (the store fills them in): seven starting cards with "card0037-1" among
  // them, six teams with the main team 0, the map situation of the bundled
  // master data with the first village visited and cleared.
  platform::Value newAccount() const;
  // A fresh owned-card record of `cardSID` with a server-made id.
  platform::Value ownedCard(std::string_view cardSID, double expTotal = 0) const;
  // The other players of a new data file: computer-run players and
  // ordinary ones, with usernames "npc-…" and "player-…" and numbers below
  // the first account's.
  std::vector<platform::Value> population() const;

  // Now as "YYYY/MM/DD hh:mm:ss" in local time, the form of the record's
  // sign-in date.
  static std::string now();
  // Now in the form the client writes a card's joining time.
  static std::string joinedNow();

 private:
  platform::Value situation() const;
  platform::Value player(std::string username, double userNumber, std::string nickName, bool npc, double expTotal,
                         std::string placeSID, std::vector<std::string> cardSIDs) const;

  const MasterRows& master_;
};

}  // namespace devserver
