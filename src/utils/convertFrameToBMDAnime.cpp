/*
 * Bakes a timeline clip in two passes: the first measures each frame to size the sheet, the second
 * draws the frames into it. Both passes must break rows by the same test, or frames would land
 * outside the sheet. Playback then copies one stored rectangle per call into the small bitmap on
 * screen, until end releases both pictures.
 */
#include "utils/convertFrameToBMDAnime.h"

#include <algorithm>

#include "platform/core/Error.h"

namespace qwd {

namespace {

// Frame pictures may be fractional; the sheet holds whole pixels.
int whole(double v) { return std::max(1, static_cast<int>(v)); }

}  // namespace

convertFrameToBMDAnime::Baked convertFrameToBMDAnime::convert(platform::MovieClip& clip) {
  TOTAL = static_cast<unsigned>(std::max(1, clip.totalFrames()));
  totalW = totalH = maxW = maxH = 0;
  double rowW = 0, rowH = 0;
  for (unsigned f = 1; f <= TOTAL; ++f) {
    clip.gotoAndStop(static_cast<int>(f));
    const double w = clip.width(), h = clip.height();
    // Widths 500, 500 and 100 give a first row of 1000; adding 100 would make 1100, past 1024, so
    // the third frame opens a new row. A first frame wider than 1024 closes an empty row, which
    // adds no height.
    if (rowW + w > kRowWidth) {
      totalW = std::max(totalW, rowW);
      totalH += rowH;
      rowW = rowH = 0;
    }
    rowW += w;
    maxW = std::max(maxW, w);
    maxH = std::max(maxH, h);
    rowH = std::max(rowH, h);
    // No further frame closes the last row, so its height is added here.
    if (f == TOTAL) totalH += rowH;
  }
  totalW = std::max(totalW, rowW);

  bmd_ = std::make_shared<platform::BitmapData>(whole(totalW), whole(totalH), true, 0);
  rects_.assign(TOTAL, {});
  points_.assign(TOTAL, {});
  double x = 0, y = 0;
  rowH = 0;
  for (unsigned f = 1; f <= TOTAL; ++f) {
    clip.gotoAndStop(static_cast<int>(f));
    const double w = clip.width(), h = clip.height();
    if (x + w > kRowWidth) {
      x = 0;
      y += rowH;
      rowH = 0;
    }
    const platform::Rect b = clip.getBounds(&clip);
    bmd_->draw(clip, platform::Matrix::translation(x - b.x, y - b.y));
    rowH = std::max(rowH, h);
    rects_[f - 1] = {x, y, w, h};
    points_[f - 1] = {(kLayoutWidth - maxW) / 2, (h - maxH) / 2};
    x += w;
  }
  bmd2_ = std::make_shared<platform::BitmapData>(whole(maxW), whole(maxH), true, 0);
  bmp_ = std::make_shared<platform::Bitmap>(bmd2_);
  animeIndex_ = 0;
  endFlag = false;
  return {bmp_, [this](bool centred) { nextFrame(centred); }, [this] { end(); }};
}

void convertFrameToBMDAnime::nextFrame(bool centred) {
  if (!bmd_ || !bmd2_ || animeIndex_ >= rects_.size()) return;
  bmd2_->clear(0);
  bmd2_->copyPixels(*bmd_, rects_[animeIndex_], centred ? points_[animeIndex_] : platform::Point{0, 0});
  // With three frames the third call copies index 2, goes back to index 0 and sets endFlag, which
  // then stays true until the next convert.
  if (++animeIndex_ >= TOTAL) {
    animeIndex_ = 0;
    endFlag = true;
  }
}

void convertFrameToBMDAnime::end() {
  if (bmd_) bmd_->dispose();
  if (bmd2_) bmd2_->dispose();
  bmd_.reset();
  bmd2_.reset();
  // The bitmap may still be on the screen, so it must let go of the disposed picture.
  if (bmp_) bmp_->setBitmapData(nullptr);
}

}  // namespace qwd
