#pragma once

#include "movies/gachaMovie.h"

namespace qwd {

// The draw movie with the rarity reveal: as gachaMovie, and on frame 3, when
// the host has set `flag`, `chara` shows the frame labelled `flag` and stops
// there. The normal contract's Low variant, and the base of the special and
// area movies.
class gachaMovieLow : public gachaMovie {
 public:
  explicit gachaMovieLow(std::shared_ptr<const platform::Symbol> symbol);

 private:
  void reveal();
  static const FrameAction<gachaMovieLow> kScript[];
};

}  // namespace qwd
