#include "platform/device/DeviceInfo.h"

#include <sys/utsname.h>

namespace platform {

FixedDeviceInfo FixedDeviceInfo::desktop(int width, int height) {
  struct utsname u {};
  std::string os = "Linux";
  if (::uname(&u) == 0) os = std::string(u.sysname) + " " + u.release + " " + u.machine;
  return FixedDeviceInfo(os, width, height);
}

}  // namespace platform
