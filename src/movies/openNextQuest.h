#pragma once

#include "movies/ResultMovie.h"

namespace qwd {

// The result movie "openNextQuest" (its frames are in ResultMovie::kMovies).
class openNextQuest final : public ResultMovie {
 public:
  explicit openNextQuest(std::shared_ptr<const platform::Symbol> symbol)
      : ResultMovie(std::move(symbol), kMovies[1].fillFrame, kMovies[1].lastFrame) {}
};

}  // namespace qwd
