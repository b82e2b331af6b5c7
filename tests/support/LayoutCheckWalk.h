#pragma once

// The layout check's reading of a display list, shared by its rules: what
// the software rasteriser draws, in drawing order, in stage coordinates.
#include <optional>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Geometry.h"
#include "platform/display/Stage.h"
#include "platform/render/SoftwareRasterizer.h"
#include "support/LayoutCheck.h"

namespace platform {
class Bitmap;
class BitmapData;
class Graphics;
class TextField;
struct Symbol;
}  // namespace platform

namespace testsupport::layout {

constexpr double kSlack = 1;            // what a box may run past the edge or into another by rounding
constexpr double kOpaque = 0.99;        // the alpha from which a fill hides what lies under it
constexpr double kSurfaceShare = 0.25;  // a tap area covering this share of the screen is no button
constexpr double kOverlayShare = 0.1;   // opaque art this big is a dialog or overlay, not a part of the page
constexpr double kFinger = 44;          // the least of a button a finger needs on the screen

inline const platform::Rect kScreen{0, 0, platform::Stage::kWidth, platform::Stage::kHeight};

inline constexpr const char* kPlaceholderFault = "a placeholder page is shown: ";

platform::Rect intersect(const platform::Rect& a, const platform::Rect& b);
bool within(const platform::Rect& outer, const platform::Rect& inner, double slack = 0);
double area(const platform::Rect& r);
// The share of the screen `r` covers on it.
double screenShare(const platform::Rect& r);
std::string boxText(const platform::Rect& r);
std::string quoted(const std::string& text);
bool blank(const std::string& s);
std::string describe(const LayoutCheck::Text& t);
// The bitmap's area (its own coordinates) of its pixels that are not
// wholly transparent; empty when none.
platform::Rect inkArea(const platform::BitmapData& data);

// Whether `a` is `b` or holds it.
bool isAncestor(const platform::DisplayObject& a, const platform::DisplayObject& b);
// The nearest object that holds both (either may be it).
const platform::DisplayObject* commonAncestor(const platform::DisplayObject& a, const platform::DisplayObject& b);

// Whether `a` and `b` belong to different layers of the screen: they meet
// only in a container that spans the page (a page clip, a full-screen
// overlay, the shell's layers), and not both as parts the page's own design
// places there (the manifest's children, all the way down); at least one of
// them was put there by the code (a dialog, a marker layer, a menu bar, the
// item box's tab). Parts of one row, one button or one enemy meet lower down
// and are one design.
bool apartInLayers(const platform::DisplayObject& a, const platform::DisplayObject& b);

// One pass over the display list in drawing order.
class Walk {
 public:
  // An opaque fill: a graphics fill, a placeholder look's, a text field's
  // background, an opaque bitmap. `flat`: of one colour (every fill but a
  // bitmap of more than one colour).
  struct Fill {
    const platform::DisplayObject* object;
    platform::Rect box;
    size_t order;
    bool flat = true;
  };
  // A fill that shows what lies under it: alpha above nothing and below
  // opaque.
  struct Glass {
    const platform::DisplayObject* object;
    platform::Rect box;
    size_t order;
    double alpha;
  };
  struct Button {
    const platform::DisplayObject* object;
    platform::Rect box;
    // What a mask (a scrolling list's view) cut away leaves less than a
    // finger's height or width: a row scrolled partly out of the view.
    bool sliver = false;
    size_t order = 0;
  };
  // A bitmap or a look's picture as drawn (a card's picture, a button's
  // art): the box of its ink that shows and the area of all its ink, on the
  // screen or not.
  // `flat`: all its ink is one colour (a stand-in block, not art).
  struct Picture {
    const platform::DisplayObject* object;
    platform::Rect box;
    size_t order;
    double fullArea;
    bool flat = false;
    // It or a container holding it is being tweened: on its way in or out
    // (an item falling from above the screen, a card flying off), it passes
    // under what it meets and is judged where it comes to rest.
    bool moving = false;
    // Whether more than `least` px² of its ink (pixels at least half
    // opaque) lies in `r` (stage coordinates).
    bool inkIn(const platform::Rect& r, double least) const;

    const platform::BitmapData* data = nullptr;
    platform::Matrix toBitmap;  // stage to bitmap coordinates
  };

  std::vector<LayoutCheck::Text> texts;
  std::vector<Fill> fills;
  std::vector<Glass> glass;
  std::vector<Picture> pictures;
  std::vector<Button> buttons;
  // Objects whose own art over a quarter of the screen or more takes presses
  // (a dialog's cover, a movie's tap layer, a page's backdrop).
  struct Cover {
    const platform::DisplayObject* object;
    platform::Rect box;
    size_t order;
  };
  std::vector<Cover> covers;
  std::vector<std::string> faults;

  void root(const platform::DisplayObject& o);

  // Whether the opaque fills drawn after `order` hide all of `r`; the art
  // of `own` (an object and what it holds) does not count.
  bool hiddenAfter(size_t order, const platform::Rect& r, const platform::DisplayObject* own = nullptr) const;

 private:
  void findMasks(const platform::DisplayObject& o);
  bool isMask(const platform::DisplayObject& o) const;
  void node(const platform::DisplayObject& o, const platform::Matrix& parent, double alpha,
            std::optional<platform::Rect> clip);
  void content(const platform::DisplayObject& o, const platform::Matrix& m, double alpha,
               std::optional<platform::Rect> clip);
  void bitmap(const platform::Bitmap& b, const platform::Matrix& m, double alpha, const std::optional<platform::Rect>& clip);
  // Pixels drawn for `o` through `m` (bitmap to stage): a bitmap's data or
  // a look's picture.
  void picture(const platform::DisplayObject& o, const platform::BitmapData& data, const platform::Matrix& m,
               double alpha, const std::optional<platform::Rect>& clip);
  void fill(const platform::DisplayObject& o, const platform::Rect& box, double alpha);
  void graphics(const platform::DisplayObject& o, const platform::Graphics& g, const platform::Matrix& m, double alpha,
                const std::optional<platform::Rect>& clip);
  void textField(const platform::TextField& t, const platform::Matrix& m, double alpha,
                 const std::optional<platform::Rect>& clip);
  void addText(const platform::DisplayObject& object, const std::string& text, const platform::Rect& box);
  void look(const platform::DisplayObject& o, std::optional<platform::Rect> area, const platform::Matrix& m,
            double alpha, const std::optional<platform::Rect>& clip, bool withFill);
  void captionOfContainer(const platform::DisplayObject& o, const platform::Symbol& s, const platform::Rect& area,
                          const platform::Rect& box);

  std::vector<const platform::DisplayObject*> masks_;
  size_t order_ = 0;
  platform::SoftwareRasterizer::Turn turn_;  // of the object being walked
  platform::Point origin_;                   // of the walked root, about which depth scales
};

// The rules across layers, each fault one message:
//   - an opaque block of one flat colour (less than a dialog) lies over a
//     picture of another layer (markers drawn as black squares over the
//     enemies);
//   - a visible button's centre is under an object of another layer that
//     takes the press there (a dialog's OK under the bottom bar);
//   - a see-through dialog: a panel less than opaque whose own texts stand
//     on it shows the texts or pictures of another layer through it.
std::vector<std::string> layerFaults(const Walk& walk, const platform::DisplayObject& root);
// Numbers without a caption: a text that is only a number (or a count
// such as "1/10") with no word beside it or above it, standing on no
// gauge, badge or picture that says what it counts.
std::vector<std::string> bareNumberFaults(const Walk& walk);

}  // namespace testsupport::layout
