/*
 * Hands the billing key of the given configuration to the shop's global through a table of copy
 * steps; init runs the steps that have a copy function, and copySteps exposes the same table.
 */
#include "project/ConfiguratorAndroid.h"

#include "view/under/shop/point_shop_android.h"

namespace qwd {

namespace {

constexpr Configurator::CopyStep kSteps[] = {
    {"googlePlayLicenseKey", "point_shop_android.googlePlayLicenseKey",
     [](const Production& e) { point_shop_android::googlePlayLicenseKey = e.googlePlayLicenseKey; }, nullptr},
};

}  // namespace

void ConfiguratorAndroid::init(const Production& environment) {
  for (const auto& step : kSteps)
    if (step.copy) step.copy(environment);
}

std::span<const Configurator::CopyStep> ConfiguratorAndroid::copySteps() { return kSteps; }

}  // namespace qwd
