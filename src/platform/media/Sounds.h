#pragma once

#include "platform/media/SoundBackend.h"
#include "platform/media/SoundLibrary.h"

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

  // The sound library that sound names resolve in: that of the innermost
  // LibraryScope on this thread, or else the installation's
  // (SoundLibrary::defaultDirectory()).
  static SoundLibrary& library();

  class LibraryScope {
   public:
    explicit LibraryScope(SoundLibrary& library);
    ~LibraryScope();
    LibraryScope(const LibraryScope&) = delete;
    LibraryScope& operator=(const LibraryScope&) = delete;

   private:
    SoundLibrary* previous_;
  };
};

}  // namespace platform
