#pragma once

#include "movies/gachaMovieLow.h"

namespace qwd {

// The draw movie of the area contract, full variant: the frame scripts of gachaMovieLow.
class a_gachaMovie final : public gachaMovieLow {
 public:
  using gachaMovieLow::gachaMovieLow;
};

}  // namespace qwd
