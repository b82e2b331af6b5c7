#pragma once

#include <string>
#include <vector>

#include "models/io/RESTClient.h"
#include "platform/core/Promise.h"
#include "platform/core/Value.h"

namespace qwd {

// The rewards that go as a pair of calls, a mark the server keeps and then
// the grant ("users/markTasksPaid" then the task's reward; "story/
// markEventPlayed" then the daily gift's items, or the daily soldier drawn
// from its lot and made owned), written down in the
// player's store so that a run killed or cut off between the two cannot
// leave a reward marked as received and never granted.
//
// A pair is written before its mark is sent; each grant request is written,
// exactly as it leaves (path, payload, request key), just before it leaves;
// the pair is struck once its grants have succeeded. At the next start the
// client finishes what is left: a grant that was sent is repeated exactly,
// which the server answers with its first reply when it had applied it, so
// the reward is granted once; a pair whose mark the player record shows and
// whose grant never left is granted then; a pair whose mark never took is
// struck. Pairs are kept per player (username). Class-level; event thread
// only. Every change is written out at once.
class RewardJournal {
 public:
  static constexpr const char* KEY = "rewardJournal";
  // Pair kinds.
  static constexpr const char* TASK = "task";  // id: the task's staticID
  static constexpr const char* GIFT = "gift";  // id: the gift's story-event mark
  static constexpr const char* SOLDIER = "soldier";  // id: the soldier's story-event mark

  struct Grant {
    std::string path;
    platform::Value payload;  // as sent, the request key "r" included
  };
  struct Pair {
    std::string username;
    std::string kind;
    std::string id;
    platform::Record items;  // the daily gift's items
    std::string lot;         // the lot the daily soldier is drawn from
    // The grant requests sent so far, in the order they first left; a
    // request sent again replaces its path's entry.
    std::vector<Grant> grants;

    bool sent(const std::string& path) const;
  };

  // Whether pairs are written down: with server sync on (offline the
  // changes are the device's own).
  static bool inUse();

  // Writes pair (kind, id) of the signed-in player down with nothing sent,
  // replacing one of the same kind and id. Does nothing unless `inUse`.
  static void begin(const std::string& kind, const std::string& id, const platform::Record& items = {},
                    const std::string& lot = "");
  // While the result lives, the POSTs queued are written into the player's
  // pair (kind, id) as they leave (nothing when there is no such pair).
  static RESTClient::WatchSends noteGrants(const std::string& kind, const std::string& id);
  // Strikes the player's pair (kind, id).
  static void end(const std::string& kind, const std::string& id);

  // The pairs of `username`, oldest first. Entries that do not read as a
  // pair are left out.
  static std::vector<Pair> pending(const std::string& username);
  // The pairs of `username` in `stored`, the store's entry under KEY (a
  // damaged entry gives what of it reads as pairs; anything else none).
  static std::vector<Pair> read(const platform::Value& stored, const std::string& username);
  // The username of the signed-in player, as stored ("" when none).
  static std::string currentUser();

  // Sends each grant of `pair` again exactly as it went, one after the
  // other; each reply becomes the player (`Me::my`). Resolves with the paths
  // of the grants the server answered; one it refuses (a status in its
  // reply: it never applied that request) is left out and the next one is
  // sent. Rejects with the first failure of the exchange itself (no reply),
  // after which nothing more is sent; the pair stays written.
  static platform::Promise<std::vector<std::string>> repeatGrants(const Pair& pair);
  // Whether `e` is the server's refusal of a request (its reply named a
  // status), as opposed to a failed exchange.
  static bool isRefusal(const platform::Error& e);

 private:
  static platform::Value::List load();
  static void store(platform::Value::List pairs);
};

}  // namespace qwd
