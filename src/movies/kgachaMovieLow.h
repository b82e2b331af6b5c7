#pragma once

#include "movies/gachaMovieLow.h"

namespace qwd {

// The draw movie of the special contract, Low variant: the frame scripts of gachaMovieLow.
class kgachaMovieLow final : public gachaMovieLow {
 public:
  using gachaMovieLow::gachaMovieLow;
};

}  // namespace qwd
