#pragma once

#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace devserver {

// The faults the server can play instead of (or after) a normal reply, for
// tests and for a person trying the client's error paths. Thread-safe.
class FaultSwitch {
 public:
  enum class Kind {
    Hold,         // the reply held for the hold time (past the client's time-out); a player call is applied first
    NG,           // {"status": "NG"}
    Upgrade,      // {"status": "UPGRADE"}
    Maintenance,  // {"status": "MAINTENANCE"}
    Garbage,      // a body that does not decipher
    Empty5xx,     // an empty body with the status 503
    CloseMidReply,  // the connection closed after half the reply
    DropAfterApply,  // the change is applied and kept, the connection closed before the reply
    EmptyReply,      // the status 200 with an empty body (no record)
    Used             // {"status": "USED"} (a promotion code already used)
  };

  // A kind's command-line word and what it does, for the help.
  struct Word {
    std::string_view word;
    Kind kind;
    std::string_view what;
  };
  // Every kind's word ("hold", "ng", "upgrade", "maintenance", "garbage",
  // "5xx", "close", "drop", "empty", "used").
  static std::span<const Word> words();
  // The kind named by its command-line word, or nothing.
  static std::optional<Kind> kindNamed(std::string_view word);

  // Plays `kind` for requests of `path` (a player API path such as
  // "users/me", or a static path such as "collections/areas.csvc"; empty:
  // any player API request). `times` requests, or every one when negative,
  // after the first `skip` matching requests have passed untouched.
  void set(Kind kind, std::string path = {}, int times = -1, int skip = 0);
  void clear();

  // The fault for this request, counting it down. `isApi` tells whether the
  // path is a player API path (only those match a fault without a path).
  std::optional<Kind> take(std::string_view path, bool isApi);

 private:
  struct Entry {
    Kind kind;
    std::string path;
    int times;
    int skip;
  };
  std::mutex mutex_;
  std::vector<Entry> entries_;
};

}  // namespace devserver
