#include "platform/render/SdlWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/render/Letterbox.h"

namespace {

using platform::Letterbox;
using platform::SdlWindow;
using platform::WindowEvent;

TEST(LetterboxTest, FitsTheStageWholeAndCentresIt) {
  struct Case {
    int windowW, windowH;
    double scale;
    int x, y, w, h;
  };
  const Case cases[] = {
      {640, 960, 1.0, 0, 0, 640, 960},
      {1280, 1920, 2.0, 0, 0, 1280, 1920},
      {800, 600, 0.625, 200, 0, 400, 600},     // bars left and right
      {640, 1200, 1.0, 0, 120, 640, 960},      // bars above and below
      {320, 960, 0.5, 0, 240, 320, 480},
  };
  for (const auto& c : cases) {
    Letterbox box(640, 960, c.windowW, c.windowH);
    EXPECT_DOUBLE_EQ(box.scale(), c.scale) << c.windowW << "x" << c.windowH;
    EXPECT_EQ(box.x(), c.x);
    EXPECT_EQ(box.y(), c.y);
    EXPECT_EQ(box.width(), c.w);
    EXPECT_EQ(box.height(), c.h);
  }
  Letterbox box(640, 960, 800, 600);
  EXPECT_DOUBLE_EQ(box.toStageX(200), 0);
  EXPECT_DOUBLE_EQ(box.toStageX(600), 640);
  EXPECT_DOUBLE_EQ(box.toStageY(300), 480);
  EXPECT_LT(box.toStageX(100), 0);  // on the bar
}

// Sets or removes an environment variable for the object's lifetime.
class EnvOverride {
 public:
  EnvOverride(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value, 1);
    else unsetenv(name);
  }
  ~EnvOverride() {
    if (old_) setenv(name_, old_->c_str(), 1);
    else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(SdlWindowTest, WithoutADisplayItSaysSoInOneLine) {
  EnvOverride display("DISPLAY", nullptr);
  EnvOverride wayland("WAYLAND_DISPLAY", nullptr);
  std::string error;
  EXPECT_EQ(SdlWindow::open("cardrpg", 640, 960, error), nullptr);
  EXPECT_NE(error.find("no display"), std::string::npos);
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

class OpenWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SDL's own renderer: the GL drivers it would load otherwise keep
    // allocations the leak checker cannot name.
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    std::string error;
    window = SdlWindow::open("cardrpg test", 640, 960, error);
    if (!window) GTEST_SKIP() << error;
  }
  // A frame: red top half, blue bottom half, a green 40 x 40 block at (300, 460).
  static std::vector<uint32_t> knownFrame() {
    std::vector<uint32_t> f(640 * 960);
    for (int y = 0; y < 960; ++y)
      for (int x = 0; x < 640; ++x) {
        uint32_t c = y < 480 ? 0xFFFF0000 : 0xFF0000FF;
        if (x >= 300 && x < 340 && y >= 460 && y < 500) c = 0xFF00FF00;
        f[y * 640 + x] = c;
      }
    return f;
  }
  std::unique_ptr<SdlWindow> window;
};

TEST_F(OpenWindowTest, ShowsTheStageScaledWithBars) {
  std::vector<uint32_t> shown;
  window->present(knownFrame(), &shown);
  int w = window->outputWidth();
  auto at = [&](int x, int y) { return shown.at(static_cast<size_t>(y) * w + x) & 0xFFFFFF; };
  Letterbox box = window->letterbox();
  auto stagePoint = [&](double sx, double sy) {
    return at(box.x() + static_cast<int>(sx * box.scale()), box.y() + static_cast<int>(sy * box.scale()));
  };
  EXPECT_EQ(stagePoint(20, 20), 0xFF0000u);
  EXPECT_EQ(stagePoint(620, 940), 0x0000FFu);
  EXPECT_EQ(stagePoint(320, 480), 0x00FF00u);

  // A wide window: the stage shrinks to its height, black bars at the sides.
  SDL_SetWindowSize(SDL_GetWindowFromID(window->windowId()), 800, 600);
  for (int i = 0; i < 50 && window->outputWidth() != 800; ++i) {
    window->poll(10);
  }
  if (window->outputWidth() != 800) GTEST_SKIP() << "the X server did not resize the window";
  window->present(knownFrame(), &shown);
  w = window->outputWidth();
  box = window->letterbox();
  EXPECT_EQ(box.x(), 200);
  EXPECT_EQ(at(100, 300), 0x000000u);
  EXPECT_EQ(at(700, 300), 0x000000u);
  EXPECT_EQ(at(210, 10), 0xFF0000u);
  EXPECT_EQ(at(590, 590), 0x0000FFu);
  EXPECT_EQ(at(400, 300), 0x00FF00u);
}

TEST_F(OpenWindowTest, MouseAndKeysBecomeStageEvents) {
  window->present(knownFrame());
  window->poll(0);  // drop what the window manager sent on opening
  Letterbox box = window->letterbox();
  auto push = [&](Uint32 type, double stageX, double stageY) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = window->windowId();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = box.x() + static_cast<int>(stageX * box.scale());
    e.button.y = box.y() + static_cast<int>(stageY * box.scale());
    SDL_PushEvent(&e);
  };
  push(SDL_MOUSEBUTTONDOWN, 100, 200);
  push(SDL_MOUSEBUTTONUP, 100, 200);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&key);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.windowID = window->windowId();
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&focus);

  std::vector<WindowEvent> events;
  for (int i = 0; i < 20 && events.size() < 4; ++i)
    for (auto& e : window->poll(10))
      if (e.kind != WindowEvent::Move && e.kind != WindowEvent::Activate && e.kind != WindowEvent::Leave)
        events.push_back(e);
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].kind, WindowEvent::Press);
  EXPECT_NEAR(events[0].x, 100, 1 / box.scale());
  EXPECT_NEAR(events[0].y, 200, 1 / box.scale());
  EXPECT_EQ(events[1].kind, WindowEvent::Release);
  EXPECT_EQ(events[2].kind, WindowEvent::Back);
  EXPECT_EQ(events[3].kind, WindowEvent::Deactivate);
}

}  // namespace
