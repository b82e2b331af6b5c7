#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

#include <string>

namespace platform {

// The functions of SDL and of its image and mixer libraries that the window,
// the sound backend and the JPEG decoder call, found when first asked for:
// the client starts (and runs headless) without mapping these libraries and
// the many they pull in. Each table is loaded once for the process and kept
// to its end. The tables hold the functions under their own names:
// `SdlLibraries::core()->SDL_GetError()`.
#define CARDRPG_SDL_CORE_FUNCTIONS(X)                                                                       \
  X(SDL_GetError) X(SDL_ClearError) X(SDL_SetHint) X(SDL_InitSubSystem) X(SDL_QuitSubSystem) X(SDL_WasInit) \
  X(SDL_Quit) X(SDL_GetDisplayUsableBounds) X(SDL_CreateWindow) X(SDL_DestroyWindow) X(SDL_GetWindowID)     \
  X(SDL_GetWindowSize) X(SDL_CreateRenderer) X(SDL_DestroyRenderer) X(SDL_GetRendererOutputSize)            \
  X(SDL_CreateTexture) X(SDL_DestroyTexture) X(SDL_UpdateTexture) X(SDL_SetRenderDrawColor)                 \
  X(SDL_RenderClear) X(SDL_RenderCopy) X(SDL_RenderReadPixels) X(SDL_RenderPresent) X(SDL_WaitEventTimeout) \
  X(SDL_PollEvent) X(SDL_RWFromConstMem) X(SDL_RWclose) X(SDL_FreeSurface) X(SDL_ConvertSurfaceFormat)
#define CARDRPG_SDL_IMAGE_FUNCTIONS(X) X(IMG_LoadJPG_RW)
#define CARDRPG_SDL_MIXER_FUNCTIONS(X)                                                                    \
  X(Mix_Init) X(Mix_Quit) X(Mix_OpenAudio) X(Mix_CloseAudio) X(Mix_AllocateChannels) X(Mix_Volume)        \
  X(Mix_HaltChannel) X(Mix_Playing) X(Mix_LoadWAV) X(Mix_FreeChunk) X(Mix_PlayChannel)

#define CARDRPG_SDL_MEMBER(f) decltype(&::f) f = nullptr;

class SdlLibraries {
 public:
  struct Core {
    CARDRPG_SDL_CORE_FUNCTIONS(CARDRPG_SDL_MEMBER)
  };
  struct Image {
    CARDRPG_SDL_IMAGE_FUNCTIONS(CARDRPG_SDL_MEMBER)
  };
  struct Mixer {
    CARDRPG_SDL_MIXER_FUNCTIONS(CARDRPG_SDL_MEMBER)
  };

  // Each table, or null when its library (or one of its functions) cannot
  // be loaded; `error` then says why. The image and mixer tables come only
  // with the core one (an image or mixer table means core() is not null).
  // Safe from any thread.
  static const Core* core(std::string* error = nullptr);
  static const Image* image(std::string* error = nullptr);
  static const Mixer* mixer(std::string* error = nullptr);
};

#undef CARDRPG_SDL_MEMBER

}  // namespace platform
