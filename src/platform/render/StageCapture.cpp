#include "platform/render/StageCapture.h"

#include "platform/media/PngWriter.h"
#include "platform/render/SoftwareRasterizer.h"

namespace platform {

BitmapData StageCapture::capture(const DisplayObject& stage, int width, int height, uint32_t background) {
  BitmapData shot(width, height, false, background);
  SoftwareRasterizer::draw(stage, shot);
  return shot;
}

void StageCapture::toPng(const DisplayObject& stage, const std::string& path, int width, int height,
                         uint32_t background) {
  PngWriter::writeFile(capture(stage, width, height, background), path);
}

}  // namespace platform
