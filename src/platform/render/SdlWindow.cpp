#include "platform/render/SdlWindow.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "platform/media/SdlLibraries.h"

namespace platform {

namespace {

// Only once SDL's table is loaded (open() checks).
const SdlLibraries::Core& sdl() { return *SdlLibraries::core(); }

bool named(const char* variable) {
  const char* v = std::getenv(variable);
  return v && *v;
}

// Releases SDL's video subsystem, and SDL itself when nothing else of it is
// in use (its process-wide helpers go with SDL_Quit).
void quitVideo() {
  sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (sdl().SDL_WasInit(SDL_INIT_EVERYTHING) == 0) sdl().SDL_Quit();
}

}  // namespace

bool SdlWindow::displayNamed() { return named("DISPLAY") || named("WAYLAND_DISPLAY"); }

std::unique_ptr<SdlWindow> SdlWindow::open(std::string_view title, int stageWidth, int stageHeight,
                                           std::string& error) {
  if (!displayNamed()) {
    error = "window: no display (neither DISPLAY nor WAYLAND_DISPLAY is set); run with --headless";
    return nullptr;
  }
  std::string loadError;
  if (!SdlLibraries::core(&loadError)) {
    error = "window: no SDL: " + loadError;
    return nullptr;
  }
  sdl().SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  sdl().SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (sdl().SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("window: cannot open the display (") + sdl().SDL_GetError() + ")";
    sdl().SDL_ClearError();
    if (sdl().SDL_WasInit(SDL_INIT_EVERYTHING) == 0) sdl().SDL_Quit();
    return nullptr;
  }
  int width = stageWidth, height = stageHeight;
  SDL_Rect usable;
  if (sdl().SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && usable.w > 0) {
    double fit = std::min({1.0, usable.w / static_cast<double>(stageWidth), usable.h / static_cast<double>(stageHeight)});
    width = std::max(1, static_cast<int>(stageWidth * fit));
    height = std::max(1, static_cast<int>(stageHeight * fit));
  }
  std::string name(title);
  SDL_Window* window = sdl().SDL_CreateWindow(name.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    error = std::string("window: cannot create a window (") + sdl().SDL_GetError() + ")";
    quitVideo();
    return nullptr;
  }
  SDL_Renderer* renderer = sdl().SDL_CreateRenderer(window, -1, 0);
  if (!renderer) renderer = sdl().SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  sdl().SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_Texture* texture =
      renderer ? sdl().SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, stageWidth, stageHeight)
               : nullptr;
  if (!texture) {
    error = std::string("window: cannot draw into the window (") + sdl().SDL_GetError() + ")";
    if (renderer) sdl().SDL_DestroyRenderer(renderer);
    sdl().SDL_DestroyWindow(window);
    quitVideo();
    return nullptr;
  }
  return std::unique_ptr<SdlWindow>(new SdlWindow(window, renderer, texture, stageWidth, stageHeight));
}

SdlWindow::SdlWindow(SDL_Window* window, SDL_Renderer* renderer, SDL_Texture* texture, int stageWidth,
                     int stageHeight)
    : window_(window), renderer_(renderer), texture_(texture), stageWidth_(stageWidth), stageHeight_(stageHeight) {}

SdlWindow::~SdlWindow() {
  sdl().SDL_DestroyTexture(texture_);
  sdl().SDL_DestroyRenderer(renderer_);
  sdl().SDL_DestroyWindow(window_);
  quitVideo();
}

int SdlWindow::outputWidth() const {
  int w = 0, h = 0;
  sdl().SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int SdlWindow::outputHeight() const {
  int w = 0, h = 0;
  sdl().SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

Letterbox SdlWindow::letterbox() const { return Letterbox(stageWidth_, stageHeight_, outputWidth(), outputHeight()); }

uint32_t SdlWindow::windowId() const { return sdl().SDL_GetWindowID(window_); }

void SdlWindow::present(const std::vector<uint32_t>& argb, std::vector<uint32_t>* readback) {
  if (argb.size() == static_cast<size_t>(stageWidth_) * stageHeight_)
    sdl().SDL_UpdateTexture(texture_, nullptr, argb.data(), stageWidth_ * 4);
  sdl().SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  sdl().SDL_RenderClear(renderer_);
  Letterbox box = letterbox();
  SDL_Rect dest{box.x(), box.y(), box.width(), box.height()};
  sdl().SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
  if (readback) {
    int w = outputWidth(), h = outputHeight();
    readback->assign(static_cast<size_t>(w) * h, 0);
    sdl().SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, readback->data(), w * 4);
  }
  sdl().SDL_RenderPresent(renderer_);
}

std::vector<WindowEvent> SdlWindow::poll(int waitMs) {
  std::vector<WindowEvent> out;
  SDL_Event e;
  if (waitMs > 0 ? sdl().SDL_WaitEventTimeout(&e, waitMs) : sdl().SDL_PollEvent(&e)) {
    translate(e, out);
    while (sdl().SDL_PollEvent(&e)) translate(e, out);
  }
  return out;
}

void SdlWindow::translate(const SDL_Event& e, std::vector<WindowEvent>& out) const {
  // Mouse positions come in window points; the stage is placed in drawable
  // pixels, which differ on high-density screens.
  auto toStage = [this](WindowEvent::Kind kind, int wx, int wy) {
    int ww = 1, wh = 1;
    sdl().SDL_GetWindowSize(window_, &ww, &wh);
    double px = wx * static_cast<double>(outputWidth()) / std::max(1, ww);
    double py = wy * static_cast<double>(outputHeight()) / std::max(1, wh);
    Letterbox box = letterbox();
    return WindowEvent{kind, box.toStageX(px), box.toStageY(py)};
  };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.windowID == windowId() && e.button.button == SDL_BUTTON_LEFT)
        out.push_back(toStage(WindowEvent::Press, e.button.x, e.button.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.windowID == windowId() && e.button.button == SDL_BUTTON_LEFT)
        out.push_back(toStage(WindowEvent::Release, e.button.x, e.button.y));
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.windowID == windowId()) out.push_back(toStage(WindowEvent::Move, e.motion.x, e.motion.y));
      break;
    case SDL_KEYDOWN:
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) out.push_back({WindowEvent::Back});
      if (e.key.keysym.sym == SDLK_BACKSPACE || e.key.keysym.sym == SDLK_DELETE || e.key.keysym.sym == SDLK_KP_BACKSPACE)
        out.push_back({WindowEvent::Erase});
      break;
    case SDL_WINDOWEVENT:
      if (e.window.windowID != windowId()) break;
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) out.push_back({WindowEvent::Activate});
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) out.push_back({WindowEvent::Deactivate});
      if (e.window.event == SDL_WINDOWEVENT_LEAVE) out.push_back({WindowEvent::Leave});
      if (e.window.event == SDL_WINDOWEVENT_CLOSE) out.push_back({WindowEvent::Quit});
      break;
    case SDL_TEXTINPUT:
      if (e.text.windowID == windowId()) out.push_back({WindowEvent::Text, 0, 0, e.text.text});
      break;
    case SDL_QUIT:
      out.push_back({WindowEvent::Quit});
      break;
    default:
      break;
  }
}

}  // namespace platform
