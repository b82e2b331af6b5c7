/*
 * Runs a smoke plume from a timer: each tick moves the particle state one step, then clears the
 * bitmap and draws every living puff anew. The particle rules touch no bitmap; they hand over
 * numbers that render turns into a matrix and a colour transform. Textures and puffs draw from one
 * generator, so adding or reordering a draw changes everything that follows.
 */
#include "utils/fireSmoke.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/display/Gradient.h"

namespace qwd {

namespace {

constexpr int kBirthEvery = 4;       // ticks between two puffs
constexpr double kBirthRadius = 24;  // px from the origin
constexpr double kBirthScatter = 20;
constexpr double kRise = 2;  // px a tick
constexpr double kGrow = 0.005;
constexpr double kFadeIn = 0.06;
constexpr double kFadeOut = -0.007;
// Alpha gains 0.06 a tick and first passes 1.3 on tick 22, at 1.32; losing 0.007 a tick from
// there, it needs 189 more to reach 0, unless the puff leaves the top before.
constexpr double kFadeTurn = 1.3;
constexpr double kBrighten = 0.03;
constexpr double kDrift = 0.002;
constexpr double kTopLimit = -100;
constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000;

int seedFrom(platform::SeededRandom& random) { return static_cast<int>(std::floor(random.next() * 65536)); }

}  // namespace

void fireSmoke::Particles::tick() {
  if (counter_ % kBirthEvery == 0) {
    // Counters 0, 4, 8 and 12 give k = 0, 1, 2, 3, that is 0, 45, 90 and 135 degrees; 16 starts
    // again at 0.
    const int k = (counter_ % 16) / 4;
    const double angle = k * std::numbers::pi / 4;
    Puff p;
    p.x = originX_ + kBirthRadius * std::cos(angle) + random_.next() * kBirthScatter;
    p.y = originY_ + kBirthRadius * std::sin(angle) + random_.next() * kBirthScatter;
    p.scale = 0.4 + random_.next() * 0.4;
    p.alphaStep = kFadeIn;
    // The upper bound keeps the index within the three textures even if a draw came out as 1.
    p.texture = std::min<size_t>(2, static_cast<size_t>(std::floor(random_.next() * 3)));
    p.rotationStep = random_.next() * 0.02 - 0.01;
    puffs_.push_back(p);
  }
  // A new puff still has alpha 0 here; it must be stepped before the removal below, or it would
  // vanish in the tick of its birth.
  for (Puff& p : puffs_) {
    // The drift grows with x: at x = 200 it is at most 0.4 px a tick, at x = 0 there is none.
    p.x *= 1 + random_.next() * kDrift;
    p.y -= kRise;
    p.scale += kGrow;
    p.alpha += p.alphaStep;
    p.brightness += kBrighten;
    p.rotation += p.rotationStep;
    // Nothing sets the step back to fading in, so the turn happens once in a puff's life.
    if (p.alpha > kFadeTurn) p.alphaStep = kFadeOut;
    p.alpha = std::max(0.0, p.alpha);
    p.brightness = std::min(1.0, p.brightness);
  }
  std::erase_if(puffs_, [](const Puff& p) { return !(p.y > kTopLimit && p.alpha > 0); });
  ++counter_;
}

fireSmoke::fireSmoke(int width, int height, std::shared_ptr<platform::DisplayObjectContainer> holder, double x,
                     double y, platform::SeededRandom& random)
    : data_(std::make_shared<platform::BitmapData>(width, height, true, 0)),
      bitmap_(std::make_shared<platform::Bitmap>(data_)),
      particles_(x, y, random),
      timer_(kTickMs) {
  // A braced list is evaluated from left to right, which fixes the order of the random draws.
  // Index 2, the black tint, is as likely for a puff as either white one.
  textures_ = {createSmokyCircle(kTextureSize, kTextureSize, kWhite, random),
               createSmokyCircle(kTextureSize, kTextureSize, kWhite, random),
               createSmokyCircle(kTextureSize, kTextureSize, kBlack, random)};
  bitmap_->setMouseEnabled(false);
  if (holder) holder->addChild(bitmap_);
  // The callback uses the textures and the bitmap, so the timer starts only after both are ready.
  timer_.onTick([this](int) { render(); });
  timer_.start();
}

// The tick callback holds a bare pointer to this object and must not fire after it is gone.
fireSmoke::~fireSmoke() { timer_.stop(); }

void fireSmoke::stopRendering() {
  timer_.reset();
  timer_.stop();
}

std::shared_ptr<platform::BitmapData> fireSmoke::createSmokyCircle(int width, int height, uint32_t tint,
                                                                   platform::SeededRandom& random) {
  using platform::Gradient;
  const platform::Rect area{0, 0, static_cast<double>(width), static_cast<double>(height)};
  // The shape: cloudy noise in blue, darkened towards the rim.
  platform::BitmapData shape(width, height, true, 0);
  shape.perlinNoise(width, width, 4, seedFrom(random), true, true, static_cast<unsigned>(platform::Channel::Blue));
  Gradient rim;
  rim.type = Gradient::Type::Radial;
  rim.stops = {{0xD0D0D0, 1, 0}, {0xA0A0A0, 1, 127}, {0x000000, 1, 255}};
  rim.matrix = Gradient::box(width, height);
  // Multiplying by a gradient that ends in black brings the blue noise to 0 at the rim; copied
  // into the alpha below, it gives the square texture a round, soft edge.
  shape.fillGradient(rim, area, platform::BlendMode::Multiply);

  auto texture = std::make_shared<platform::BitmapData>(width, height, true, 0);
  texture->perlinNoise(width, height, 4, seedFrom(random), true, false, 7, true);
  Gradient shade;
  shade.type = Gradient::Type::Linear;
  shade.stops = {{tint, 1, 0}, {0x000000, 1, 192}, {0x000000, 1, 255}};
  shade.matrix = Gradient::box(width, height, 45);
  // Adding black changes nothing, so the noise stays as it was from stop 192 on, and with a black
  // tint throughout.
  texture->fillGradient(shade, area, platform::BlendMode::Add);
  texture->copyChannel(shape, area, {0, 0}, platform::Channel::Blue, platform::Channel::Alpha);
  return texture;
}

void fireSmoke::render() {
  particles_.tick();
  data_->lock();
  data_->clear(0);
  const double half = kTextureSize / 2.0;
  for (const Puff& p : particles_.puffs()) {
    // The order matters: the 100 px texture is first moved by -50 so that its centre lies on the
    // origin, then scaled and turned about that centre, and only then carried to the puff's place.
    // Rotation is kept in radians and converted to degrees here.
    const platform::Matrix m = platform::Matrix::translation(-half, -half)
                                   .concat(platform::Matrix::scaling(p.scale, p.scale))
                                   .concat(platform::Matrix::rotation(p.rotation * 180 / std::numbers::pi))
                                   .concat(platform::Matrix::translation(p.x, p.y));
    platform::ColorTransform colour;
    colour.redMultiplier = colour.greenMultiplier = colour.blueMultiplier = p.brightness;
    colour.alphaMultiplier = p.alpha;
    data_->draw(*textures_[p.texture], m, colour, platform::BlendMode::Normal, nullptr, true);
  }
  data_->unlock();
  bitmap_->setBitmapData(data_);
}

}  // namespace qwd
