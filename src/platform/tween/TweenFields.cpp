/*
 * Keeps named numbers in a vector searched from the front by exact name, so fields stay in the
 * order they were first set. Tween writes take a separate path from set, which alone can add a
 * field.
 */
#include "platform/tween/TweenFields.h"

#include <limits>

namespace platform {

std::shared_ptr<TweenFields> TweenFields::create(std::vector<std::pair<std::string, double>> fields) {
  auto f = std::make_shared<TweenFields>();
  // Going through set makes a repeated name keep its first place and take its last value.
  for (auto& [name, value] : fields) f->set(name, value);
  return f;
}

double TweenFields::get(std::string_view name) const {
  for (const auto& [n, v] : fields_)
    if (n == name) return v;
  return std::numeric_limits<double>::quiet_NaN();
}

void TweenFields::set(std::string_view name, double value) {
  for (auto& [n, v] : fields_)
    if (n == name) {
      v = value;
      return;
    }
  fields_.emplace_back(std::string(name), value);
}

void TweenFields::tweenSet(std::string_view property, double value) {
  for (auto& [n, v] : fields_)
    if (n == property) {
      v = value;
      return;
    }
}

}  // namespace platform
