#pragma once

namespace qwd {

// The slides of the two menu bars (`Game` implements it). Each acts only
// when its menu exists.
class MenuSlides {
 public:
  virtual ~MenuSlides() = default;
  virtual void outUpMenu() = 0;
  virtual void inUpMenu() = 0;
  virtual void outUnderMenu() = 0;
  virtual void inUnderMenu() = 0;
  // The bottom menu slides out with the "down" sound / stopping the music.
  virtual void outUnderMenuWidthSound() = 0;
  virtual void outUnderMenuWidthStopSound() = 0;
  // The bottom menu slides in and the place's music starts again.
  virtual void inUnderMenuWithSoundReset() = 0;
};

}  // namespace qwd
