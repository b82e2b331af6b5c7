/*
 * Puts a close bar, a spinner and the device's web view on the stage, and takes them down
 * together. `webView` builds everything under one container and starts the load; the view's
 * callbacks then either remove the spinner or bring up the failure notice. `container_` marks the
 * viewer as open: `showFailure` and `closeWebView` do nothing without it. The callbacks pass
 * through `lifetime_`, since they capture this object.
 */
#include "utils/webViewer.h"

#include "platform/device/Devices.h"
#include "platform/display/Stage.h"
#include "utils/DialogOptions.h"
#include "utils/GameShell.h"
#include "utils/commentUtil.h"

namespace qwd {

webViewer::webViewer(std::shared_ptr<platform::DisplayObjectContainer> clip, GameShell& shell)
    : clip_(std::move(clip)), shell_(shell) {}

// The stage also holds the container, which would stay there if it were not removed here.
webViewer::~webViewer() { closeWebView(); }

void webViewer::sayNotSet(commentUtil& comment, std::string_view label) {
  auto options = std::make_shared<DialogOptions>();
  options->change = false;
  options->cover = true;
  options->height = -100;
  comment.commentWindow(std::string(label) + NOT_SET, false, options);
}

void webViewer::webView(std::string_view address) {
  auto& service = platform::Devices::webViews();
  // These checks come before the close below, so a call that cannot show anything leaves an open
  // page as it is. The clip is held weakly and may be gone.
  if (!service.available()) return;
  auto clip = clip_.lock();
  platform::Stage* stage = clip ? clip->stage() : nullptr;
  if (!stage) return;
  closeWebView();

  loading_ = std::make_unique<loadingController>();
  container_ = std::make_shared<platform::Sprite>();
  stage->addChild(container_);
  // The shell stays held back until `closeWebView` resets `shellHold_`.
  shellHold_ = shell_.holdUnderDialog(*container_, false);

  bar_ = std::make_shared<platform::TextField>();
  bar_->setX(0);
  bar_->setY(0);
  bar_->setWidth(LAYOUT_WIDTH);
  bar_->setHeight(BAR_HEIGHT);
  bar_->setBackground(true);
  bar_->setBackgroundColor(0x000000);
  bar_->setBorder(true);
  bar_->setSelectable(false);
  platform::TextFormat format;
  format.size = 24;
  format.bold = true;
  format.color = 0xFFFFFF;
  format.align = "center";
  bar_->setDefaultTextFormat(format);
  bar_->setText(CLOSE_TEXT);
  barPress_ = bar_->addEventListener(platform::PointerEvent::MOUSE_DOWN,
                              lifetime_.guard([this](platform::Event& e) { closeWebView(&e); }));
  container_->addChild(bar_);

  view_ = service.create({0, static_cast<int>(BAR_HEIGHT), static_cast<int>(LAYOUT_WIDTH),
                          static_cast<int>(LAYOUT_HEIGHT - BAR_HEIGHT)});
  // Without a view the bar still stands and can be pressed to close. The callbacks are set before
  // `load`, so an outcome reported during it is not lost.
  if (view_) {
    // Only the first finished load matters; later ones find no spinner.
    view_->onLoaded(lifetime_.guard([this] {
      if (loading_) loading_->deleteLoadingStage();
    }));
    view_->onFailed(lifetime_.guard([this] { showFailure(); }));
    view_->load(address);
  }
  loading_->loadingControllerMini(container_, 30, 25);
}

void webViewer::showFailure() {
  // Ignores a failure that comes after closing, and a repeated one while the notice is up.
  if (!container_ || notice_) return;
  if (loading_) loading_->deleteLoadingStage();
  notice_ = std::make_shared<platform::TextField>();
  notice_->setY(BAR_HEIGHT + 20);
  notice_->setWidth(LAYOUT_WIDTH);
  notice_->setHeight(40);
  notice_->setBackground(true);
  notice_->setBackgroundColor(0xFFFFFF);
  notice_->setSelectable(false);
  notice_->setMouseEnabled(false);
  platform::TextFormat format;
  format.size = 24;
  format.color = 0x331100;
  format.align = "center";
  notice_->setDefaultTextFormat(format);
  notice_->setText(FAILED_TEXT);
  container_->addChild(notice_);
}

void webViewer::closeWebView(platform::Event*) {
  if (!container_) return;
  // The bar's handler may be what runs now: keep the bar alive to its end.
  auto container = std::move(container_);
  // The move has left `container_` null, so a nested call returns at the check above.
  auto bar = std::move(bar_);
  notice_.reset();
  view_.reset();
  barPress_.reset();
  if (bar && bar->parent()) bar->parent()->removeChild(*bar);
  if (container->parent()) container->parent()->removeChild(*container);
  if (loading_) loading_->deleteLoadingStage();
  loading_.reset();
  // Released last, once the container is off the stage and nothing covers the shell's controls.
  shellHold_.reset();
}

}  // namespace qwd
