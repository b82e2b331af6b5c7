#include "platform/media/SdlLibraries.h"

#include <dlfcn.h>

#include <optional>

namespace platform {

namespace {

// A table of `T` filled from the library `soname`, or the loader's message.
// The library stays open for the process: SDL keeps process-wide state.
template <class T>
struct Loaded {
  std::optional<T> table;
  std::string error;
};

template <class T, class Fill>
Loaded<T> load(const char* soname, Fill fill) {
  Loaded<T> out;
  void* handle = ::dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* e = ::dlerror();
    out.error = std::string("cannot load ") + soname + " (" + (e ? e : "unknown error") + ")";
    return out;
  }
  T table;
  std::string missing;
  fill(table, [&](const char* name) {
    void* f = ::dlsym(handle, name);
    if (!f && missing.empty()) missing = name;
    return f;
  });
  if (!missing.empty()) {
    ::dlclose(handle);
    out.error = std::string(soname) + " has no " + missing;
    return out;
  }
  out.table = table;
  return out;
}

#define CARDRPG_SDL_FIND(f) t.f = reinterpret_cast<decltype(t.f)>(find(#f));

const Loaded<SdlLibraries::Core>& loadedCore() {
  static const Loaded<SdlLibraries::Core> core =
      load<SdlLibraries::Core>("libSDL2-2.0.so.0", [](SdlLibraries::Core& t, auto find) {
        CARDRPG_SDL_CORE_FUNCTIONS(CARDRPG_SDL_FIND)
      });
  return core;
}

template <class T>
const T* tableOf(const Loaded<T>& loaded, std::string* error) {
  if (!loaded.table && error) *error = loaded.error;
  return loaded.table ? &*loaded.table : nullptr;
}

}  // namespace

const SdlLibraries::Core* SdlLibraries::core(std::string* error) { return tableOf(loadedCore(), error); }

const SdlLibraries::Image* SdlLibraries::image(std::string* error) {
  if (!core(error)) return nullptr;
  static const Loaded<Image> image = load<Image>("libSDL2_image-2.0.so.0", [](Image& t, auto find) {
    CARDRPG_SDL_IMAGE_FUNCTIONS(CARDRPG_SDL_FIND)
  });
  return tableOf(image, error);
}

const SdlLibraries::Mixer* SdlLibraries::mixer(std::string* error) {
  if (!core(error)) return nullptr;
  static const Loaded<Mixer> mixer = load<Mixer>("libSDL2_mixer-2.0.so.0", [](Mixer& t, auto find) {
    CARDRPG_SDL_MIXER_FUNCTIONS(CARDRPG_SDL_FIND)
  });
  return tableOf(mixer, error);
}

}  // namespace platform
