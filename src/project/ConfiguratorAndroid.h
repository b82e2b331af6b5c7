#pragma once

#include <span>

#include "project/Configurator.h"

namespace qwd {

// The Android part of the configuration: gives the billing public key to
// the shop.
class ConfiguratorAndroid {
 public:
  ConfiguratorAndroid() = delete;

  // The billing public key of `environment` goes to the shop, a receiver
  // that this client does not have: nothing is copied.
  static void init(const Production& environment);

  static std::span<const Configurator::CopyStep> copySteps();
};

}  // namespace qwd
