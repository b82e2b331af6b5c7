/*
 * Opens the SDL libraries at run time and fills a table of function pointers for each. The tables
 * are function-local statics: the first caller loads, concurrent callers wait, and a failed load
 * is not retried. Loading the image or mixer library starts only after the core table succeeds.
 */
#include "platform/media/SdlLibraries.h"

#include "platform/core/FunctionTable.h"

namespace platform {

namespace {

// SDL_Quit becomes t.SDL_Quit = find("SDL_Quit"), cast to the member's own type, so the lambdas
// must name their parameters t and find.
#define CARDRPG_SDL_FIND(f) t.f = reinterpret_cast<decltype(t.f)>(find(#f));

const FunctionTable<SdlLibraries::Core>& loadedCore() {
  static const FunctionTable<SdlLibraries::Core> core =
      openFunctionTable<SdlLibraries::Core>("libSDL2-2.0.so.0", [](SdlLibraries::Core& t, auto find) {
        CARDRPG_SDL_CORE_FUNCTIONS(CARDRPG_SDL_FIND)
      });
  return core;
}

}  // namespace

const SdlLibraries::Core* SdlLibraries::core(std::string* error) { return loadedCore().get(error); }

const SdlLibraries::Image* SdlLibraries::image(std::string* error) {
  if (!core(error)) return nullptr;
  static const FunctionTable<Image> image = openFunctionTable<Image>("libSDL2_image-2.0.so.0", [](Image& t, auto find) {
    CARDRPG_SDL_IMAGE_FUNCTIONS(CARDRPG_SDL_FIND)
  });
  return image.get(error);
}

const SdlLibraries::Mixer* SdlLibraries::mixer(std::string* error) {
  if (!core(error)) return nullptr;
  static const FunctionTable<Mixer> mixer = openFunctionTable<Mixer>("libSDL2_mixer-2.0.so.0", [](Mixer& t, auto find) {
    CARDRPG_SDL_MIXER_FUNCTIONS(CARDRPG_SDL_FIND)
  });
  return mixer.get(error);
}

}  // namespace platform
