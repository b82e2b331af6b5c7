#pragma once

namespace qwd {

class GameShell;

// The shell that the tutorial's scenes reach for the retry dialog: set by
// the tutorial page while it is open, null otherwise. Not owned.
class TutorialShell {
 public:
  TutorialShell() = delete;
  static GameShell* current() { return current_; }
  static void set(GameShell* shell) { current_ = shell; }
  static void resetClassState() { current_ = nullptr; }

 private:
  static inline GameShell* current_ = nullptr;
};

}  // namespace qwd
