#pragma once

#include <memory>

#include "models/AnimationData.h"
#include "platform/display/Library.h"
#include "platform/display/MovieClip.h"

namespace qwd {

// Turns a checked animation file (passive data in our own format) into a
// movie clip of the display list: each node becomes a symbol of its own kind,
// size, frames, labels and placeholder look, placed on its frame span. The
// symbols are private to the clip: their names never match a symbol of the
// library or a bound timeline class, so a file can never pick code to run.
class animationClip {
 public:
  // A new clip of the file's "main" movie. Children are built through
  // `library` (only for its object kinds), which must outlive the clip.
  static std::shared_ptr<platform::MovieClip> build(const AnimationData& data,
                                                    const platform::Library& library = platform::Library::instance());
};

}  // namespace qwd
