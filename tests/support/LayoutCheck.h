#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Geometry.h"

namespace platform {
class Bitmap;
}

namespace qwd {
class Game;
}

namespace testsupport {

// What a person would see wrong on a screen, read from the display list as
// the software rasteriser draws it (stage coordinates, 640 x 960):
//   - two visible texts (text fields' laid-out text, placeholder captions)
//     lie on each other, unless an opaque fill drawn between them (a dialog's
//     box) hides the lower one there;
//   - small opaque art (less than a dialog) of another layer drawn over
//     part of a text, with no dialog between;
//   - a text drawn over a small picture (the ink of a bitmap less than a
//     dialog) it does not belong to: the two meet in no symbol and not in
//     the text's container, and no dialog lies between (a drawer's tab over
//     a list row's card picture);
//   - a visible text runs past the screen's edge, or a button does and
//     leaves less than a finger's width on it (wholly off screen is not
//     seen and passes; a drawer's tab may stand partly out);
//   - a text does not fit its field (a line past its bottom or sides is cut);
//   - a container symbol shows its placeholder caption: the caption names
//     the symbol itself, or the symbol holds shown children and spans the
//     page, or holds two or more shown children (scenes, footers, navigation
//     groups, page frames);
//   - a placeholder page is shown (a caption "name (category, n)", or the
//     page's controller is a placeholder);
//   - a visible button shows neither a text nor a picture over its part on
//     the screen. Surfaces that follow the pointer's moves (trace grids,
//     drag lists) and tap areas over a quarter of the screen are no buttons;
//     the cells of a trace grid (nine or more equal buttons in one
//     container) take the grid's art for their picture;
//   - an opaque block of one flat colour, less than a dialog, over a
//     picture of another layer (a marker drawn as a black square over an
//     enemy: a hit area is see-through or drawn as a target);
//   - a visible button whose centre lies under an object of another layer
//     that takes the press there (a dialog's OK under the bottom bar, the
//     social button over a page's back button); a cover over a quarter of
//     the screen or more holds the page still on purpose and passes;
//   - a see-through dialog: a panel less than opaque, as big as a dialog,
//     whose own texts stand on it, with the texts or pictures of another
//     layer showing through;
//   - a number without a caption: a text that is only a number ("39",
//     "1/10", "80%") with no word beside it on its line, just above or just
//     below it, and standing on no picture, badge or gauge of its own.
// Objects of different layers meet only in a page clip, a full-screen
// overlay or the shell, at least one of them put there by the code rather
// than placed by the page's design.
// Hidden objects, alpha 0 and what a mask cuts away are not seen (an
// object at alpha 0 still takes presses). A picture that a tween is moving
// (an item falling in from above the screen) is judged where it comes to
// rest, not on its way.
class LayoutCheck {
 public:
  // A text as drawn: its object, what it says and the box of its glyphs.
  struct Text {
    const platform::DisplayObject* object = nullptr;
    std::string text;
    platform::Rect box;
    size_t order = 0;  // drawing order
  };

  // Every fault below `root` (its own coordinates are the stage's), one
  // message each, naming the objects by path and their boxes.
  static std::vector<std::string> faults(const platform::DisplayObject& root);
  // The faults of a running client's stage: those of the display list and a
  // placeholder page controller.
  static std::vector<std::string> faults(const qwd::Game& game, const platform::DisplayObject& stage);

  // The visible texts below `root`, in drawing order.
  static std::vector<Text> texts(const platform::DisplayObject& root);
  // The box on the stage of what `bitmap` draws: its pixels that are not
  // wholly transparent (all of it for an opaque bitmap); empty when none.
  static platform::Rect inkOf(const platform::Bitmap& bitmap);

  // The folder that receives the captures: $CARDRPG_CAPTURES when set (CTest
  // sets it under the build folder), else the build's own captures folder.
  static std::filesystem::path captureDir();
  // Writes a PNG of `stage` to captureDir()/<name>.png (the name made safe
  // for a file name) and returns its path.
  static std::filesystem::path capture(const platform::DisplayObject& stage, const std::string& name);

  // Captures the stage under `name` and checks it; the failure names the
  // page, each fault and the capture.
  static ::testing::AssertionResult holds(const platform::DisplayObject& stage, const std::string& name);
  // `awaitingItsBuild`: the page is known to stand as a placeholder until
  // its own page is built; everything else is checked.
  static ::testing::AssertionResult holds(const qwd::Game& game, const platform::DisplayObject& stage,
                                          const std::string& name, bool awaitingItsBuild = false);
};

}  // namespace testsupport
