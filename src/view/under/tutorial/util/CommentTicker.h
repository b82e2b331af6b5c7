#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Timer.h"

namespace qwd {

// The one typewriter of the program: types the text started last, one
// 16-bit unit more every 30 ms. `start` first stops any text being typed
// (that box keeps the part it had shown), gives the callback the first unit
// at once and one unit more at every step; once the whole text is shown the
// ticker stops. An empty text is given once, empty. Runs on the event
// loop's timer turns.
class CommentTicker {
 public:
  static constexpr int64_t STEP_MS = 30;
  using Progress = std::function<void(const std::string& shown)>;

  CommentTicker() = delete;

  static void start(const std::string& text, Progress progress);
  // Ends the typing without a further call.
  static void stop();
  // Whether a text is being typed.
  static bool running() { return interval != nullptr; }

  static inline std::unique_ptr<platform::Timer> interval;
  static void resetClassState() {
    stop();
    retired_.clear();
    inStep_ = false;
  }

 private:
  static void step();

  static inline std::u16string text_;
  static inline size_t count_ = 1;
  static inline Progress progress_;
  static inline bool inStep_ = false;
  static inline std::vector<std::unique_ptr<platform::Timer>> retired_;
};

}  // namespace qwd
