#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/EventLoop.h"
#include "platform/display/Stage.h"
#include "platform/render/IncrementalCapture.h"
#include "platform/render/SdlWindow.h"

namespace platform {

// Shows a stage in a desktop window and feeds the window's input to it. On
// every frame tick of the loop (after the stage's own tick, when the stage
// was attached first) the stage is drawn by the software rasteriser (what
// changed since the frame before, see IncrementalCapture) and the picture is
// shown letterboxed. Window input is an I/O source of the loop:
// each event becomes a macrotask that acts on the stage — press, move and
// release at the mapped stage point, Escape as the back key, focus loss and
// gain as deactivate and activate, typed text to the focused input field.
// Closing the window calls `onQuit`.
class StageWindow final : public IoSource {
 public:
  // Opens the window; null when no display can be opened (`error` then
  // holds one line saying why).
  static std::unique_ptr<StageWindow> open(Stage& stage, EventLoop& loop, std::string& error);
  ~StageWindow() override;

  void onQuit(std::function<void()> f) { onQuit_ = std::move(f); }

  // Draws the stage and shows it now; with `readback`, the window's pixels
  // as shown are copied there (see SdlWindow::present).
  void render(std::vector<uint32_t>* readback = nullptr);

  SdlWindow& window() { return *window_; }

  bool busy() const override { return true; }
  void poll(int64_t maxWaitMs) override;

 private:
  StageWindow(Stage& stage, EventLoop& loop, std::unique_ptr<SdlWindow> window);
  void deliver(const WindowEvent& e);

  Stage& stage_;
  EventLoop& loop_;
  std::unique_ptr<SdlWindow> window_;
  IncrementalCapture picture_;
  std::function<void()> onQuit_;
  Subscription source_;
  Subscription frames_;
  Lifetime lifetime_;
};

}  // namespace platform
