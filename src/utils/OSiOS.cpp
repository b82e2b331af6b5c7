#include "utils/OSiOS.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/core/Value.h"
#include "platform/device/Devices.h"

namespace qwd {

namespace {

// One row of the model table: the generation when the test on the major and
// minor numbers holds; the rows of a kind are tried in order.
struct GenerationRule {
  std::function<bool(double major, double minor)> holds;
  double generation;
};

struct ModelRow {
  const char* contains;
  const char* type;
  std::vector<GenerationRule> rules;  // none holding: GENERATION_NEWER
};

const std::vector<ModelRow>& modelTable() {
  static const std::vector<ModelRow> table = {
      {"ipod", OSiOS::DEVICE_IPOD,
       {{[](double a, double) { return a < 4; }, OSiOS::GENERATION_0},
        {[](double a, double) { return a == 4; }, OSiOS::GENERATION_1},
        {[](double a, double) { return a == 5; }, OSiOS::GENERATION_2}}},
      {"iphone", OSiOS::DEVICE_IPHONE,
       {{[](double a, double) { return a <= 2; }, OSiOS::GENERATION_0},
        {[](double a, double) { return a == 3; }, OSiOS::GENERATION_1},
        {[](double a, double) { return a == 4; }, OSiOS::GENERATION_2},
        {[](double a, double) { return a == 5; }, OSiOS::GENERATION_4}}},
      {"ipad", OSiOS::DEVICE_IPAD,
       {{[](double a, double) { return a <= 1; }, OSiOS::GENERATION_1},
        {[](double a, double) { return a == 2; }, OSiOS::GENERATION_2},
        {[](double a, double b) { return a == 3 && b == 4; }, OSiOS::GENERATION_5},
        {[](double a, double) { return a == 3; }, OSiOS::GENERATION_3}}},
  };
  return table;
}

// A simulator by its vertical resolution, tested in order.
struct SimulatorRow {
  std::function<bool(double)> holds;
  const char* type;
  double generation;
};

const std::vector<SimulatorRow>& simulatorTable() {
  static const std::vector<SimulatorRow> table = {
      {[](double v) { return v > 1136; }, OSiOS::DEVICE_IPAD, OSiOS::GENERATION_3},
      {[](double v) { return v == 1024; }, OSiOS::DEVICE_IPAD, OSiOS::GENERATION_2},
      {[](double v) { return v == 1136; }, OSiOS::DEVICE_IPHONE, OSiOS::GENERATION_3},
      {[](double v) { return v > 480; }, OSiOS::DEVICE_IPHONE, OSiOS::GENERATION_2},
      {[](double) { return true; }, OSiOS::DEVICE_IPHONE, OSiOS::GENERATION_0},
  };
  return table;
}

std::vector<std::string_view> splitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (;;) {
    size_t hit = text.find(separator, start);
    parts.push_back(text.substr(start, hit == std::string_view::npos ? std::string_view::npos : hit - start));
    if (hit == std::string_view::npos) return parts;
    start = hit + 1;
  }
}

// The first run of digits and dots, read as a number (NaN when none).
double majorOf(std::string_view name) {
  size_t b = name.find_first_of("0123456789.");
  if (b == std::string_view::npos) return std::nan("");
  size_t e = name.find_first_not_of("0123456789.", b);
  return platform::textToNumber(name.substr(b, e == std::string_view::npos ? std::string_view::npos : e - b));
}

}  // namespace

OSiOS::Classification OSiOS::classify(std::string_view osDescription, double verticalResolution) {
  std::string lower(osDescription);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; });
  Classification c;
  c.isiOS = lower.find("iphone os") != std::string::npos;
  if (!c.isiOS) return c;

  // A description with fewer than four words names no model: it is read as
  // a simulator's.
  auto words = splitAt(lower, ' ');
  std::string_view model = words.size() > 3 ? words[3] : std::string_view();
  auto parts = splitAt(model, ',');
  std::string_view name = parts[0];
  double minor = parts.size() > 1 ? platform::textToNumber(parts[1]) : std::nan("");
  double major = majorOf(name);
  c.generation = GENERATION_NEWER;

  for (const ModelRow& row : modelTable()) {
    if (name.find(row.contains) == std::string_view::npos) continue;
    c.type = row.type;
    for (const GenerationRule& rule : row.rules) {
      if (rule.holds(major, minor)) {
        c.generation = rule.generation;
        break;
      }
    }
    return c;
  }

  c.isSimulator = true;
  for (const SimulatorRow& row : simulatorTable()) {
    if (row.holds(verticalResolution)) {
      c.type = row.type;
      c.generation = row.generation;
      break;
    }
  }
  return c;
}

const OSiOS& OSiOS::getInstance() {
  // The device services in use at first call say what the device is.
  static const OSiOS instance = [] {
    const platform::DeviceInfo& info = platform::Devices::info();
    return OSiOS(classify(info.osDescription(), info.screenHeight()));
  }();
  return instance;
}

}  // namespace qwd
