#pragma once

#include <cstddef>
#include <cstdint>

namespace qwd {

// The timing of the area intro: a list of slides (an opaque black one, then
// the area's intro pictures) cross-faded one into the next. Every frame the
// weight of the incoming slide grows by WEIGHT_STEP up to WEIGHT_FULL, so a
// fade takes 51 frames; every PICTURE_MS a tick starts the next fade, and the
// tick after the fade to the last picture ends the intro. An area with n
// pictures therefore shows its intro for n × 5 s.
class areaIntro {
 public:
  static constexpr int WEIGHT_STEP = 5;
  static constexpr int WEIGHT_FULL = 255;
  static constexpr int64_t PICTURE_MS = 5000;

  // What a tick of the 5000-ms timer does.
  struct Tick {
    bool ended = false;        // the intro is over: stop the frame handler and the timer
    bool clearOldMap = false;  // the first advance: the old map goes under the cover
  };

  // An intro over `pictures` intro pictures (the black slide comes first).
  explicit areaIntro(size_t pictures) : slides_(pictures + 1) {}

  // Frames of one fade from weight 0 to full.
  static constexpr int framesPerFade() { return (WEIGHT_FULL + WEIGHT_STEP - 1) / WEIGHT_STEP; }

  // One frame: the weight grows, up to full; returns the new weight.
  int frame();
  // One tick of the timer: the weight goes back to 0 and the next fade
  // begins, or the intro ends.
  Tick tick();

  // The indexes, in the slide list, of the slide faded from and to.
  size_t from() const { return index_; }
  size_t to() const { return index_ + 1; }
  int weight() const { return weight_; }
  bool ended() const { return ended_; }
  size_t slides() const { return slides_; }

 private:
  size_t slides_;
  size_t index_ = 0;
  int weight_ = 0;
  bool ended_ = false;
};

}  // namespace qwd
