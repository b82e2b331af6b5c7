#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <tuple>
#include <vector>

#include "platform/core/EventLoop.h"

namespace platform {

// The listeners of one kind of device report. Each listener stays until its
// subscription ends; a subscription may outlive the list.
template <class... Args>
class ListenerList {
 public:
  using Listener = std::function<void(const Args&...)>;

  Subscription add(Listener listener) {
    uint64_t id = nextId_++;
    entries_->push_back({id, std::make_shared<Listener>(std::move(listener))});
    return Subscription([weak = std::weak_ptr<std::vector<Entry>>(entries_), id] {
      if (auto e = weak.lock())
        e->erase(std::remove_if(e->begin(), e->end(), [id](const Entry& x) { return x.id == id; }), e->end());
    });
  }

  // Calls, now and in the order added, every listener present at the start
  // whose subscription has not ended on the way.
  void notify(const Args&... args) const {
    std::vector<std::weak_ptr<Listener>> snapshot;
    for (const auto& e : *entries_) snapshot.push_back(e.listener);
    for (auto& weak : snapshot)
      if (auto l = weak.lock()) (*l)(args...);
  }

  // As `notify`, but each listener is called on a later turn.
  void post(Args... args) const {
    for (const auto& e : *entries_) {
      std::weak_ptr<Listener> weak = e.listener;
      EventLoop::current().post([weak, values = std::make_tuple(args...)] {
        if (auto l = weak.lock()) std::apply(*l, values);
      });
    }
  }

  bool empty() const { return entries_->empty(); }

 private:
  struct Entry {
    uint64_t id;
    std::shared_ptr<Listener> listener;
  };
  std::shared_ptr<std::vector<Entry>> entries_ = std::make_shared<std::vector<Entry>>();
  uint64_t nextId_ = 1;
};

}  // namespace platform
