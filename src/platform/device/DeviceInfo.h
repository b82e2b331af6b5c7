#pragma once

#include <string>

namespace platform {

// What the device says of itself.
class DeviceInfo {
 public:
  virtual ~DeviceInfo() = default;
  // The operating-system description, e.g. "Linux 6.1.0 x86_64".
  virtual std::string osDescription() const = 0;
  // The screen the app is shown on, in device pixels.
  virtual int screenWidth() const = 0;
  virtual int screenHeight() const = 0;
};

// Device information given at construction: the desktop fills it from the
// running system (`desktop`), tests from their own values.
class FixedDeviceInfo final : public DeviceInfo {
 public:
  FixedDeviceInfo(std::string os, int width, int height) : os_(std::move(os)), width_(width), height_(height) {}

  // The kernel's name, release and machine from uname(2), and the size of
  // the window, which defaults to the 640 x 960 layout.
  static FixedDeviceInfo desktop(int width = 640, int height = 960);

  std::string osDescription() const override { return os_; }
  int screenWidth() const override { return width_; }
  int screenHeight() const override { return height_; }
  void setScreenSize(int width, int height) {
    width_ = width;
    height_ = height;
  }

 private:
  std::string os_;
  int width_;
  int height_;
};

}  // namespace platform
