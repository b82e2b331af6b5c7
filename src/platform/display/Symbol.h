#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "platform/display/Geometry.h"

namespace platform {

class BitmapData;
class Library;
struct Symbol;

// A label on a timeline frame (frames count from 1).
struct FrameLabel {
  std::string name;
  int frame = 1;
  friend bool operator==(const FrameLabel&, const FrameLabel&) = default;
};

// Character format of a text field.
struct TextFormat {
  std::string font;  // every named font maps to the bundled CJK font
  double size = 12;
  uint32_t color = 0x000000;
  bool bold = false;
  std::string align = "left";  // "left", "center", "right"
  friend bool operator==(const TextFormat&, const TextFormat&) = default;
};

// How the window draws a symbol that stands in for editor art: a filled
// area of the symbol's bounds, a picture of the library's art stretched
// over it, an optional border and a caption.
struct PlaceholderLook {
  std::optional<uint32_t> color;
  double alpha = 1;
  std::optional<uint32_t> border;
  std::string caption;
  std::string picture;                               // a file of the art folder ("" for none)
  std::shared_ptr<const BitmapData> pictureData;     // linked by the load
};

// The nominal area of a clip on a stretch of frames (where the editor's art
// differs in size from frame to frame).
struct FrameBounds {
  int first = 1;
  int last = 1;
  Rect bounds;
};

// A named child of a symbol: an instance of another symbol (or of an inline
// one the loader made from the child's own kind and size) placed at a
// position, on a stretch of the parent's frames, with editor parameters.
struct ChildDef {
  std::string name;
  std::shared_ptr<const Symbol> symbol;  // resolved by the loader
  std::string symbolName;                // as written ("" for inline children)
  double x = 0, y = 0;
  std::optional<double> width, height;
  double alpha = 1;
  bool visible = true;
  int firstFrame = 1;
  int lastFrame = 0;  // 0: to the last frame
  Record params;
};

// One entry of the symbol library, as loaded from a manifest.
struct Symbol {
  std::string name;
  std::string file;  // the manifest it came from, for messages
  std::string kind;  // "movieclip", "sprite", "button", "text", "shape", "bitmap"
  std::optional<Rect> bounds;
  std::vector<FrameBounds> frameBounds;
  int frames = 1;
  std::vector<FrameLabel> labels;  // ordered by frame
  std::vector<ChildDef> children;  // bottom first
  PlaceholderLook look;
  // Text symbols and text children.
  std::string text;
  bool html = false;
  bool input = false;
  bool selectable = true;
  bool multiline = false;
  bool wordWrap = false;
  TextFormat format;
  const Library* library = nullptr;

  // The nominal area at `frame`: the frame's own bounds when given, else the
  // symbol's bounds, else nothing.
  std::optional<Rect> boundsAt(int frame) const {
    for (const auto& fb : frameBounds)
      if (frame >= fb.first && frame <= fb.last) return fb.bounds;
    return bounds;
  }
};

}  // namespace platform
