/*
 * Renders a stage into an off-screen bitmap by listing its pieces of art and painting them over
 * the background colour. The sharing capture takes the same path but hides marked objects in the
 * live tree meanwhile, so it needs a non-const stage.
 */
#include "platform/render/StageCapture.h"

#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/media/PngWriter.h"
#include "platform/render/SoftwareRasterizer.h"

namespace platform {

BitmapData StageCapture::capture(const DisplayObject& stage, int width, int height, uint32_t background) {
  BitmapData shot(width, height, false, background);
  // Through the pieces, so that art hidden under opaque art is not painted.
  const auto pieces = SoftwareRasterizer::pieces(stage, width, height, true, {}, {}, BlendMode::Normal, false, false);
  SoftwareRasterizer::paint(pieces, shot, shot.rect());
  return shot;
}

namespace {
// Passing over invisible objects keeps `hidden` to those that were showing, so making them visible
// later restores the earlier state. A marked object takes its subtree with it.
void hidePrivate(DisplayObject& o, std::vector<DisplayObject*>& hidden) {
  if (!o.visible()) return;
  if (o.prop(StageCapture::PRIVATE_PROP).truthy()) {
    o.setVisible(false);
    hidden.push_back(&o);
    return;
  }
  if (auto* c = dynamic_cast<DisplayObjectContainer*>(&o))
    for (const auto& child : c->children())
      if (child) hidePrivate(*child, hidden);
}
}  // namespace

BitmapData StageCapture::captureForSharing(DisplayObject& stage, int width, int height, uint32_t background) {
  std::vector<DisplayObject*> hidden;
  hidePrivate(stage, hidden);
  // The destructor runs after the picture is made, and also when `capture` throws.
  struct Restore {
    std::vector<DisplayObject*>& objects;
    ~Restore() {
      for (auto* o : objects) o->setVisible(true);
    }
  } restore{hidden};
  return capture(stage, width, height, background);
}

void StageCapture::toPng(const DisplayObject& stage, const std::string& path, int width, int height,
                         uint32_t background) {
  PngWriter::writeFile(capture(stage, width, height, background), path);
}

}  // namespace platform
