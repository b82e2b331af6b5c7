#pragma once

#include <memory>
#include <string>

#include "models/app/PartnerTerm.h"
#include "platform/core/Promise.h"

namespace qwd {

class User;

// Another player who joins the party during a quest run, for one battle or
// for the rest of the quest (`TempStore::currentPartner`).
class Partner {
 public:
  Partner(std::string username, PartnerTerm term) : term(term), username_(std::move(username)) {}

  PartnerTerm term;

  const std::string& username() const { return username_; }
  // The partner as the server keeps him ("player/loadByUserIDs"); rejects
  // when the query fails or no player has the username.
  platform::Promise<std::shared_ptr<User>> getUser() const;

 private:
  std::string username_;
};

}  // namespace qwd
