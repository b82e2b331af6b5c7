#include "platform/media/Sounds.h"

#include "platform/media/SilentSoundBackend.h"

namespace platform {

namespace {
thread_local SoundBackend* currentBackend = nullptr;
}

SoundBackend& Sounds::current() {
  if (currentBackend) return *currentBackend;
  thread_local SilentSoundBackend silent;
  return silent;
}

Sounds::Scope::Scope(SoundBackend& backend) : previous_(currentBackend) { currentBackend = &backend; }

Sounds::Scope::~Scope() { currentBackend = previous_; }

}  // namespace platform
