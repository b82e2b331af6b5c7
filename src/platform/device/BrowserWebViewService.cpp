#include "platform/device/BrowserWebViewService.h"

#include <string>

#include "platform/core/EventLoop.h"
#include "platform/core/Log.h"
#include "platform/device/UrlPolicy.h"

namespace platform {

namespace {

class BrowserWebView final : public WebView {
 public:
  BrowserWebView(std::shared_ptr<ProcessLauncher> launcher, const std::string& program)
      : launcher_(std::move(launcher)), program_(program) {}

  void load(std::string_view url) override {
    if (!UrlPolicy::web().allows(url)) {
      logLine("webview: refused a page with the scheme \"" + UrlPolicy::schemeOf(url).value_or("") + "\"");
      report(failed_);
      return;
    }
    report(launcher_->launch({program_, std::string(url)}) ? loaded_ : failed_);
  }

  void onLoaded(std::function<void()> f) override { loaded_ = std::move(f); }
  void onFailed(std::function<void()> f) override { failed_ = std::move(f); }

 private:
  std::shared_ptr<ProcessLauncher> launcher_;
  std::string program_;
  // Runs the callback `which` names on the next turn, whatever it holds then.
  void report(std::function<void()>& which) {
    if (auto* loop = EventLoop::currentOrNull())
      loop->post(lifetime_.guard([&which] {
        if (which) which();
      }));
  }

  std::function<void()> loaded_;
  std::function<void()> failed_;
  Lifetime lifetime_;
};

}  // namespace

BrowserWebViewService::BrowserWebViewService(std::shared_ptr<ProcessLauncher> launcher, std::string program)
    : launcher_(std::move(launcher)), program_(std::move(program)) {}

bool BrowserWebViewService::available() const { return launcher_->available(program_); }

std::unique_ptr<WebView> BrowserWebViewService::create(const Viewport&) {
  if (!available()) return nullptr;
  return std::make_unique<BrowserWebView>(launcher_, program_);
}

}  // namespace platform
