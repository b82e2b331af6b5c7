#include "models/dynamics/UserGroup.h"

#include "models/dynamics/User.h"

namespace qwd {

UserGroup UserGroup::filter(const std::function<bool(const User&)>& predicate) const {
  List out;
  for (const auto& u : users_)
    if (predicate(*u)) out.push_back(u);
  return UserGroup(std::move(out));
}

}  // namespace qwd
