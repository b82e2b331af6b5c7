#pragma once

#include <array>
#include <cstdint>

namespace platform {

// Layered 2-D gradient noise, the source of BitmapData::perlinNoise. Each
// octave doubles the frequency and halves the weight of the one before.
// The same seed always gives the same noise. With stitching, the lattice of
// every octave wraps at the picture's size so that the noise tiles.
class PerlinNoise {
 public:
  struct Options {
    double baseX = 64;   // size of the coarsest features, pixels
    double baseY = 64;
    unsigned octaves = 1;
    int seed = 0;
    bool stitch = false;
    bool fractal = true;  // false: turbulence
    int width = 0;        // the picture's size, for stitching
    int height = 0;
  };

  explicit PerlinNoise(const Options& o);

  // The noise of one of four independent layers (0..3) at a pixel, as a
  // channel value 0..255 (not rounded).
  double value(double x, double y, int layer) const;

 private:
  // Signed noise of one octave, about -1..1.
  double octave(double x, double y, int periodX, int periodY, int layer) const;

  Options o_;
  double freqX_[16];
  double freqY_[16];
  int periodX_[16];
  int periodY_[16];
  unsigned octaves_;
  std::array<std::array<uint8_t, 256>, 4> perm_;
};

}  // namespace platform
