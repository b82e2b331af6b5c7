#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "view/setup/PageRequests.h"

namespace qwd {

class pageChanger;

// The route side of the shell's page changes: it keeps the route history
// (the shell's `routeQueue`, shared with it), the address last set up and
// the page trail, and reads the change lock of the page changer. It decides
// whether a request or a back step goes ahead; the shell then sets the page
// up. `history` and `changer` must outlive the router.
class PageRouter {
 public:
  using Route = PageRequests::Route;

  PageRouter(std::vector<Route>& history, const pageChanger& changer);

  // A page request. Refused (false) while a transition runs, or for an
  // address outside the page registry (with a debug line). Otherwise the
  // address joins the page trail and the history, and true is returned.
  bool request(double num, std::string_view category);
  // A back step: drops the last record and returns the one now last (it
  // joins the page trail). Nothing while a transition runs or with fewer
  // than two records.
  std::optional<Route> back();
  // The second-to-last record of the history, if any.
  std::optional<Route> previous() const;

  // Whether (category, num) is the address last set up; `enter` makes it so.
  bool isCurrent(std::string_view category, double num) const;
  void enter(std::string_view category, double num);

  // True while no transition runs.
  bool changeLock() const;

 private:
  std::vector<Route>& history_;
  const pageChanger& changer_;
  std::optional<Route> current_;
};

}  // namespace qwd
