#include "platform/render/StageWindow.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "platform/display/Event.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "support/LoopFixture.h"

namespace {

using namespace platform;

// A stage with a red box at (100, 100, 200 x 150), a green one at
// (300, 600, 100 x 100) over a blue backdrop covering the lower half.
class StageWindowTest : public testsupport::LoopFixture {
 protected:
  static std::shared_ptr<Sprite> box(const char* name, double x, double y, double w, double h, uint32_t colour) {
    auto s = std::make_shared<Sprite>();
    s->setName(name);
    s->graphics().beginFill(colour);
    s->graphics().drawRect(0, 0, w, h);
    s->graphics().endFill();
    s->setX(x);
    s->setY(y);
    return s;
  }

  void SetUp() override {
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    stage->addChild(box("backdrop", 0, 480, 640, 480, 0x0000FF));
    stage->addChild(red = box("red", 100, 100, 200, 150, 0xFF0000));
    stage->addChild(green = box("green", 300, 600, 100, 100, 0x00FF00));
    stage->attach(loop);
    std::string error;
    window = StageWindow::open(*stage, loop, error);
    if (!window) GTEST_SKIP() << error;
  }

  // Pushes a left-button event at a stage point, as the window would get it.
  void pushMouse(Uint32 type, double stageX, double stageY) {
    Letterbox box = window->window().letterbox();
    SDL_Event e{};
    e.type = type;
    e.button.windowID = window->window().windowId();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = box.x() + static_cast<int>(stageX * box.scale());
    e.button.y = box.y() + static_cast<int>(stageY * box.scale());
    SDL_PushEvent(&e);
  }

  std::shared_ptr<Stage> stage = std::make_shared<Stage>();
  std::shared_ptr<Sprite> red, green;
  std::unique_ptr<StageWindow> window;
};

TEST_F(StageWindowTest, CapturedFrameShowsTheStage) {
  std::vector<uint32_t> shown;
  window->render(&shown);
  Letterbox box = window->window().letterbox();
  int w = window->window().outputWidth();
  auto at = [&](double sx, double sy) {
    int x = box.x() + static_cast<int>(sx * box.scale());
    int y = box.y() + static_cast<int>(sy * box.scale());
    return shown.at(static_cast<size_t>(y) * w + x) & 0xFFFFFF;
  };
  EXPECT_EQ(at(200, 175), 0xFF0000u);  // red box
  EXPECT_EQ(at(350, 650), 0x00FF00u);  // green box over the backdrop
  EXPECT_EQ(at(50, 800), 0x0000FFu);   // backdrop
  EXPECT_EQ(at(500, 50), 0xFFFFFFu);   // the stage's white background

  // Frame ticks redraw: a change shows in the next frame.
  red->setVisible(false);
  loop.stepFrames(1);
  window->render(&shown);
  EXPECT_EQ(at(200, 175), 0xFFFFFFu);
}

TEST_F(StageWindowTest, ClickThroughTheWindowReachesTheObjectUnderIt) {
  std::vector<platform::Subscription> keep;
  std::vector<std::string> clicked;
  for (auto* s : {red.get(), green.get()})
    keep.push_back(s->addEventListener(PointerEvent::CLICK, [&clicked, s](Event&) { clicked.push_back(s->name()); }));
  window->render();
  pushMouse(SDL_MOUSEBUTTONDOWN, 350, 650);
  pushMouse(SDL_MOUSEBUTTONUP, 352, 652);
  EXPECT_TRUE(loop.runUntil([&] { return !clicked.empty(); }, 3'000));
  EXPECT_EQ(clicked, std::vector<std::string>{"green"});
}

TEST_F(StageWindowTest, EscapeIsTheBackKeyAndFocusIsActivation) {
  std::vector<platform::Subscription> keep;
  std::vector<std::string> seen;
  keep.push_back(stage->addEventListener(KeyboardEvent::KEY_DOWN, [&](Event& e) {
    if (static_cast<KeyboardEvent&>(e).keyCode() == KeyboardEvent::BACK) seen.push_back("back");
  }));
  keep.push_back(stage->addEventListener(Event::DEACTIVATE, [&](Event&) { seen.push_back("deactivate"); }));
  bool quit = false;
  window->onQuit([&] { quit = true; });
  // The X server moves the focus on its own when the windows of earlier tests
  // close: drop what it sent so far, and count a repeated loss of focus once.
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&key);
  SDL_Event focus{};
  focus.type = SDL_WINDOWEVENT;
  focus.window.windowID = window->window().windowId();
  focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
  SDL_PushEvent(&focus);
  SDL_Event close{};
  close.type = SDL_QUIT;
  SDL_PushEvent(&close);
  EXPECT_TRUE(loop.runUntil([&] { return quit; }, 3'000));
  seen.erase(std::unique(seen.begin(), seen.end()), seen.end());
  EXPECT_EQ(seen, (std::vector<std::string>{"back", "deactivate"}));
}

TEST_F(StageWindowTest, TypedTextGoesToTheFocusedInputField) {
  auto field = std::make_shared<TextField>();
  field->setType(TextField::Type::Input);
  stage->addChild(field);
  stage->setFocus(field);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  text.text.windowID = window->window().windowId();
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "ゆうしゃ");
  SDL_PushEvent(&text);
  EXPECT_TRUE(loop.runUntil([&] { return !field->text().empty(); }, 3'000));
  EXPECT_EQ(field->text(), "ゆうしゃ");
  // Backspace and Delete each take back the last character typed.
  for (SDL_Keycode erase : {SDLK_BACKSPACE, SDLK_DELETE}) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = erase;
    SDL_PushEvent(&key);
  }
  EXPECT_TRUE(loop.runUntil([&] { return field->text() == "ゆう"; }, 3'000));
}

}  // namespace
