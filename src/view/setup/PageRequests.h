#pragma once

#include <optional>
#include <string>

#include "view/setup/Pages.h"

namespace qwd {

// Page changes as a page asks for them (`Game` implements it).
class PageRequests {
 public:
  // One record of the route history.
  struct Route {
    std::string category;
    double num = 0;
    friend bool operator==(const Route&, const Route&) = default;
  };

  virtual ~PageRequests() = default;
  // Opens page (`category`, `num`) with the named transition unless a
  // transition is running; an address outside the registry is refused.
  // The numeric form serves stored page trails and addresses read from data.
  virtual void autoPageChange(double num, const std::string& transition, const std::string& category) = 0;
  // A page request by name (see Pages.h).
  void autoPageChange(PageAddress page, Transition transition = Transition::normal) {
    autoPageChange(page.num, std::string(transitionName(transition)), std::string(page.category));
  }
  // Back one step of the route history (nothing while a transition runs or
  // with fewer than two records).
  virtual void goBackPrev() = 0;
  // The second-to-last record of the route history, if any.
  virtual std::optional<Route> getPrevPage() const = 0;
};

}  // namespace qwd
