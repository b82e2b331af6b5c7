#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/SeededRandom.h"
#include "platform/core/Timer.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObjectContainer.h"

namespace qwd {

// A self-drawing smoke plume: puffs born around an origin rise, brighten
// from black, fade in and slowly out, each drawn from one of three smoky
// textures into a transparent bitmap of its own that sits in the holder.
// Construction makes the textures and starts a repeating 50-ms timer on the
// clock; every tick redraws the whole bitmap. `stopRendering` (or the
// destruction) ends the timer; the last frame stays in the bitmap.
class fireSmoke {
 public:
  static constexpr int64_t kTickMs = 50;
  static constexpr int kTextureSize = 100;

  struct Puff {
    double x = 0, y = 0;
    double scale = 0;
    double alpha = 0;
    double alphaStep = 0;
    double brightness = 0;
    size_t texture = 0;
    double rotation = 0;  // radians
    double rotationStep = 0;
  };

  // The particle state apart from any drawing: one `tick` adds and moves
  // the puffs as the rules say, every draw from `random`.
  class Particles {
   public:
    Particles(double originX, double originY, platform::SeededRandom& random)
        : originX_(originX), originY_(originY), random_(random) {}
    // Adds a puff on every fourth tick (counter 0, 4, 8 ...: 24 px from the
    // origin towards k × π/4, k = (counter mod 16) div 4), moves every puff,
    // drops the ones gone above -100 or faded out, and counts the tick.
    void tick();
    const std::vector<Puff>& puffs() const { return puffs_; }
    int counter() const { return counter_; }

   private:
    double originX_, originY_;
    platform::SeededRandom& random_;
    std::vector<Puff> puffs_;
    int counter_ = 0;
  };

  // A bitmap of width × height in `holder`, smoke rising from (x, y); the
  // textures and the puffs draw from `random`, which must outlive this.
  fireSmoke(int width, int height, std::shared_ptr<platform::DisplayObjectContainer> holder, double x, double y,
            platform::SeededRandom& random = platform::SeededRandom::shared());
  ~fireSmoke();
  fireSmoke(const fireSmoke&) = delete;
  fireSmoke& operator=(const fireSmoke&) = delete;

  // Resets and stops the timer; the bitmap keeps its last frame.
  void stopRendering();
  // One smoky texture of width × height tinted `tint` (0xRRGGBB): a noisy
  // disc in the alpha, noise with a diagonal tint in the colours.
  static std::shared_ptr<platform::BitmapData> createSmokyCircle(int width, int height, uint32_t tint,
                                                                 platform::SeededRandom& random);

  const std::shared_ptr<platform::BitmapData>& bitmapData() const { return data_; }
  const std::shared_ptr<platform::Bitmap>& bitmap() const { return bitmap_; }
  const Particles& particles() const { return particles_; }
  bool rendering() const { return timer_.running(); }

 private:
  void render();

  std::shared_ptr<platform::BitmapData> data_;
  std::shared_ptr<platform::Bitmap> bitmap_;
  std::array<std::shared_ptr<platform::BitmapData>, 3> textures_;
  Particles particles_;
  platform::Timer timer_;
};

}  // namespace qwd
