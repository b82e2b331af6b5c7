#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/tween/TweenTarget.h"

namespace platform {

// A plain tween target of named numbers, for values that are no display
// property (a phase, an amplitude, a ratio): tween them and read them in the
// tween's update callback.
class TweenFields final : public TweenTarget {
 public:
  static std::shared_ptr<TweenFields> create(std::vector<std::pair<std::string, double>> fields = {});

  // NaN for a field never set.
  double get(std::string_view name) const;
  void set(std::string_view name, double value);

  double tweenGet(std::string_view property) const override { return get(property); }
  // Fields come into being only through `set`; a tween sets known fields.
  void tweenSet(std::string_view property, double value) override;

 private:
  std::vector<std::pair<std::string, double>> fields_;
};

}  // namespace platform
