#include "utils/fireSmoke.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/display/Sprite.h"
#include "support/LoopFixture.h"

namespace qwd {
namespace {

class FireSmokeTest : public testsupport::LoopFixture {};

TEST_F(FireSmokeTest, PuffsAreBornEveryFourTicksTurningAroundTheOrigin) {
  platform::SeededRandom random(11);
  fireSmoke::Particles smoke(600, 380, random);
  struct Birth {
    int tick;
    double angle;  // the birth direction k × π/4
  };
  // k = (counter mod 16) div 4: 0, 1, 2, 3, then 0 again.
  const Birth births[] = {{0, 0}, {4, M_PI / 4}, {8, M_PI / 2}, {12, 3 * M_PI / 4}, {16, 0}};
  size_t seen = 0;
  for (int t = 0; t <= 16; ++t) {
    const size_t before = smoke.puffs().size();
    smoke.tick();
    const bool born = t % 4 == 0;
    ASSERT_EQ(smoke.puffs().size(), before + (born ? 1 : 0)) << "tick " << t;
    if (!born) continue;
    const fireSmoke::Puff& p = smoke.puffs().back();
    const double angle = births[seen++].angle;
    // After its first tick: x at most 0.2 % further and 2 px higher.
    const double bx = 600 + 24 * std::cos(angle), by = 380 + 24 * std::sin(angle);
    EXPECT_GE(p.x, bx) << t;
    EXPECT_LE(p.x, (bx + 20) * 1.002 + 1e-9) << t;
    EXPECT_GE(p.y, by - 2) << t;
    EXPECT_LE(p.y, by + 20 - 2) << t;
    EXPECT_NEAR(p.alpha, 0.06, 1e-12);
    EXPECT_NEAR(p.brightness, 0.03, 1e-12);
    EXPECT_GE(p.scale, 0.405);
    EXPECT_LE(p.scale, 0.805);
    EXPECT_LT(p.texture, 3u);
    EXPECT_LE(std::abs(p.rotationStep), 0.01);
  }
  EXPECT_EQ(seen, 5u);
  EXPECT_EQ(smoke.counter(), 17);
}

TEST_F(FireSmokeTest, APuffFadesInThenOutSlowlyAndIsDropped) {
  platform::SeededRandom random(5);
  fireSmoke::Particles smoke(300, 2000, random);  // far below the top: only the fade ends it
  smoke.tick();
  double peak = 0;
  int ticks = 1;
  for (; ticks < 1000 && !smoke.puffs().empty(); ++ticks) {
    const fireSmoke::Puff first = smoke.puffs().front();
    peak = std::max(peak, first.alpha);
    EXPECT_LE(first.brightness, 1.0);
    smoke.tick();
  }
  // Over 1.3 within 22 ticks, then 0.007 a tick down to 0.
  EXPECT_GT(peak, 1.3);
  EXPECT_LT(peak, 1.3 + 0.06 + 1e-9);
  EXPECT_GT(ticks, 22 + 180);
}

TEST_F(FireSmokeTest, TheTimerDrawsEvery50MsAndStopRenderingKeepsTheLastFrame) {
  auto holder = std::make_shared<platform::Sprite>();
  platform::SeededRandom random(2);
  fireSmoke smoke(640, 480, holder, 320, 400, random);
  ASSERT_EQ(holder->numChildren(), 1);
  EXPECT_EQ(smoke.bitmapData()->width(), 640);
  EXPECT_EQ(smoke.particles().counter(), 0);
  loop.advance(49);
  EXPECT_EQ(smoke.particles().counter(), 0);
  loop.advance(1);
  EXPECT_EQ(smoke.particles().counter(), 1);
  loop.advance(50 * 30);
  EXPECT_EQ(smoke.particles().counter(), 31);
  // The first puffs show: some pixel near the origin is no longer clear.
  const auto& px = smoke.bitmapData()->pixels();
  size_t drawn = 0;
  for (uint32_t p : px) drawn += (p >> 24) != 0;
  EXPECT_GT(drawn, 0u);

  smoke.stopRendering();
  EXPECT_FALSE(smoke.rendering());
  const auto frame = smoke.bitmapData()->pixels();
  const auto puffs = smoke.particles().puffs();
  loop.advance(1000);
  EXPECT_EQ(smoke.particles().counter(), 31);
  EXPECT_EQ(smoke.bitmapData()->pixels(), frame);
  ASSERT_EQ(smoke.particles().puffs().size(), puffs.size());
  for (size_t i = 0; i < puffs.size(); ++i) EXPECT_EQ(smoke.particles().puffs()[i].y, puffs[i].y);
}

TEST_F(FireSmokeTest, TexturesAreSmokyDiscsOfTheirTint) {
  platform::SeededRandom random(9);
  const auto white = fireSmoke::createSmokyCircle(100, 100, 0xFFFFFF, random);
  const auto black = fireSmoke::createSmokyCircle(100, 100, 0x000000, random);
  ASSERT_EQ(white->width(), 100);
  // Transparent at the corner (the rim of the disc is black in the shape).
  EXPECT_EQ(white->getPixel32(0, 99) >> 24, 0u);
  // The white tint lightens the top-left against the black one.
  auto red = [](uint32_t p) { return (p >> 16) & 0xFF; };
  double w = 0, b = 0;
  for (int y = 20; y < 40; ++y)
    for (int x = 20; x < 40; ++x) {
      w += red(white->getPixel32(x, y));
      b += red(black->getPixel32(x, y));
    }
  EXPECT_GT(w, b);
}

}  // namespace
}  // namespace qwd
