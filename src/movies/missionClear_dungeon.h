#pragma once

#include "movies/ResultMovie.h"

namespace qwd {

// The result movie "missionClear_dungeon" (its frames are in ResultMovie::kMovies).
class missionClear_dungeon final : public ResultMovie {
 public:
  explicit missionClear_dungeon(std::shared_ptr<const platform::Symbol> symbol)
      : ResultMovie(std::move(symbol), kMovies[4].fillFrame, kMovies[4].lastFrame) {}
};

}  // namespace qwd
