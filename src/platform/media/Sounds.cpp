/*
 * Keeps a current backend and library per thread, each with a fallback made on first use. A scope
 * saves the previous pointer and restores it on destruction, so scopes must end in reverse order
 * on the thread that opened them, and what they point to must outlive them.
 */
#include "platform/media/Sounds.h"

#include "platform/media/SilentSoundBackend.h"

namespace platform {

namespace {
thread_local SoundBackend* currentBackend = nullptr;
thread_local SoundLibrary* currentLibrary = nullptr;
}

SoundBackend& Sounds::current() {
  if (currentBackend) return *currentBackend;
  thread_local SilentSoundBackend silent;
  return silent;
}

Sounds::Scope::Scope(SoundBackend& backend) : previous_(currentBackend) { currentBackend = &backend; }

Sounds::Scope::~Scope() { currentBackend = previous_; }

SoundLibrary& Sounds::library() {
  if (currentLibrary) return *currentLibrary;
  // The directory is worked out once per thread; a later change of the environment has no effect
  // on it.
  thread_local SoundLibrary installed(SoundLibrary::defaultDirectory());
  return installed;
}

Sounds::LibraryScope::LibraryScope(SoundLibrary& library) : previous_(currentLibrary) { currentLibrary = &library; }

Sounds::LibraryScope::~LibraryScope() { currentLibrary = previous_; }

}  // namespace platform
