#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Subscription.h"
#include "platform/display/DisplayObjectContainer.h"
#include "utils/RssFeed.h"
#include "view/setup/SymbolUse.h"

namespace qwd {

class RssDataCompiler;
class loadingController;

// The latest news over an input-blocking layer, in the window `articleMc`
// at (10, 30) titled "- 新着情報 -". The client has no embedded web view,
// so the news address is read as the news feed (as the title page's ticker
// reads it) and its entries are listed in the page's rectangle (x 40, y 125,
// 570 x 725 on the layout), one title a line, at most as many as fit; a tap
// on a title opens its page in the system browser (http and https only). A
// small spinner turns at (30, 25) in the window until the feed has been
// read; a failure shows its caption in place of the list. `closeBtn`
// closes the window. Titles are shown as plain text, never as HTML.
class latestNewsWindow {
 public:
  static constexpr const char* TITLE = "- 新着情報 -";
  static constexpr double X = 10, Y = 30;
  static constexpr double LIST_X = 40, LIST_Y = 125, LIST_WIDTH = 570, LIST_HEIGHT = 725;
  static constexpr double LINE_HEIGHT = 56;

  // Shows the window on `layer` and starts reading `address`; an address
  // that is no http or https address reads nothing and lists nothing.
  latestNewsWindow(std::shared_ptr<platform::DisplayObjectContainer> layer, std::string address);
  // Closes the window and ends the reading.
  ~latestNewsWindow();
  latestNewsWindow(const latestNewsWindow&) = delete;
  latestNewsWindow& operator=(const latestNewsWindow&) = delete;

  // Removes the window and its layer and ends the reading; nothing when closed.
  void close();
  bool isOpen() const { return window_ != nullptr; }
  bool loading() const { return spinner_ != nullptr; }
  const std::shared_ptr<platform::DisplayObjectContainer>& window() const { return window_; }
  // The texts of the list: the titles shown, or the failure's caption.
  std::vector<std::string> lines() const;
  // The line clips in list order (a title's clip takes the tap).
  const std::vector<std::shared_ptr<platform::DisplayObjectContainer>>& lineClips() const { return lines_; }

  static std::span<const SymbolUse> symbolUses();

 private:
  void showFeed(const RssFeed& feed);
  void addLine(const std::string& text, const std::string& link);
  void stopSpinner();

  std::shared_ptr<platform::DisplayObjectContainer> layer_;
  std::shared_ptr<platform::DisplayObject> block_;
  std::shared_ptr<platform::DisplayObjectContainer> window_;
  std::vector<std::shared_ptr<platform::DisplayObjectContainer>> lines_;
  std::unique_ptr<loadingController> spinner_;
  std::unique_ptr<RssDataCompiler> compiler_;
  std::vector<platform::Subscription> listeners_;
};

}  // namespace qwd
