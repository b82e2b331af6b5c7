#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/device/WebView.h"

namespace platform {

// Web views for tests: they load nothing, refuse what the real views refuse,
// and keep what was asked of them. The test finishes loads by hand.
class FakeWebViewService final : public WebViewService {
 public:
  // What one view was asked; `open` turns false when the view is destroyed.
  struct ViewRecord {
    Viewport viewport;
    std::vector<std::string> loads;
    std::vector<std::string> refused;  // addresses it would not load
    bool open = true;
  };

  FakeWebViewService();
  ~FakeWebViewService() override;

  void setAvailable(bool available) { available_ = available; }
  bool available() const override { return available_; }
  void setEmbedded(bool embedded) { embedded_ = embedded; }
  bool embedded() const override { return embedded_; }
  std::unique_ptr<WebView> create(const Viewport& viewport) override;

  // Every view made so far, in order.
  const std::vector<std::shared_ptr<ViewRecord>>& views() const { return records_; }
  size_t openViews() const;

  // Reports a finished load, on the next turn, to every open view that has
  // loaded something.
  void finishLoading();
  // Reports a failed load, on the next turn, to every open view that has
  // loaded something.
  void failLoading();

 private:
  class View;
  struct Shared;

  bool available_ = true;
  bool embedded_ = true;
  std::vector<std::shared_ptr<ViewRecord>> records_;
  std::shared_ptr<Shared> shared_;
};

}  // namespace platform
