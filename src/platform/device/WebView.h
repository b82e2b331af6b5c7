#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace platform {

// A rectangle of the 640 x 960 layout, in layout pixels.
struct Viewport {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// One embedded web view. Destroying it closes it; no callback of it runs
// after that. Only http and https pages load; any other address is refused
// with one log line and nothing is shown.
class WebView {
 public:
  virtual ~WebView() = default;

  // Starts loading `url`.
  virtual void load(std::string_view url) = 0;

  // `f` runs on a later turn each time a page has finished loading (the first
  // page and any page reached from it).
  virtual void onLoaded(std::function<void()> f) = 0;

  // `f` runs on a later turn when a page cannot be shown: the address is
  // refused, or the view could not start loading it.
  virtual void onFailed(std::function<void()> f) = 0;
};

// Makes embedded web views where the device has them.
class WebViewService {
 public:
  virtual ~WebViewService() = default;

  virtual bool available() const = 0;
  // Whether a view shows its page inside the layout, over its viewport; a
  // service that opens pages apart from the layout (the system browser)
  // says false, and a page meant to sit inside another gives it a place to
  // open from instead.
  virtual bool embedded() const { return true; }

  // A view over `viewport`; null when `available` is false.
  virtual std::unique_ptr<WebView> create(const Viewport& viewport) = 0;
};

}  // namespace platform
