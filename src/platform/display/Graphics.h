#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/display/Geometry.h"

namespace platform {

class DisplayObject;

// Vector drawing of a shape or sprite: filled rectangles and straight lines,
// kept as a list of operations in drawing order for the renderers.
class Graphics {
 public:
  struct FillRect {
    Rect rect;
    uint32_t color;
    double alpha;
  };
  struct Line {
    Point from, to;
    double thickness;
    uint32_t color;
    double alpha;
  };
  struct Op {
    enum class Kind { Fill, Line } kind;
    FillRect fill;
    Line line;
  };

  // `owner` (the shape or sprite the graphics belong to) is told of every change.
  explicit Graphics(DisplayObject* owner = nullptr) : owner_(owner) {}
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  // Line style for later lines; thickness NaN or no call: no lines.
  void lineStyle(double thickness, uint32_t color = 0, double alpha = 1);
  void noLineStyle() { stroke_.reset(); }
  void moveTo(double x, double y) { pen_ = {x, y}; }
  // A line from the pen to (x, y) with the current line style; moves the pen.
  void lineTo(double x, double y);
  // Fill for later rectangles, until endFill.
  void beginFill(uint32_t color, double alpha = 1);
  void endFill() { fill_.reset(); }
  // A rectangle filled with the current fill and outlined with the current line style.
  void drawRect(double x, double y, double width, double height);
  // Removes every operation and resets the styles and the pen.
  void clear();

  const std::vector<Op>& ops() const { return ops_; }
  bool empty() const { return ops_.empty(); }
  // The area covered by fills and lines (lines with half their thickness).
  Rect bounds() const { return bounds_; }
  // Whether `p` lies in a filled rectangle (alpha 0 fills included).
  bool hitFill(Point p) const;

 private:
  struct Stroke {
    double thickness;
    uint32_t color;
    double alpha;
  };
  void addLine(Point a, Point b);
  void changed();

  DisplayObject* owner_;

  std::vector<Op> ops_;
  std::optional<Stroke> stroke_;
  struct Fill {
    uint32_t color;
    double alpha;
  };
  std::optional<Fill> fill_;
  Point pen_;
  Rect bounds_;
};

}  // namespace platform
