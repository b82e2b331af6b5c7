/*
 * Joins a desktop window to a stage through the event loop. Frame ticks run `render`, which
 * updates the picture from the stage and presents it. When the loop polls this source, window
 * events are posted back as tasks, and `deliver` later turns each into a call on the stage or the
 * quit callback. The callbacks hold a raw `this`, so they are wrapped by the lifetime guard.
 */
#include "platform/render/StageWindow.h"

#include "platform/display/Event.h"

namespace platform {

std::unique_ptr<StageWindow> StageWindow::open(Stage& stage, EventLoop& loop, std::string& error) {
  auto window = SdlWindow::open("cardrpg", static_cast<int>(Stage::kWidth), static_cast<int>(Stage::kHeight), error);
  if (!window) return nullptr;
  return std::unique_ptr<StageWindow>(new StageWindow(stage, loop, std::move(window)));
}

StageWindow::StageWindow(Stage& stage, EventLoop& loop, std::unique_ptr<SdlWindow> window)
    : stage_(stage),
      loop_(loop),
      window_(std::move(window)),
      picture_(static_cast<int>(Stage::kWidth), static_cast<int>(Stage::kHeight)) {
  source_ = loop_.addIoSource(*this);
  frames_ = loop_.onFrame(lifetime_.guard([this] { render(); }));
}

StageWindow::~StageWindow() {
  // Ended before the subscriptions and members go, because deliveries already posted may still be
  // waiting in the loop.
  lifetime_.end();
  frames_.reset();
  source_.reset();
}

void StageWindow::render(std::vector<uint32_t>* readback) {
  window_->present(picture_.update(stage_).pixels(), readback);
}

void StageWindow::poll(int64_t maxWaitMs) {
  // Each event is captured by value, since the polled list is gone by the time its task runs.
  for (const auto& e : window_->poll(static_cast<int>(maxWaitMs)))
    loop_.post(lifetime_.guard([this, e] { deliver(e); }));
}

void StageWindow::deliver(const WindowEvent& e) {
  switch (e.kind) {
    case WindowEvent::Press:
      stage_.pointerDown(e.x, e.y);
      break;
    case WindowEvent::Move:
      stage_.pointerMove(e.x, e.y);
      break;
    case WindowEvent::Release:
      stage_.pointerUp(e.x, e.y);
      break;
    case WindowEvent::Leave:
      stage_.pointerLeave();
      break;
    case WindowEvent::Back:
      stage_.keyDown(KeyboardEvent::BACK);
      break;
    case WindowEvent::Activate:
      stage_.activate();
      break;
    case WindowEvent::Deactivate:
      stage_.deactivate();
      break;
    case WindowEvent::Text:
      stage_.typeText(e.text);
      break;
    case WindowEvent::Erase:
      stage_.eraseText();
      break;
    case WindowEvent::Quit:
      // Without a callback set, closing the window has no effect here.
      if (onQuit_) onQuit_();
      break;
  }
}

}  // namespace platform
