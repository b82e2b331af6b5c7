#pragma once

#include "movies/ResultMovie.h"

namespace qwd {

// The result movie "openNextTournament" (its frames are in ResultMovie::kMovies).
class openNextTournament final : public ResultMovie {
 public:
  explicit openNextTournament(std::shared_ptr<const platform::Symbol> symbol)
      : ResultMovie(std::move(symbol), kMovies[2].fillFrame, kMovies[2].lastFrame) {}
};

}  // namespace qwd
