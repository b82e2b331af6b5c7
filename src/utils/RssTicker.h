#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/core/Subscription.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Library.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "utils/RssFeed.h"
#include "view/setup/SymbolUse.h"

namespace qwd {

// Scrolls feed titles from right to left through a window at the left of
// its target clip, one after another in a cycle: each title waits
// `kWaitFrames` frames just right of the window, then moves `speed` px a
// frame until it has left the window on the left, and the next one comes.
// Titles are shown as plain text (never as HTML). It runs on the target's
// frame ticks, so the target must be on the stage; it must not outlive the
// target, and destroying it takes its line off the target.
class RssTicker {
 public:
  static constexpr int kItemsPerFeed = 5;
  static constexpr int kWaitFrames = 50;
  static constexpr const char* kFont = "MS Pゴシック";
  static constexpr double kFontSize = 30;
  static constexpr double kBalloonRise = 30;

  // Without `index`: the first five items of each feed in turn, each marked
  // with its feed's title; with one: that feed's title alone. Puts up the
  // first item (which waits until `textAutoMove`). An empty list of items
  // shows nothing.
  RssTicker(platform::DisplayObjectContainer& target, double width, double height, uint32_t color,
            const std::vector<RssFeed>& feeds, std::optional<size_t> index = std::nullopt,
            const platform::Library& library = platform::Library::instance());
  ~RssTicker();
  RssTicker(const RssTicker&) = delete;
  RssTicker& operator=(const RssTicker&) = delete;

  // Switches the scrolling on.
  void textAutoMove() { textMove = true; }
  // Opens the current item's link in the browser when it is an http or
  // https address; anything else is refused (and logged by the opener).
  void textMouseClick();
  void nextRSS();
  void lastRSS();
  // Hover: the feed's title in a balloon above the ticker; leaving puts the
  // line at the window's left edge and takes the balloon away.
  void textMouseOver();
  void textMouseOut();

  const std::vector<RssItem>& topics() const { return allTopic; }
  size_t current() const { return rssNum; }
  int waited() const { return scount; }
  const std::shared_ptr<platform::Sprite>& line() const { return scrollMc; }
  const std::shared_ptr<platform::TextField>& field() const { return news_field; }

  static std::vector<SymbolUse> symbolUses();

 private:
  void putUp();
  void takeDown();
  void onFrame();

  platform::DisplayObjectContainer& targetMc;
  const platform::Library& library_;
  double stageWidth;
  double stageHeight;
  double speed = 5;
  double stageX = 0;
  uint32_t setColor;
  std::vector<RssItem> allTopic;
  size_t topicMax = 0;
  size_t rssNum = 0;
  int scount = 0;
  bool textMove = false;
  std::shared_ptr<platform::Sprite> scrollMc;
  std::shared_ptr<platform::Shape> maskMc;
  std::shared_ptr<platform::TextField> news_field;
  std::shared_ptr<platform::DisplayObject> balloon_;
  platform::Subscription frame_;
};

}  // namespace qwd
