#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/EventLoop.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"

namespace qwd {

class GameShell;
class commentUtil;

// Draws the waiting indicators (busy indicator, start-up gauge, bar gauge,
// small spinner) and opens the retry dialog. A controller shows at most one
// indicator at a time. The class-level `update` and `updateStatus` feed the
// gauge of the controller constructed last.
//
// Symbols (platform::Library::instance()): loadingMc (title, ex, param),
// sordLoadMc (bar), updateMc (updateBar.bar, percent), loadingMcMini (param),
// blockLayer2 (transparent blocker), blockLayer (visible cover).
class loadingController {
 public:
  static constexpr const char* TYPE_SWORD = "sword";
  static constexpr const char* TYPE_BAR = "bar";
  static constexpr const char* TITLE = "データ通信中…";
  static constexpr const char* EX = "※電波の良いところでプレイをお願いします。";
  static constexpr const char* RETRY_TEXT =
      "通信エラーが発生しました。再度、接続を試みます。電波の良いところに移動してください。";
  static constexpr const char* ERROR_TEXT = "通信エラーが発生しました。電波の良いところで再度試してください";
  static constexpr double SWORD_HEIGHT = 325;
  static constexpr double BAR_WIDTH = 400;
  static constexpr double TURN_DEGREES = 10;
  static constexpr const char* MINI_SYMBOL = "loadingMcMini";

  // The controller constructed last, or null once it has gone.
  static loadingController* instance;
  // The kind of the gauge opened last ("" until one is opened; never cleared).
  static std::string gaugeType;

  // The new controller becomes `instance`.
  loadingController();
  // Removes what it shows. A retry dialog it opened stays on its layer.
  ~loadingController();
  loadingController(const loadingController&) = delete;
  loadingController& operator=(const loadingController&) = delete;

  // The busy indicator on `layer`: a 640 x 960 transparent blocker, then
  // loadingMc at (320, 480) with its texts; its `param` turns 10 degrees
  // clockwise on every frame.
  void loadingControllerMc(const std::shared_ptr<platform::DisplayObjectContainer>& layer);
  // The start-up gauge over `clip`: a transparent blocker of the clip's size,
  // then sordLoadMc at (320, 480). Sets gaugeType to "sword".
  void sordLoader(const std::shared_ptr<platform::DisplayObjectContainer>& clip);
  // The bar gauge on `layer`: the visible 640 x 960 cover, then updateMc at
  // (320, 480). Sets gaugeType to "bar".
  void barLoader(const std::shared_ptr<platform::DisplayObjectContainer>& layer);
  // The small spinner at (x, y) in `clip`, no blocker; turns like the busy indicator.
  void loadingControllerMini(const std::shared_ptr<platform::DisplayObjectContainer>& clip, double x, double y);
  // Stops the turning and removes the indicator and then the blocker.
  // Does nothing when nothing is shown.
  void deleteLoadingStage();
  // The retry dialog on `layer` through a new commentUtil: cover on, the box
  // 100 px above the centre, no buttons. With `retry` its text is
  // RETRY_TEXT and a tap closes it and calls `retry`; without, ERROR_TEXT
  // and a tap only closes it.
  void connectOut(const std::shared_ptr<platform::DisplayObjectContainer>& layer, GameShell* game,
                  std::function<void()> retry = nullptr);

  // Moves the gauge of `instance` to `percent` (0 to 100), by gaugeType:
  // "sword": bar height percent / 100 x 325; "bar": updateBar.bar width
  // percent / 100 x 400 and `percent` shows floor(percent) + "/100".
  // Skips whatever it cannot find.
  static void update(double percent);
  // Shows `text` in the text field `status` of the current controller's
  // target, when it has one; otherwise nothing.
  static void updateStatus(const std::string& text);

  // The indicator clip shown now, or null.
  std::shared_ptr<platform::MovieClip> lmc;
  const std::shared_ptr<platform::DisplayObject>& blocker() const { return btnD; }
  const std::shared_ptr<commentUtil>& dialog() const { return comment_util; }

 private:
  void show(const std::shared_ptr<platform::DisplayObjectContainer>& holder, const char* blockerSymbol,
            double blockerWidth, double blockerHeight, const char* symbol, double x, double y);
  void startTurning();

  std::shared_ptr<platform::DisplayObject> btnD;
  std::weak_ptr<platform::DisplayObjectContainer> target;
  std::shared_ptr<commentUtil> comment_util;
  platform::Subscription turning_;
};

}  // namespace qwd
