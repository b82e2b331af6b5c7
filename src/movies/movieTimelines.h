#pragma once

#include <vector>

#include "platform/display/Library.h"
#include "view/setup/SymbolUse.h"

namespace qwd {

// The C++ timeline classes of the library's movies and small clips, bound
// under their symbols' names.
class movieTimelines {
 public:
  movieTimelines() = delete;

  // Binds every class to its symbol name in `library`.
  static void bindAll(platform::Library& library);
  // Every symbol the movies' scripts and hosts read, with their children.
  static std::vector<SymbolUse> symbolUses();
};

}  // namespace qwd
