#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qwd {

// The request keys of requests whose replies never came (a transport
// failure, a time-out, a reply that does not read): the server may have used
// each key for its request. A repeat of such a request carries its own key
// again, so that the server answers it as it did the first time and changes
// nothing twice; any other request must not carry a key the server may have
// spent. A request is named by its method, address and payload without the
// key. The few newest are kept.
class KeysInDoubt {
 public:
  static constexpr std::size_t MOST = 8;

  // `request` went out with `key` and its reply never came.
  void lost(const std::string& request, const std::string& key);
  // `request` has its reply: its key is no longer in doubt.
  void answered(const std::string& request);
  // The key `request` carries: its own when it is in doubt, else `latest`.
  std::optional<std::string> keyFor(const std::string& request, const std::optional<std::string>& latest) const;
  // True when `request` is not in doubt and `latest` is a key in doubt: it
  // needs a fresh key first.
  bool needsFreshKey(const std::string& request, const std::optional<std::string>& latest) const;
  void clear() { lost_.clear(); }

 private:
  std::vector<std::pair<std::string, std::string>> lost_;  // (request, key), oldest first
};

}  // namespace qwd
