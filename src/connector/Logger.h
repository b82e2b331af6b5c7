#pragma once

#include <cstdint>
#include <string_view>

namespace qwd {

// Checkpoint and category lines in the debug output. Constructed once at
// start-up; its operations are class-level. Callers never pass passwords,
// tokens, keys, secrets or request and reply bodies.
class Logger {
 public:
  Logger() = default;

  // Writes one line: the name.
  static void passCheckPoint(std::string_view name);

  // Writes one line: the category, " : " and the message. The level and any
  // further values are not written.
  template <class... Further>
  static void log(std::string_view category, int32_t level, std::string_view message, const Further&...) {
    write(category, level, message);
  }

  // Appends [category, num] to the page trail in the key-value store
  // (PageTrail).
  static void recordTransition(std::string_view category, double num);

 private:
  static void write(std::string_view category, int32_t level, std::string_view message);
};

}  // namespace qwd
