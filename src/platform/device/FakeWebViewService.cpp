#include "platform/device/FakeWebViewService.h"

#include <algorithm>
#include <functional>

#include "platform/core/EventLoop.h"
#include "platform/device/UrlPolicy.h"

namespace platform {

struct FakeWebViewService::Shared {
  std::vector<View*> views;
};

class FakeWebViewService::View final : public WebView {
 public:
  View(std::shared_ptr<ViewRecord> record, std::weak_ptr<Shared> shared)
      : record_(std::move(record)), shared_(std::move(shared)) {
    if (auto s = shared_.lock()) s->views.push_back(this);
  }
  ~View() override {
    record_->open = false;
    if (auto s = shared_.lock()) s->views.erase(std::remove(s->views.begin(), s->views.end(), this), s->views.end());
  }

  void load(std::string_view url) override {
    if (UrlPolicy::web().allows(url)) {
      record_->loads.emplace_back(url);
      return;
    }
    record_->refused.emplace_back(url);
    post(failed_);
  }
  void onLoaded(std::function<void()> f) override { loaded_ = std::move(f); }
  void onFailed(std::function<void()> f) override { failed_ = std::move(f); }

  void finish() {
    if (!record_->loads.empty()) post(loaded_);
  }
  void fail() {
    if (!record_->loads.empty()) post(failed_);
  }

 private:
  std::shared_ptr<ViewRecord> record_;
  std::weak_ptr<Shared> shared_;
  void post(std::function<void()>& which) {
    EventLoop::current().post(lifetime_.guard([&which] {
      if (which) which();
    }));
  }

  std::function<void()> loaded_;
  std::function<void()> failed_;
  Lifetime lifetime_;
};

FakeWebViewService::FakeWebViewService() : shared_(std::make_shared<Shared>()) {}
FakeWebViewService::~FakeWebViewService() = default;

std::unique_ptr<WebView> FakeWebViewService::create(const Viewport& viewport) {
  if (!available_) return nullptr;
  auto record = std::make_shared<ViewRecord>();
  record->viewport = viewport;
  records_.push_back(record);
  return std::make_unique<View>(record, shared_);
}

size_t FakeWebViewService::openViews() const { return shared_->views.size(); }

void FakeWebViewService::finishLoading() {
  for (auto* v : shared_->views) v->finish();
}

void FakeWebViewService::failLoading() {
  for (auto* v : shared_->views) v->fail();
}

}  // namespace platform
