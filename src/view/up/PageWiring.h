#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/CallbackScope.h"
#include "platform/display/Bitmap.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "utils/mouseOverOut.h"

namespace qwd {

class Image;

// The wiring that pages of every folder share: fixed labels that take no
// pointer, typed and emptied text fields, back pictures, and buttons with
// hover frames. `button` is a maker of buttons, not a way of binding of its
// own: it binds through the scope it is given, with `scope.on`, so that a
// button's listeners end with the page's scope or the child scope of the
// panel that shows it.
class PageWiring {
 public:
  // Writes `text` (HTML when `html`) into the text field at `path` below
  // `clip` and lets presses through it. Throws platform::Error naming the
  // path when the clip has no such text field.
  static void label(platform::DisplayObjectContainer& clip, std::string_view path, const std::string& text,
                    bool html = false);
  // The text of the text field at `path` below `clip`, as typed.
  static std::string typed(platform::DisplayObjectContainer& clip, std::string_view path);
  // Empties the text field at `path` below `clip`.
  static void clear(platform::DisplayObjectContainer& clip, std::string_view path);
  // Binds `onPress` to the press of the button at `path` and its roll-over
  // and roll-out to the "over" and "out" frames, all owned by `scope`, so
  // that they end with it.
  static void button(platform::CallbackScope& scope, platform::DisplayObjectContainer& clip, std::string_view path,
                     std::function<void()> onPress);
  // Loads a scene's picture (none when `image` is null) and puts it, smoothed,
  // at the back of `into`; then `then` runs with it, or with null when there
  // is none or it failed to load (logged as `what` "'s picture is missing").
  // Nothing runs once `scope` has ended.
  static void backPicture(platform::CallbackScope& scope, const std::shared_ptr<Image>& image,
                          std::shared_ptr<platform::DisplayObjectContainer> into, const std::string& what,
                          std::function<void(std::shared_ptr<platform::Bitmap>)> then);
};

}  // namespace qwd
