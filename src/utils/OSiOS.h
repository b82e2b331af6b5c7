#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace qwd {

// Classifies the device from the operating-system description: whether it
// is an iOS device or simulator, its kind and its generation. One instance,
// made on first use from the platform's description; the shell derives the
// device class flag from it (generations 4, 5 and newer are recent).
class OSiOS {
 public:
  static constexpr const char* DEVICE_IPOD = "deviceipod";
  static constexpr const char* DEVICE_IPHONE = "deviceiphone";
  static constexpr const char* DEVICE_IPAD = "deviceipad";
  static constexpr double GENERATION_0 = 0;
  static constexpr double GENERATION_1 = 1;
  static constexpr double GENERATION_2 = 2;
  static constexpr double GENERATION_3 = 3;
  static constexpr double GENERATION_4 = 4;
  static constexpr double GENERATION_5 = 5;
  // A model too new to be named: the largest finite 64-bit real.
  static constexpr double GENERATION_NEWER = 1.7976931348623157e308;

  // What the classifier finds in a description.
  struct Classification {
    bool isiOS = false;
    bool isSimulator = false;
    std::optional<std::string> type;
    std::optional<double> generation;
  };

  // The single instance, made on first use from the platform's
  // operating-system description.
  static const OSiOS& getInstance();

  static bool isiOS() { return getInstance().c_.isiOS; }
  static bool isSimulator() { return getInstance().c_.isSimulator; }
  // Unset on a device that is not an iOS device.
  static std::optional<std::string> type() { return getInstance().c_.type; }
  static std::optional<double> generation() { return getInstance().c_.generation; }

  // Classifies a description; `verticalResolution` (pixels) decides for a
  // simulator. Any text is accepted.
  static Classification classify(std::string_view osDescription, double verticalResolution);

  OSiOS(const OSiOS&) = delete;
  OSiOS& operator=(const OSiOS&) = delete;

 private:
  explicit OSiOS(Classification c) : c_(std::move(c)) {}

  Classification c_;
};

}  // namespace qwd
