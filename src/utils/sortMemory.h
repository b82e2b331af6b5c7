#pragma once

#include <string>
#include <vector>

namespace qwd {

// The order a list screen keeps between visits and restarts, stored in the
// key-value store under "_sortConfig-" + the list's context. Only one of the
// list's own keys is ever handed out: nothing stored, or a stored value that
// is none of them, gives the default.
class sortMemory {
 public:
  // `keys` are the list's orders; `fallback` is the default order.
  sortMemory(std::string context, std::vector<std::string> keys, std::string fallback);

  // The stored order, or the default.
  std::string load() const;
  // Stores `key` (one of the keys; anything else is stored as the default).
  void save(const std::string& key) const;
  bool knows(const std::string& key) const;

  const std::string& context() const { return context_; }
  const std::vector<std::string>& keys() const { return keys_; }
  // The position of `key` among the keys (the sort popup's marked choice);
  // the default's position for an unknown key.
  int indexOf(const std::string& key) const;

 private:
  std::string context_;
  std::vector<std::string> keys_;
  std::string fallback_;
};

}  // namespace qwd
