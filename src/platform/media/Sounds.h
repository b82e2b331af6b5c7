#pragma once

#include "platform/media/SoundBackend.h"

namespace platform {

// The sound backend the client plays through: that of the innermost Scope on
// this thread, or else a silent one.
class Sounds {
 public:
  static SoundBackend& current();

  class Scope {
   public:
    explicit Scope(SoundBackend& backend);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    SoundBackend* previous_;
  };
};

}  // namespace platform
