#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "view/setup/PageShell.h"
#include "view/setup/Pages.h"

namespace testsupport {

// What FakePageShell records for a request of `page` with `transition`:
// "autoPageChange" and the names of both, e.g. "autoPageChange mix left".
inline std::string pageChange(qwd::PageAddress page, qwd::Transition transition = qwd::Transition::normal) {
  return "autoPageChange " + std::string(page.name) + " " + std::string(qwd::transitionName(transition));
}

// A shell for page tests on a bare stage: it records each call by name (a
// page request as `pageChange` gives it; an address outside the registry as
// "autoPageChange category num transition") and does nothing else.
class FakePageShell : public qwd::PageShell {
 public:
  std::vector<std::string> calls;
  std::shared_ptr<platform::Sprite> sns = std::make_shared<platform::Sprite>();
  std::optional<Route> previous;

  using qwd::PageShell::autoPageChange;
  void autoPageChange(double num, const std::string& transition, const std::string& category) override {
    std::string page = category + " " + std::to_string(static_cast<int>(num));
    for (const qwd::PageAddress& p : qwd::Pages::all)
      if (p.category == category && p.num == num) page = p.name;
    calls.push_back("autoPageChange " + page + " " + transition);
  }
  void loadingOut(std::function<void()> retry) override {
    calls.push_back("loadingOut");
    retry_ = std::move(retry);
  }
  void hideLoading() override { calls.push_back("hideLoading"); }
  void showLoading() override { calls.push_back("showLoading"); }
  platform::DisplayObjectContainer& snsLayer() override { return *sns; }
  void goBackPrev() override { calls.push_back("goBackPrev"); }
  std::optional<Route> getPrevPage() const override { return previous; }
  void outUpMenu() override { calls.push_back("outUpMenu"); }
  void inUpMenu() override { calls.push_back("inUpMenu"); }
  void outUnderMenu() override { calls.push_back("outUnderMenu"); }
  void inUnderMenu() override { calls.push_back("inUnderMenu"); }
  void outUnderMenuWidthSound() override { calls.push_back("outUnderMenuWidthSound"); }
  void outUnderMenuWidthStopSound() override { calls.push_back("outUnderMenuWidthStopSound"); }
  void inUnderMenuWithSoundReset() override { calls.push_back("inUnderMenuWithSoundReset"); }
  void changeSound(std::string_view name) override { calls.push_back("changeSound " + std::string(name)); }
  void playSound(std::string_view name) override { calls.push_back("playSound " + std::string(name)); }
  void stopSound() override { calls.push_back("stopSound"); }
  void loadingStart() override { calls.push_back("loadingStart"); }
  void loadingStop() override { calls.push_back("loadingStop"); }
  void barLoadingStart() override { calls.push_back("barLoadingStart"); }
  void barLoadingStop() override { calls.push_back("barLoadingStop"); }
  void itemBoxOpen() override { calls.push_back("itemBoxOpen"); }
  void itemBoxClose() override { calls.push_back("itemBoxClose"); }
  std::shared_ptr<platform::DisplayObjectContainer> menuLayer() override { return menu; }
  platform::Promise<void> stoneUsed() override {
    calls.push_back("stoneUsed");
    return stoneResult;
  }
  std::shared_ptr<platform::Sprite> menu = std::make_shared<platform::Sprite>();
  platform::Promise<void> stoneResult = platform::Promise<void>::resolved();

  // Taps the last retry dialog: runs its retry once; false when none is waiting.
  bool tapRetry() {
    if (!retry_) return false;
    auto retry = std::move(retry_);
    retry_ = nullptr;
    retry();
    return true;
  }

 private:
  std::function<void()> retry_;
};

}  // namespace testsupport
