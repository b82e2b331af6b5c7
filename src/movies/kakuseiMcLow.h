#pragma once

#include "movies/kakuseiMc.h"

namespace qwd {

// The awakening movie's Low variant: the same scripts as kakuseiMc.
class kakuseiMcLow final : public kakuseiMc {
 public:
  using kakuseiMc::kakuseiMc;
};

}  // namespace qwd
