#pragma once

#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <string_view>

namespace devserver {

// Limits guessing of campaign codes: an account that has tried MAX_MISSES
// unknown codes within WINDOW_SECONDS is refused every further try until the
// oldest of them is older than that. Kept in memory (a refused request
// rolls back its database changes, never these). Thread-safe.
class CouponGuard {
 public:
  static constexpr size_t MAX_MISSES = 10;
  static constexpr long long WINDOW_SECONDS = 3600;

  // Whether `username` may try a code at `now` (seconds).
  bool allows(std::string_view username, long long now);
  // Notes an unknown code tried by `username` at `now`.
  void miss(std::string_view username, long long now);

 private:
  void forgetOld(std::deque<long long>& misses, long long now);

  std::mutex mutex_;
  std::map<std::string, std::deque<long long>, std::less<>> misses_;
};

}  // namespace devserver
