#pragma once

#include <memory>

#include "platform/device/BillingService.h"
#include "project/MainCommon.h"

namespace qwd {

// The application's entry: takes the billing service where the device
// supports in-app billing (the shop starts it later), and once the root is
// shown, after the common start-up, sets the root's perspective projection
// (field of view 1 degree, centre (0, 0)) for the three-dimensional page
// transitions.
class MainAndroid final : public MainCommon {
 public:
  static constexpr double FIELD_OF_VIEW = 1;

  explicit MainAndroid(Settings settings = Settings::offlineDefault());

  // The billing service, null where billing is not supported.
  const std::shared_ptr<platform::BillingService>& billing() const { return billing_; }

 private:
  std::shared_ptr<platform::BillingService> billing_;
  platform::Subscription shown_;
};

}  // namespace qwd
