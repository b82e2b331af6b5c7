#pragma once

#include <cstdint>
#include <optional>
#include <vector>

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

  // The rotations about x and y (degrees) of the objects being drawn, added
  // up from the drawn root.
  struct Turn {
    double x = 0, y = 0;
  };
  // The matrix `o` is drawn with, `parent` being its parent's, `turn` its
  // ancestors' turns and `origin` the drawn root's origin: its own matrix
  // with each axis scaled by the cosine of its turn relative to theirs, then
  // scaled about `origin` for its depth. `turn` becomes the object's own.
  // Nothing for an object at or behind the eye.
  static std::optional<Matrix> drawnMatrix(const DisplayObject& o, const Matrix& parent, Turn& turn, Point origin);

  // Draws `object`'s own content and children through `matrix` (the
  // object's coordinates to `target`'s pixels); the object's own transform,
  // alpha, colour transform and visibility are not applied, `colour` is.
  // Only pixels inside `clip` (when given) change.
  static void draw(const DisplayObject& object, BitmapData& target, const Matrix& matrix = {},
                   const ColorTransform& colour = {}, BlendMode blend = BlendMode::Normal, const Rect* clip = nullptr,
                   bool smoothing = false);

  // One piece of art of a drawing: an object's own art (its fills, lines,
  // placeholder look, bitmap or text; children are pieces of their own) as
  // it is drawn (transform, colours, clip), the target pixels [x0, x1) ×
  // [y0, y1) it can touch, and a digest of all it is drawn from. Pieces
  // compare by object, pixels and digest.
  struct Piece {
    const DisplayObject* object;
    Matrix matrix;
    ColorTransform colour;
    int clipX0, clipY0, clipX1, clipY1;
    int x0, y0, x1, y1;
    uint64_t digest;
    // Pixels the piece paints opaque whatever lies below (none when empty).
    int coverX0 = 0, coverY0 = 0, coverX1 = 0, coverY1 = 0;
    friend bool operator==(const Piece& a, const Piece& b) {
      return a.object == b.object && a.digest == b.digest && a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 &&
             a.y1 == b.y1;
    }
  };
  // The pieces `draw` would paint into a width × height target (opaque or
  // not), in painting order, without painting. Where two drawings list equal
  // pieces at each place of their lists, they paint the same pixels; where
  // places differ, only the pixels of the pieces there can differ.
  // Without `withDigests` the digests leave out the pixels of bitmaps (for
  // pieces painted once).
  static std::vector<Piece> pieces(const DisplayObject& object, int width, int height, bool opaque,
                                   const Matrix& matrix = {}, const ColorTransform& colour = {},
                                   BlendMode blend = BlendMode::Normal, bool smoothing = false,
                                   bool withDigests = true);
  // Paints listed pieces again, only inside `area`: over a cleared area
  // this gives the pixels `draw` (with the same blend and smoothing) gives
  // there. A piece hidden there by a large opaque piece above it is left
  // out. The objects must be as they were listed.
  static void paint(const std::vector<Piece>& pieces, BitmapData& target, const Rect& area,
                    BlendMode blend = BlendMode::Normal, bool smoothing = false);
};

}  // namespace platform
