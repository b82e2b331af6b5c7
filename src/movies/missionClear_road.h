#pragma once

#include "movies/ResultMovie.h"

namespace qwd {

// The result movie "missionClear_road" (its frames are in ResultMovie::kMovies).
class missionClear_road final : public ResultMovie {
 public:
  explicit missionClear_road(std::shared_ptr<const platform::Symbol> symbol)
      : ResultMovie(std::move(symbol), kMovies[5].fillFrame, kMovies[5].lastFrame) {}
};

}  // namespace qwd
