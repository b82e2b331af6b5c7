#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Letterbox.h"
#include "platform/render/WindowEvent.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace platform {

// A desktop window (SDL2) that shows frames of a fixed-size stage scaled to
// fit, with black bars, and turns mouse, keyboard, text and focus events into
// WindowEvents in stage coordinates. One thread: every call comes from the
// thread that opened it.
class SdlWindow {
 public:
  // Whether a display is named (DISPLAY or WAYLAND_DISPLAY).
  static bool displayNamed();

  // Opens a window for a stage of `stageWidth` x `stageHeight` pixels. The
  // window takes the stage's size, shrunk to fit the screen. Null when no
  // display can be opened; `error` then holds one line saying why.
  static std::unique_ptr<SdlWindow> open(std::string_view title, int stageWidth, int stageHeight, std::string& error);

  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Shows one frame: `argb` holds stageWidth x stageHeight pixels, each
  // 0xAARRGGBB, row by row. With `readback`, the window's pixels as shown
  // (bars included) are copied there, row by row.
  void present(const std::vector<uint32_t>& argb, std::vector<uint32_t>* readback = nullptr);

  // Events waiting now, after waiting up to `waitMs` for the first one.
  std::vector<WindowEvent> poll(int waitMs);

  // The window's drawable size and the stage's place in it.
  int outputWidth() const;
  int outputHeight() const;
  Letterbox letterbox() const;
  uint32_t windowId() const;

 private:
  SdlWindow(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture, int stageWidth, int stageHeight);
  void translate(const SDL_Event& e, std::vector<WindowEvent>& out) const;

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  SDL_Texture* texture_;
  int stageWidth_;
  int stageHeight_;
};

}  // namespace platform
