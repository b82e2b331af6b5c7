#pragma once

#include "platform/display/MovieClip.h"

namespace qwd {

// The area-name plate: `valided` is the plate's text (field `areaName`,
// empty when built); `fixedPosition` places it at (138, 465).
class AreaName : public platform::MovieClip {
 public:
  explicit AreaName(std::shared_ptr<const platform::Symbol> symbol);
  void setValided(const std::string& text);
  void setParameter(const std::string& key, const platform::Value& value) override;
};

}  // namespace qwd
