#pragma once

#include "platform/display/BitmapData.h"
#include "platform/display/BlendMode.h"
#include "platform/display/ColorTransform.h"
#include "platform/display/Geometry.h"

namespace platform {

class DisplayObject;

// Draws a display object tree into bitmap data, in software: the fills and
// lines of shapes and sprites, the placeholder look of library symbols (a
// box in the symbol's colour with its border and caption), bitmaps, text
// fields (FreeType, the bundled CJK font) and button states, in tree order.
// Children honour their visibility, transform, alpha and colour transform;
// masks clip to their bounds; z, rotationX and rotationY give a simple
// perspective: each axis shrinks by the cosine of its turn added to the
// turns of its ancestors (a child turned back by its parent's tilt stands
// upright), and z scales
// about the drawn root's origin by f / (f + z), f = (640 / 2) / tan(0.5°).
// Filters are not drawn.
class SoftwareRasterizer {
 public:
  // Focal length of the 1° field of view on the 640-wide stage.
  static double focalLength();

  // Draws `object`'s own content and children through `matrix` (the
  // object's coordinates to `target`'s pixels); the object's own transform,
  // alpha, colour transform and visibility are not applied, `colour` is.
  // Only pixels inside `clip` (when given) change.
  static void draw(const DisplayObject& object, BitmapData& target, const Matrix& matrix = {},
                   const ColorTransform& colour = {}, BlendMode blend = BlendMode::Normal, const Rect* clip = nullptr,
                   bool smoothing = false);
};

}  // namespace platform
