#include "project/MainAndroid.h"

#include "platform/device/Devices.h"
#include "platform/display/Event.h"
#include "platform/display/ViewProjection.h"

namespace qwd {

MainAndroid::MainAndroid(Settings settings) : MainCommon(std::move(settings)) {
  if (platform::Devices::billing().supported()) billing_ = platform::Devices::current().billing;
  // Listening after the common root keeps this step after its start-up.
  shown_ = addEventListener(platform::Event::ADDED_TO_STAGE, [this](platform::Event& e) {
    if (e.target() != this) return;
    setPerspectiveProjection(platform::ViewProjection{FIELD_OF_VIEW, {0, 0}});
  });
}

}  // namespace qwd
