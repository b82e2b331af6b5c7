#pragma once

#include <functional>
#include <optional>
#include <string>
#include <memory>
#include <vector>

#include "platform/core/CallbackScope.h"
#include "platform/core/Value.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/display/Library.h"
#include "platform/display/Shape.h"
#include "utils/convertBmp.h"
#include "utils/gestureMatcher.h"
#include "utils/gestureSprite.h"
#include "view/setup/SymbolUse.h"

namespace qwd {

// The touch input of the game modes, drawn on a layer clip the page hands
// over: the tap area (a large invisible rectangle with a press and a release
// callback) and the 7 × 7 gesture grid, over which a pattern is drawn for the
// player to retrace. A matching stroke runs the press callback 0.5 s after
// its release, once per grid; a failing one breaks up on screen.
//
// Every listener, tween and callback this object starts ends with `close`
// (or its destruction): nothing it started runs after that, so a page that
// closes before a match never sees its callback.
class gameGesture {
 public:
  using Callback = std::function<void()>;

  // Cell geometry on the layer.
  static constexpr double kCellSize = 88;
  static constexpr double kGridLeft = 55;
  static constexpr double kLineWidth = 50;
  static constexpr double kTraceLift = 100;
  static constexpr uint32_t kMatchedColour = 0x00CCFF;

  gameGesture(std::shared_ptr<platform::DisplayObjectContainer> layer, Callback revFunc, Callback outFunc = nullptr,
              const platform::Library& library = platform::Library::instance());
  ~gameGesture();
  gameGesture(const gameGesture&) = delete;
  gameGesture& operator=(const gameGesture&) = delete;

  // Replaces any tap area with a new one, switched on: a press runs the
  // press callback; when a release callback was given, a release on the
  // area and the pointer leaving it run that.
  void addBtn();
  // Switches the tap area OFF (it stops taking presses); nothing without an area.
  void enabledBtn();
  // Switches the tap area ON again; nothing without an area.
  void unenabledBtn();
  // Removes the tap area and its listeners; nothing without an area.
  void deleteBtn();

  // Builds the grid and the guide path for `pattern` (a list of cell
  // indexes 0 to 48; anything else throws platform::Error before anything
  // is added). `option` may carry `mode` "transparent" and a `score` text:
  // then the score picture shows and the guide path fades out.
  void addSpBtn(const platform::Value& pattern, const platform::Value& option = {});
  // Fades the guide path out (0.5 s after 0.5 s).
  void transparentLine();
  // Removes the 49 cells and their listeners; the drawings stay on the layer.
  void deleteSpBtn();

  // Ends every listener, tween and callback of this object (idempotent).
  void close();

  // Stroke handlers of the cells.
  void scStart(platform::PointerEvent& e);
  void scMov(platform::PointerEvent& e);
  void scEnd(platform::PointerEvent& e);

  const std::shared_ptr<gestureSprite>& sprite() const { return sprite_; }
  const std::vector<std::shared_ptr<gestureSprite>>& spriteArray() const { return spriteArray_; }
  const std::shared_ptr<platform::Shape>& base_shape() const { return baseShape_; }
  const std::vector<int>& gestureArray() const { return gestureArray_; }
  bool touchMode() const { return touchMode_; }
  bool attFlag() const { return attFlag_; }
  // Where a cell sits on the layer, and the point the guide path runs through.
  static platform::Point cellPosition(int index);
  static platform::Point anchorOf(int index);

  static std::vector<SymbolUse> symbolUses();

 private:
  void matched();
  void breakUp();
  void showScore(const std::string& score);
  bool transparent() const;

  std::shared_ptr<platform::DisplayObjectContainer> base_;
  Callback revFunc_;
  Callback outFunc_;
  const platform::Library& library_;
  convertBmp convert_;

  std::shared_ptr<gestureSprite> sprite_;
  std::vector<platform::Subscription> spriteListeners_;
  std::vector<std::shared_ptr<gestureSprite>> spriteArray_;
  std::vector<platform::Subscription> cellListeners_;
  std::vector<int> gsArray_;
  platform::Value option_;
  std::shared_ptr<platform::Shape> baseShape_;
  std::shared_ptr<platform::Shape> rshape_;
  std::vector<int> gestureArray_;
  bool touchMode_ = false;
  bool attFlag_ = false;
  std::optional<platform::Point> lastPoint_;
  // Tweens and their callbacks (match, break-up, score fade).
  platform::CallbackScope effects_;
};

}  // namespace qwd
