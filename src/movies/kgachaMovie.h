#pragma once

#include "movies/gachaMovieLow.h"

namespace qwd {

// The draw movie of the special contract (magic stones), full variant: the frame scripts of gachaMovieLow.
class kgachaMovie final : public gachaMovieLow {
 public:
  using gachaMovieLow::gachaMovieLow;
};

}  // namespace qwd
