/*
 * Finds the children of a page's clip by path and writes, reads or binds them. The text functions
 * share one lookup that throws on a bad path, so a mistake shows where it is made and not as a
 * null pointer later. Listeners and picture callbacks go through the caller's scope, so a page has
 * no listener to remove by hand.
 */
#include "view/up/PageWiring.h"

#include "models/statics/Image.h"
#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/display/TextField.h"

namespace qwd {

namespace {
std::shared_ptr<platform::TextField> field(platform::DisplayObjectContainer& clip, std::string_view path) {
  // The cast gives null for a missing child and for a child of another type alike, so one test
  // covers both.
  auto t = std::dynamic_pointer_cast<platform::TextField>(clip.findChild(path));
  if (!t) throw platform::Error(clip.name() + ": no text field \"" + std::string(path) + "\"");
  return t;
}
}  // namespace

void PageWiring::label(platform::DisplayObjectContainer& clip, std::string_view path, const std::string& text,
                       bool html) {
  auto t = field(clip, path);
  if (html) t->setHtmlText(text);
  else t->setText(text);
  t->setMouseEnabled(false);
}

std::string PageWiring::typed(platform::DisplayObjectContainer& clip, std::string_view path) {
  return field(clip, path)->text();
}

void PageWiring::clear(platform::DisplayObjectContainer& clip, std::string_view path) { field(clip, path)->setText(""); }

void PageWiring::button(platform::CallbackScope& scope, platform::DisplayObjectContainer& clip, std::string_view path,
                        std::function<void()> onPress) {
  auto b = clip.findChild(path);
  if (!b) throw platform::Error(clip.name() + ": no button \"" + std::string(path) + "\"");
  scope.on(*b, platform::PointerEvent::MOUSE_DOWN,
               [onPress = std::move(onPress)](platform::Event&) { onPress(); });
  scope.on(*b, platform::PointerEvent::ROLL_OVER,
               [](platform::Event& e) { mouseOverOut().MouseOver(e); });
  scope.on(*b, platform::PointerEvent::ROLL_OUT, [](platform::Event& e) { mouseOverOut().MouseOut(e); });
}

void PageWiring::backPicture(platform::CallbackScope& scope, const std::shared_ptr<Image>& image,
                             std::shared_ptr<platform::DisplayObjectContainer> into, const std::string& what,
                             std::function<void(std::shared_ptr<platform::Bitmap>)> then) {
  if (!image) {
    // Without an image `then` runs before this call returns, so the caller must have set up
    // whatever `then` uses beforehand.
    then(nullptr);
    return;
  }
  image->getBmpDataPromise()
      .then(scope.guard([into, then](const std::shared_ptr<platform::BitmapData>& data) {
        auto picture = std::make_shared<platform::Bitmap>(data, platform::Bitmap::PixelSnapping::Auto, true);
        into->addChildAt(picture, 0);
        then(picture);
      }))
      .otherwise(scope.guard([what, then](const platform::Error& e) {
        platform::logLine(what + "'s picture is missing: " + platform::printableText(e.message()));
        then(nullptr);
      }));
}

}  // namespace qwd
