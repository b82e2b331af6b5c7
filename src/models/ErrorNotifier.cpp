/*
 * Builds the options of each notice and hands them, with the message escaped for HTML, to the
 * dialog of the notifier in `instance`. Both static calls find that notifier through `current` and
 * return early on null.
 */
#include "models/ErrorNotifier.h"

#include "platform/core/Log.h"
#include "platform/device/Devices.h"
#include "platform/display/HtmlText.h"

namespace qwd {

std::string ErrorNotifier::urlToStore;
ErrorNotifier* ErrorNotifier::instance = nullptr;

// `base` is declared before `comment_util`, so it already holds the moved layer when the dialog is
// made from it.
ErrorNotifier::ErrorNotifier(std::shared_ptr<platform::DisplayObjectContainer> layer, NoticeDialogMaker& game)
    : base(std::move(layer)), comment_util(game.makeNoticeDialog(base)) {
  instance = this;
}

ErrorNotifier::~ErrorNotifier() {
  // A notifier constructed later may have taken `instance` over, and destroying the older one must
  // not clear it.
  if (instance == this) instance = nullptr;
}

namespace {

ErrorNotifier* current(const char* what) {
  if (!ErrorNotifier::instance) platform::logLine(std::string("ErrorNotifier: no notifier for ") + what);
  return ErrorNotifier::instance;
}

}  // namespace

void ErrorNotifier::showRequestForUpgrade(const std::string& message, const std::string& url) {
  auto* self = current("the upgrade notice");
  if (!self) return;
  std::string address = url.empty() ? urlToStore : url;
  auto options = std::make_shared<DialogOptions>();
  options->cover = true;
  // Captures copies, since the action can outlive this call, and looks the notifier up again
  // rather than keeping `self`.
  options->action = [message, address](const std::vector<DialogArg>&) {
    // The store page may fail to open outside the app; the notice comes back all the same.
    platform::Devices::urls().open(address, platform::UrlPolicy::web());
    showRequestForUpgrade(message, address);
  };
  self->comment_util->commentWindow(platform::HtmlText::escape(message), false, options);
}

void ErrorNotifier::showDialogAndCallBackByTap(const std::string& message, bool withButtons,
                                               std::function<void()> onOk, std::function<void()> onNo) {
  auto* self = current("a notice");
  if (!self) return;
  auto options = std::make_shared<DialogOptions>();
  options->cover = true;
  // An empty callback is left unwrapped, because calling an empty std::function throws.
  if (onOk) options->action = [onOk = std::move(onOk)](const std::vector<DialogArg>&) { onOk(); };
  if (onNo) options->no_action = [onNo = std::move(onNo)](const std::vector<DialogArg>&) { onNo(); };
  self->comment_util->commentWindow(platform::HtmlText::escape(message), withButtons, options);
}

}  // namespace qwd
