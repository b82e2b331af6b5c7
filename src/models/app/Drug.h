#pragma once

#include <map>
#include <string>
#include <string_view>

namespace qwd {

// The attribute boosts of the current quest: a drug taken raises one
// attribute of every card by `kFactor` until the factors are cleared. The
// run holds one (`TempStore::drug`); owned cards read it each time they
// compute an attribute. Event thread only.
class Drug {
 public:
  static constexpr double kFactor = 1.2;

  // Makes the attribute's factor `kFactor`; a second dose changes nothing.
  void activate(std::string_view attributeName);
  // `kFactor` while the attribute is active, else 1.
  double getEffOfDrug(std::string_view attributeName) const;
  // Every factor back to 1 (the same as `reset`).
  void inactivateAll();
  // Forgets every active attribute.
  void reset();

 private:
  std::map<std::string, double, std::less<>> factors_;
};

}  // namespace qwd
