#pragma once

#include <memory>
#include <string_view>

#include "platform/core/EventLoop.h"
#include "platform/device/WebView.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Event.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "utils/loadingController.h"

namespace qwd {

class commentUtil;
class GameShell;

// Shows a web page full screen under a close bar "× 閉じる": the bar across
// the top of the layout (640 x 50), the page below it (640 x 910 from y 50),
// and the small spinner on the bar until the page first reports it has
// loaded. A page that cannot be shown stops the spinner and says so under
// the bar (FAILED_TEXT). A press on the bar closes everything. Where the
// device has no embedded web view nothing is shown.
class webViewer {
 public:
  static constexpr const char* NOT_SET = "のページは設定されていません。";
  static constexpr const char* CLOSE_TEXT = "× 閉じる";
  static constexpr const char* FAILED_TEXT = "ページを表示できませんでした。";
  static constexpr double BAR_HEIGHT = 50;
  static constexpr double LAYOUT_WIDTH = 640;
  static constexpr double LAYOUT_HEIGHT = 960;

  // `clip` is any clip on the stage; the bar goes on the stage itself, above
  // every layer of the shell. While a page shows, the shell's social button
  // and item box tab, which the page would cover, step back as under a
  // dialog (GameShell::holdUnderDialog).
  webViewer(std::shared_ptr<platform::DisplayObjectContainer> clip, GameShell& shell);
  ~webViewer();
  webViewer(const webViewer&) = delete;
  webViewer& operator=(const webViewer&) = delete;

  // Opens `address` (http and https only; anything else shows no page).
  // A page already shown is closed first.
  void webView(std::string_view address);

  // Says, in a dialog of `comment` without buttons over a cover, that the
  // page of the button `label` has no address: the label followed by
  // NOT_SET. A tap closes it.
  static void sayNotSet(commentUtil& comment, std::string_view label);

  // Closes the page, the bar, its container and the spinner; does nothing
  // when no page is shown. Serves as the bar's press handler.
  void closeWebView(platform::Event* event = nullptr);

  bool showing() const { return view_ != nullptr; }
  bool loading() const { return loading_ && loading_->lmc != nullptr; }
  // Whether the page shown could not be loaded.
  bool failed() const { return notice_ != nullptr; }
  // The container on the stage while a page is shown (for tests), or null.
  const std::shared_ptr<platform::Sprite>& container() const { return container_; }

 private:
  void showFailure();

  std::weak_ptr<platform::DisplayObjectContainer> clip_;
  GameShell& shell_;
  std::shared_ptr<void> shellHold_;
  std::unique_ptr<loadingController> loading_;
  std::shared_ptr<platform::Sprite> container_;
  std::shared_ptr<platform::TextField> bar_;
  std::shared_ptr<platform::TextField> notice_;
  platform::Subscription barPress_;
  std::unique_ptr<platform::WebView> view_;
  platform::Lifetime lifetime_;
};

}  // namespace qwd
