#pragma once

#include <functional>
#include <memory>
#include <vector>

namespace qwd {

class User;

// The players a player query yields, in the order the server gave them.
class UserGroup {
 public:
  using List = std::vector<std::shared_ptr<User>>;

  UserGroup() = default;
  explicit UserGroup(List users) : users_(std::move(users)) {}

  // A new group of the players for which the predicate holds, in order.
  UserGroup filter(const std::function<bool(const User&)>& predicate) const;
  template <class F>
  auto map(F f) const {
    std::vector<decltype(f(std::declval<const User&>()))> out;
    out.reserve(users_.size());
    for (const auto& u : users_) out.push_back(f(*u));
    return out;
  }
  // The list itself.
  const List& toArray() const { return users_; }
  size_t size() const { return users_.size(); }

 private:
  List users_;
};

}  // namespace qwd
