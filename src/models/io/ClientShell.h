#pragma once

#include <functional>

#include "platform/core/Value.h"

namespace qwd {

// What the game-server client needs of the shell: the busy indicator while
// the request queue runs, and the two notices that stop the queue. The shell
// installs its implementation with `RESTClient::setShell`; without one
// nothing is shown. Every call comes on the event thread.
class ClientShell {
 public:
  virtual ~ClientShell() = default;

  // The busy indicator (the shell's `loadingStart` / `loadingStop`).
  virtual void loadingStart() = 0;
  virtual void loadingStop() = 0;

  // The upgrade notice with the reply's `message` and a link to its `url`,
  // or to the configured store page when `url` is absent.
  virtual void showRequestForUpgrade(const platform::Value& message, const platform::Value& url) = 0;

  // A notice with `message`, the cover and no buttons; each tap calls
  // `onTap` once.
  virtual void showDialogAndCallBackByTap(const platform::Value& message, std::function<void()> onTap) = 0;
};

}  // namespace qwd
