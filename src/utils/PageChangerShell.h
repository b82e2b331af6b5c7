#pragma once

namespace platform {
class DisplayObjectContainer;
}

namespace qwd {

// What the page changer asks of the shell. `Game` implements it.
class PageChangerShell {
 public:
  virtual ~PageChangerShell() = default;

  // Removes every child of `container`, first to last. The changer calls it
  // on the old page layer at the end of a transition, after the closer ran.
  virtual void deleteItem(platform::DisplayObjectContainer& container) = 0;
};

}  // namespace qwd
