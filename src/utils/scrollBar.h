#pragma once

#include <memory>

#include "platform/core/CallbackScope.h"
#include "platform/core/Subscription.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Library.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "utils/scrollPhysics.h"
#include "view/setup/SymbolUse.h"

namespace qwd {

// A vertical list that follows the finger, glides on after the release and
// springs back past either end (scrollPhysics, one step per display frame),
// with a proportional thumb in a track beside it. The frame step runs from
// a press until the speed has died away; stage listeners exist only while
// the finger is down. `deleteBar` (or destruction) ends every listener and
// tween this object started.
class scrollBar {
 public:
  // Keeps the three and hides the track.
  scrollBar(std::shared_ptr<platform::DisplayObjectContainer> track,
            std::shared_ptr<platform::DisplayObjectContainer> list, platform::Stage& stage,
            const platform::Library& library = platform::Library::instance());
  ~scrollBar();
  scrollBar(const scrollBar&) = delete;
  scrollBar& operator=(const scrollBar&) = delete;

  // Lays the list out for `itemCount` items in rows of `perRow`, each
  // `rowHeight` high, plus `extraHeight`, in a view `viewHeight` high; shows
  // the thumb when the content is taller than the view and `showBar`. Then
  // the list is at y 0 and takes presses. Throws platform::Error unless the
  // view height, row height and items per row are above 0.
  void setupItem(double viewHeight, size_t itemCount, double rowHeight, int perRow, double extraHeight,
                 bool showBar = true);
  // The thumb at −p clamped to its track; nothing without a thumb.
  void movBar(double p);
  // Tweens the list to y = −offset in 0.3 s.
  void movBarAuto(double offset);
  // Tweens the list to y = −offset after 2 s, in 1 s.
  void point_move(double offset);
  // The list stops taking presses.
  void stopScroll();
  // Removes the thumb and every listener and tween, and forgets the list.
  void deleteBar();

  void start() { physics_.setY(list_ ? list_->y() : 0), running_ = true; }
  void stop();
  bool started() const { return running_; }
  double percPosition() const;
  double contentHeight() const { return contentHeight_; }
  double scrollMaxY() const { return scrollMaxY_; }
  const std::shared_ptr<platform::Sprite>& thumb() const { return scroll_bar; }
  const std::shared_ptr<platform::DisplayObjectContainer>& myScrollElement() const { return list_; }

  static std::vector<SymbolUse> symbolUses();

 private:
  void onDown(double stageY);
  void onFrame();
  void runFrames();

  std::shared_ptr<platform::DisplayObjectContainer> targetMc;
  std::shared_ptr<platform::DisplayObjectContainer> list_;
  platform::Stage& stage_;
  const platform::Library& library_;
  scrollPhysics physics_{1};
  double contentHeight_ = 0;
  double scrollMaxY_ = 0;
  bool running_ = false;
  std::shared_ptr<platform::Sprite> scroll_bar;
  platform::Subscription press_;
  platform::Subscription frames_;
  platform::Subscription stageMove_;
  platform::Subscription stageUp_;
  platform::CallbackScope tweens_;
};

}  // namespace qwd
