#pragma once

#include "movies/ResultMovie.h"

namespace qwd {

// The result movie "battleClear" (its frames are in ResultMovie::kMovies).
class battleClear final : public ResultMovie {
 public:
  explicit battleClear(std::shared_ptr<const platform::Symbol> symbol)
      : ResultMovie(std::move(symbol), kMovies[0].fillFrame, kMovies[0].lastFrame) {}
};

}  // namespace qwd
