#pragma once

#include "movies/gachaMovieLow.h"

namespace qwd {

// The draw movie of the area contract, Low variant: the frame scripts of gachaMovieLow.
class a_gachaMovieLow final : public gachaMovieLow {
 public:
  using gachaMovieLow::gachaMovieLow;
};

}  // namespace qwd
