/*
 * Sends checkpoint and category lines to the platform's debug output, while page transitions go to
 * PageTrail, which stores them instead.
 */
#include "connector/Logger.h"

#include <string>

#include "connector/PageTrail.h"
#include "platform/core/Log.h"

namespace qwd {

void Logger::passCheckPoint(std::string_view name) { platform::debugLine(name); }

void Logger::recordTransition(std::string_view category, double num) { PageTrail::recordTransition(category, num); }

void Logger::write(std::string_view category, int32_t, std::string_view message) {
  std::string line;
  // The 3 is the length of " : ".
  line.reserve(category.size() + 3 + message.size());
  line.append(category).append(" : ").append(message);
  platform::debugLine(line);
}

}  // namespace qwd
