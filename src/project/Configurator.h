#pragma once

#include <span>
#include <string>
#include <string_view>

#include "config/Production.h"
#include "config/Settings.h"

namespace qwd {

// Copies the environment's settings into the classes that use them, once,
// before the shell exists, and keeps the environment readable for the pages
// that open its links.
class Configurator {
 public:
  Configurator() = delete;

  // One row of the copy step: a setting and its receiver. `copy` is empty
  // for a receiver that this client does not have (the row keeps its place
  // in the order and nothing is copied). `show` gives the value for the debug output; it is
  // empty for tokens, keys and the fixed user, which are never written.
  struct CopyStep {
    std::string_view setting;
    std::string_view receiver;
    void (*copy)(const Production&);
    std::string (*show)(const Production&);
  };

  // Makes `Production` from `settings` (throws SettingsError when they do
  // not fit it), sets `envConfig`, runs `ConfiguratorAndroid::init`, then
  // copies every setting of `copySteps` in order. Writes the environment's
  // name and the copied switches and bases to the debug output (a user name
  // and password inside a base's address shown as "***").
  static void init(const Settings& settings = Settings::offlineDefault());

  // The active environment. Throws platform::Error before `init`.
  static const Production& envConfig();
  // Forgets the environment: `envConfig` throws again until the next `init`.
  // The receivers keep what was copied into them.
  static void resetEnvironment();

  // The copy order.
  static std::span<const CopyStep> copySteps();
};

}  // namespace qwd
