#pragma once

#include "platform/display/MovieClip.h"

namespace qwd {

// The mock top menu bar of the tutorial's scenes (children `expBar`,
// `stBar`, `star`, `ulevel`, `umoney`, `uname`, `ustone`); `fixedPosition`
// places it at (0, 0).
class HeaderNormal : public platform::MovieClip {
 public:
  using platform::MovieClip::MovieClip;
  void setParameter(const std::string& key, const platform::Value& value) override;
};

}  // namespace qwd
