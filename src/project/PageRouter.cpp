/*
 * Decides whether a page change may start and keeps the route history in step with it. request and
 * back alter the shared history at once, while the current address moves separately, when enter is
 * called. Both refuse while the page changer's lock reads false.
 */
#include "project/PageRouter.h"

#include "connector/Logger.h"
#include "platform/core/Value.h"
#include "utils/pageChanger.h"
#include "view/setup/contentsSetUp.h"

namespace qwd {

PageRouter::PageRouter(std::vector<Route>& history, const pageChanger& changer)
    : history_(history), changer_(changer) {}

bool PageRouter::changeLock() const { return changer_.changeLock; }

bool PageRouter::request(double num, std::string_view category) {
  if (!changeLock()) return false;
  if (!contentsSetUp::has(category, num)) {
    Logger::log("Game", 0,
                "page (" + std::string(category) + ", " + platform::numberToText(num) +
                    ") is not in the registry: request refused");
    return false;
  }
  Logger::recordTransition(category, num);
  // A repeat of the last address is recorded too, so a later back step can return the same page.
  history_.push_back({std::string(category), num});
  return true;
}

std::optional<PageRouter::Route> PageRouter::back() {
  if (!changeLock() || history_.size() < 2) return std::nullopt;
  history_.pop_back();
  // Copied, so the result stays valid when the history changes. With records A, B the step drops B
  // and returns A, which stays recorded.
  Route target = history_.back();
  Logger::recordTransition(target.category, target.num);
  return target;
}

std::optional<PageRouter::Route> PageRouter::previous() const {
  if (history_.size() < 2) return std::nullopt;
  return history_[history_.size() - 2];
}

bool PageRouter::isCurrent(std::string_view category, double num) const {
  // Before the first enter there is no current address, and the answer is false.
  return current_ && current_->category == category && current_->num == num;
}

void PageRouter::enter(std::string_view category, double num) { current_ = Route{std::string(category), num}; }

}  // namespace qwd
