#pragma once

#include <memory>
#include <string>

#include "platform/core/CallbackScope.h"
#include "platform/core/Subscription.h"
#include "platform/core/Value.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/EventDispatcher.h"
#include "platform/display/Library.h"
#include "platform/display/MovieClip.h"
#include "utils/slidePaging.h"
#include "utils/soundUtil.h"
#include "view/setup/SymbolUse.h"

namespace qwd {

// A horizontal carousel of equal-width pages with next and previous buttons
// and one page per swipe. Every page change dispatches SlideEvent
// "slide_move" {num: the page} before the strip starts to move. It opens at
// the page the screen memory remembers, clamped to the pages there are.
// `deleteBar` (or destruction) ends every listener and tween it started.
class slideBar : public platform::EventDispatcher {
 public:
  static constexpr const char* SLIDE_MOVE = "slide_move";

  // Keeps the layer, the strip and the page width; the strip goes to x 42.65.
  slideBar(std::shared_ptr<platform::DisplayObjectContainer> buttonLayer,
           std::shared_ptr<platform::DisplayObjectContainer> strip, double itemWidth,
           const platform::Library& library = platform::Library::instance());
  ~slideBar() override;

  // Adds the buttons and, for the types "party" and "story", moves to the
  // remembered page.
  void setupItem(size_t pageCount, const platform::Value& appdata, const std::string& type);
  // Shows page `page` (clamped to the pages).
  void movBar(int page);
  void nextList();
  void prevList();
  void hideBtton();
  void visibleBtn();
  // The swipe: the page attaches MouseDown to presses on its strip.
  void MouseDown(platform::PointerEvent& e);
  void deleteTween();
  void deleteBar();

  int pcount() const { return paging_.current(); }
  const std::shared_ptr<platform::MovieClip>& nextBtn() const { return nextBtn_; }
  const std::shared_ptr<platform::MovieClip>& prevBtn() const { return prevBtn_; }

  static std::vector<SymbolUse> symbolUses();

 private:
  void checkVisibleBtn();
  void MouseMove(platform::PointerEvent& e);
  void MouseUp();

  std::shared_ptr<platform::DisplayObjectContainer> targetMc;
  std::shared_ptr<platform::DisplayObjectContainer> screenMc;
  double itemWidth;
  const platform::Library& library_;
  slidePaging paging_{0};
  soundUtil sound_util;
  std::shared_ptr<platform::MovieClip> nextBtn_, prevBtn_;
  platform::Subscription nextPress_, prevPress_;
  // The swipe: the clip that tracks it and its listeners.
  std::weak_ptr<platform::DisplayObject> downTarget_;
  platform::Subscription downAgain_, swipeMove_, swipeUp_, swipeOut_;
  double moveStartX_ = 0;
  bool mov_ = false;
  platform::CallbackScope tweens_;
};

}  // namespace qwd
