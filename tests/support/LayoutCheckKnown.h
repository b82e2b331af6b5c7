#pragma once

// Layout faults the check finds on pages whose mending is under way. Each
// row names the page (its page clip, or the name a test gives the moment it
// checks when no client runs), the kind of fault (the head of its message)
// and a part of the path of the object at fault; the check lets that fault
// pass there and keeps every other. A row leaves the table with its mend:
// the table is empty once every page reads as a game.
#include <string_view>
#include <vector>

namespace testsupport {

struct KnownLayoutFault {
  std::string_view page;
  std::string_view kind;
  std::string_view object;
};

const std::vector<KnownLayoutFault>& knownLayoutFaults();

// Whether `fault`, found on page clip `page` ("" when unknown) at the
// moment named `moment`, is a row of the table.
bool knownLayoutFault(std::string_view page, std::string_view moment, std::string_view fault);

}  // namespace testsupport
