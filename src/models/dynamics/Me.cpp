#include "models/dynamics/Me.h"

#include <cstdint>

#include "platform/device/ListenerList.h"

namespace qwd {

std::shared_ptr<Me> Me::my;
Me::Modifier Me::modifier;

namespace {

platform::ListenerList<uint32_t, uint32_t>& staminaListeners() {
  static platform::ListenerList<uint32_t, uint32_t> listeners;
  return listeners;
}

}  // namespace

platform::Subscription Me::onStaminaChange(StaminaListener listener) {
  return staminaListeners().add(std::move(listener));
}

void Me::createInstance(std::shared_ptr<Me> next) {
  if (!next) return;
  if (my) next->observers_ = my->observers_;
  my = std::move(next);
}

void Me::attach(const std::shared_ptr<MeObserver>& observer) {
  if (observer) observers_->push_back(observer);
}

void Me::notify() {
  // Observers may attach others while being told; those wait for the next notify.
  auto list = *observers_;
  for (auto& weak : list)
    if (auto o = weak.lock()) o->update();
  std::erase_if(*observers_, [](const auto& w) { return w.expired(); });
}

namespace {

platform::Promise<std::shared_ptr<Me>> applyLocally(const Me& current, const std::string& path) {
  auto next = std::make_shared<Me>(current);
  if (path == "credit/fillStaminaMax") {
    if (next->creditsFree > 0) next->creditsFree -= 1;
    else next->creditsPremium -= 1;
    next->stamina = next->staminaMax;
  }
  return platform::Promise<std::shared_ptr<Me>>::resolved(next);
}

}  // namespace

platform::Promise<void> Me::fillStaminaMaxByCredit() {
  platform::Record payload;
  payload.set("num", staminaMax);
  const std::string path = "credit/fillStaminaMax";
  auto call = modifier ? modifier(path, payload) : applyLocally(*this, path);
  return call.then([](const std::shared_ptr<Me>& next) {
    if (!next) throw platform::Error("the modifier call gave no player");
    createInstance(next);
    staminaListeners().notify(static_cast<uint32_t>(next->stamina), static_cast<uint32_t>(next->staminaMax));
    my->notify();
  });
}

}  // namespace qwd
