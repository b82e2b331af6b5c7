#pragma once

namespace qwd {

// The busy indicator and the bar gauge as pages use them (`Game` implements
// it; the retry dialog is reached through GameShell).
class BusyControl {
 public:
  virtual ~BusyControl() = default;
  virtual void loadingStart() = 0;
  virtual void loadingStop() = 0;
  virtual void barLoadingStart() = 0;
  virtual void barLoadingStop() = 0;
};

}  // namespace qwd
