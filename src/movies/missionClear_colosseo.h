#pragma once

#include "movies/ResultMovie.h"

namespace qwd {

// The result movie "missionClear_colosseo" (its frames are in ResultMovie::kMovies).
class missionClear_colosseo final : public ResultMovie {
 public:
  explicit missionClear_colosseo(std::shared_ptr<const platform::Symbol> symbol)
      : ResultMovie(std::move(symbol), kMovies[3].fillFrame, kMovies[3].lastFrame) {}
};

}  // namespace qwd
