#pragma once

#include <span>

#include "project/Configurator.h"

namespace qwd {

// The Android part of the configuration: gives the billing public key to
// the shop.
class ConfiguratorAndroid {
 public:
  ConfiguratorAndroid() = delete;

  // Copies the billing public key of `environment` to the shop (a receiver
  // not part of the client yet: nothing is copied until it is).
  static void init(const Production& environment);

  static std::span<const Configurator::CopyStep> copySteps();
};

}  // namespace qwd
