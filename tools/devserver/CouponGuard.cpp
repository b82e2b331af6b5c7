#include "CouponGuard.h"

namespace devserver {

void CouponGuard::forgetOld(std::deque<long long>& misses, long long now) {
  while (!misses.empty() && misses.front() <= now - WINDOW_SECONDS) misses.pop_front();
}

bool CouponGuard::allows(std::string_view username, long long now) {
  std::lock_guard lock(mutex_);
  auto it = misses_.find(username);
  if (it == misses_.end()) return true;
  forgetOld(it->second, now);
  return it->second.size() < MAX_MISSES;
}

void CouponGuard::miss(std::string_view username, long long now) {
  std::lock_guard lock(mutex_);
  auto& misses = misses_[std::string(username)];
  forgetOld(misses, now);
  misses.push_back(now);
}

}  // namespace devserver
