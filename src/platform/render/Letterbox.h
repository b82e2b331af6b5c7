#pragma once

namespace platform {

// Where a stage of fixed size shows inside a window of any size: scaled by
// one factor so that it fits whole, centred, with bars on the two sides that
// are left over.
class Letterbox {
 public:
  Letterbox(int stageWidth, int stageHeight, int windowWidth, int windowHeight);

  double scale() const { return scale_; }
  // The stage's rectangle in window pixels.
  int x() const { return x_; }
  int y() const { return y_; }
  int width() const { return width_; }
  int height() const { return height_; }

  // A window point in stage coordinates (points on the bars map outside the
  // stage's 0..size range).
  double toStageX(double windowX) const { return (windowX - x_) / scale_; }
  double toStageY(double windowY) const { return (windowY - y_) / scale_; }

 private:
  double scale_;
  int x_, y_, width_, height_;
};

}  // namespace platform
