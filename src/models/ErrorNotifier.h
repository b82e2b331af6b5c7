#pragma once

#include <functional>
#include <memory>
#include <string>

#include "models/NoticeDialog.h"
#include "models/NoticeDialogMaker.h"
#include "platform/display/DisplayObjectContainer.h"

namespace qwd {

// Notices that stand above every page: the request to upgrade the app, the
// maintenance notice and any message whose tap (or yes and no) calls back
// into the code that raised it. The class-level operations act on the
// notifier constructed last; without one they log a line and show nothing.
// Notice messages show as plain text: markup in them is not interpreted.
// A notice closes any notice of the same notifier still shown.
class ErrorNotifier {
 public:
  // The app's store page, used when an upgrade notice names no address.
  static std::string urlToStore;
  // The notifier constructed last, or null once it has gone.
  static ErrorNotifier* instance;

  // Has `game` make its own dialog object on `layer` and becomes `instance`.
  ErrorNotifier(std::shared_ptr<platform::DisplayObjectContainer> layer, NoticeDialogMaker& game);
  ~ErrorNotifier();
  ErrorNotifier(const ErrorNotifier&) = delete;
  ErrorNotifier& operator=(const ErrorNotifier&) = delete;

  // The upgrade notice: `message` (from the server; shown as plain text) with
  // the cover and no buttons. A tap opens `url` (or urlToStore when `url` is
  // empty) outside the app, only when it is an http or https address, and
  // opens the same notice again at once: it can never be dismissed.
  static void showRequestForUpgrade(const std::string& message, const std::string& url);
  // A notice with the cover showing `message` as plain text (the maintenance
  // text comes from the server). Without buttons a tap closes it and calls
  // `onOk`; with buttons OK closes it and calls `onOk`, No calls `onNo` and
  // closes it.
  static void showDialogAndCallBackByTap(const std::string& message, bool withButtons, std::function<void()> onOk,
                                         std::function<void()> onNo = nullptr);

  const std::shared_ptr<NoticeDialog>& dialog() const { return comment_util; }

 private:
  std::shared_ptr<platform::DisplayObjectContainer> base;
  std::shared_ptr<NoticeDialog> comment_util;
};

}  // namespace qwd
