#pragma once

#include "movies/ResultMovie.h"

namespace qwd {

// The result movie "openNextArea" (its frames are in ResultMovie::kMovies).
class openNextArea final : public ResultMovie {
 public:
  explicit openNextArea(std::shared_ptr<const platform::Symbol> symbol)
      : ResultMovie(std::move(symbol), kMovies[6].fillFrame, kMovies[6].lastFrame) {}
};

}  // namespace qwd
