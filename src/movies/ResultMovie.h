#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/display/Library.h"
#include "platform/display/MovieClip.h"
#include "view/setup/SymbolUse.h"

namespace qwd {

// A result movie: a banner that counts in the experience earned. Frame 1
// waits for the host; "start" follows; on its fill frame `win_exp` shows
// `exp` as a decimal number; it stops on its last frame. The seven classes
// differ in those two frames only (see `kMovies`).
class ResultMovie : public platform::MovieClip {
 public:
  struct Kind {
    std::string_view name;
    int fillFrame;
    int lastFrame;
  };
  static constexpr Kind kMovies[] = {
      {"battleClear", 66, 158},           {"openNextQuest", 66, 158},        {"openNextTournament", 66, 158},
      {"missionClear_colosseo", 80, 172}, {"missionClear_dungeon", 80, 172}, {"missionClear_road", 80, 172},
      {"openNextArea", 80, 172},
  };
  // The movie that every story fight plays.
  static constexpr std::string_view kStoryFight = "battleClear";

  // The experience to show, set by the host before playing.
  double exp = 0;

  // The result movie named by master data, made from `library`; null (and
  // logged) for a name that is none of the seven, so the host goes on
  // without a movie.
  static std::shared_ptr<ResultMovie> byName(std::string_view name,
                                             const platform::Library& library = platform::Library::instance());

  static std::vector<SymbolUse> symbolUses();

 protected:
  ResultMovie(std::shared_ptr<const platform::Symbol> symbol, int fillFrame, int lastFrame);

 private:
  void showExp();
};

}  // namespace qwd
