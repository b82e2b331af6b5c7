#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/media/ImageDecoder.h"
#include "platform/render/StageCapture.h"
#include "platform/render/StageWindow.h"
#include "project/Game.h"
#include "project/MainAndroid.h"
#include "support/ShellFixture.h"
#include "support/TempDir.h"
#include "view/up/top_page.h"

namespace {

// The application's entry on the offline default (bundled data) in a real
// desktop window, on the manual clock.
class GameWindowTest : public testsupport::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    // SDL's own renderer: the GL drivers it would load otherwise keep
    // allocations the leak checker cannot name.
    setenv("SDL_RENDER_DRIVER", "software", 1);
    setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    std::string error;
    window = platform::StageWindow::open(*stage, loop, error);
    if (!window) GTEST_SKIP() << error;
  }

  void TearDown() override {
    if (root) root->removeFromParent();
    root.reset();
    window.reset();
    ShellFixture::TearDown();
  }

  // The window's shown pixel (0xRRGGBB) at a stage point, through the letterbox.
  uint32_t shownAt(const std::vector<uint32_t>& shown, double stageX, double stageY) {
    platform::Letterbox box = window->window().letterbox();
    int x = box.x() + static_cast<int>(stageX * box.scale());
    int y = box.y() + static_cast<int>(stageY * box.scale());
    return shown.at(static_cast<size_t>(y) * window->window().outputWidth() + x) & 0xFFFFFF;
  }

  // Pushes a left-button event at a stage point, as the window would get it.
  void pushMouse(Uint32 type, double stageX, double stageY) {
    platform::Letterbox box = window->window().letterbox();
    SDL_Event e{};
    e.type = type;
    e.button.windowID = window->window().windowId();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = box.x() + static_cast<int>(stageX * box.scale());
    e.button.y = box.y() + static_cast<int>(stageY * box.scale());
    SDL_PushEvent(&e);
  }

  std::unique_ptr<platform::StageWindow> window;
  std::shared_ptr<qwd::MainAndroid> root;
};

TEST_F(GameWindowTest, TheWindowShowsTheTitlePageAndItsStartButtonReachesTheNicknamePage) {
  root = std::make_shared<qwd::MainAndroid>();
  stage->addChild(root);
  auto game = root->game();
  ASSERT_TRUE(game);
  driver.advance(200);
  ASSERT_TRUE(pumpUntil([&] { return game->facade() != nullptr; })) << "the bundled data loads";
  ASSERT_TRUE(advanceUntil([&] { return currentPage(*game) == "topPage"; }, 2000));
  driver.advance(600);
  auto* title = dynamic_cast<qwd::top_page*>(game->setup->clc());
  ASSERT_TRUE(title) << "the title page's controller is in charge";

  // The placeholder of the title page fills the stage; the start button
  // stands at (160, 700), 320 x 90.
  std::vector<uint32_t> shown;
  window->render(&shown);
  ASSERT_EQ(shown.size(),
            static_cast<size_t>(window->window().outputWidth()) * window->window().outputHeight());
  struct Point {
    double x, y;
    uint32_t colour;
  };
  constexpr uint32_t kPlaceholder = 0x2B3A67, kButton = 0xAA6622;
  const Point points[] = {
      {30, 200, kPlaceholder},  {610, 30, kPlaceholder}, {30, 930, kPlaceholder}, {610, 930, kPlaceholder},
      {100, 600, kPlaceholder}, {200, 745, kButton},     {440, 760, kButton},
  };
  for (Point p : points) EXPECT_EQ(shownAt(shown, p.x, p.y), p.colour) << p.x << "," << p.y;
  EXPECT_FALSE(title->signingIn());

  // A click beside the button does nothing; one on it starts the sign-in.
  pushMouse(SDL_MOUSEBUTTONDOWN, 320, 400);
  pushMouse(SDL_MOUSEBUTTONUP, 320, 400);
  // The window takes both from SDL's queue (at most 3 s of real time).
  ASSERT_TRUE(loop.runUntil(
      [] { return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP) == 0; }, 3000));
  loop.drain();
  EXPECT_FALSE(title->signingIn()) << "a press beside the start button";
  pushMouse(SDL_MOUSEBUTTONDOWN, 320, 745);
  pushMouse(SDL_MOUSEBUTTONUP, 320, 745);
  EXPECT_TRUE(loop.runUntil([&] { return title->signingIn(); }, 3'000));

  // The sign-in of a new player ends on the nickname page, its input field
  // drawn white at (120, 290), 400 x 50, under the explanation.
  ASSERT_TRUE(loop.runUntil(
      [&] {
        driver.advance(10);
        return currentPage(*game) == "registPage" && game->changeLock();
      },
      20'000))
      << "on " << currentPage(*game);
  window->render(&shown);
  EXPECT_EQ(shownAt(shown, 125, 295), 0xFFFFFFu) << "the input field";
  EXPECT_EQ(shownAt(shown, 30, 930), kPlaceholder);
}

// The item box rests with its tab out of sight: no pixel of it shows in the
// top-left corner of a page until it is opened.
TEST_F(GameWindowTest, TheRetractedItemBoxLeavesThePageCornerClear) {
  root = std::make_shared<qwd::MainAndroid>();
  stage->addChild(root);
  auto game = root->game();
  ASSERT_TRUE(game);
  driver.advance(200);
  ASSERT_TRUE(pumpUntil([&] { return game->facade() != nullptr; }));
  ASSERT_TRUE(advanceUntil([&] { return currentPage(*game) == "topPage"; }, 2000));
  driver.advance(600);

  testsupport::TempDir dir;
  constexpr uint32_t kPage = 0x2B3A67, kBox = 0x5A4632, kBoxBorder = 0xC8A064;
  // How many pixels of the left edge (the item box's tab is 40 x 120, 350 px
  // down: the panel stands 150 px down, its tab 200 px into it) show the item
  // box, in a PNG of the stage and in the window.
  auto boxPixels = [&](const char* file) {
    auto path = dir.path() / file;
    platform::StageCapture::toPng(*stage, path.string());
    std::string bytes = testsupport::readFile(path);
    platform::BitmapData png = platform::ImageDecoder::decode(
        std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), file);
    EXPECT_EQ(png.width(), 640);
    std::vector<uint32_t> shown;
    window->render(&shown);
    int inPng = 0, inWindow = 0;
    for (int y = 0; y < 500; y += 2)
      for (int x = 0; x < 130; x += 2) {
        uint32_t c = png.getPixel(x, y);
        if (c == kBox || c == kBoxBorder) ++inPng;
        uint32_t w = shownAt(shown, x, y);
        if (w == kBox || w == kBoxBorder) ++inWindow;
      }
    return std::pair(inPng, inWindow);
  };
  EXPECT_EQ(boxPixels("rest.png"), std::pair(0, 0)) << "the retracted tab sticks out";
  EXPECT_EQ(platform::StageCapture::capture(*stage).getPixel(20, 60), kPage);

  game->itemBoxOpen();
  driver.advance(600);
  auto [inPng, inWindow] = boxPixels("open.png");
  EXPECT_GT(inPng, 0) << "the opened tab shows";
  EXPECT_GT(inWindow, 0);

  game->itemBoxClose();
  driver.advance(600);
  EXPECT_EQ(boxPixels("closed.png"), std::pair(0, 0)) << "closed again";
}

}  // namespace
