#pragma once

#include <string>
#include <vector>

#include "models/io/RESTClient.h"
#include "platform/core/Promise.h"
#include "platform/core/Value.h"

namespace qwd {

// The rewards that go as a pair of calls, a mark the server keeps and the
// grant ("users/markTasksPaid" then the task's reward; "story/
// markEventPlayed" then the daily gift's items, or the daily soldier drawn
// from its lot and made owned; a castle's one-time drop, its mark and then
// its magic stones), written down in the player's store so that a run
// killed or cut off between the two cannot leave a reward marked as
// received and never granted, nor grant it twice.
//
// A pair is written before its mark is sent; each grant request is written,
// exactly as it leaves (path, payload, request key), just before it leaves;
// the pair is struck once its grants have succeeded. At the next start the
// client finishes what is left: a grant that was sent is repeated exactly.
// The server answers a repeat it had applied with its first reply, or, once
// that reply is no longer kept or the key has expired, with a refusal that
// says it was applied; either way the reward counts as granted, once. Only a
// repeat the server says it never applied may be granted afresh; a refusal
// that says neither is never granted again. A pair whose mark the player
// record shows and whose grant never left is granted then; a pair whose
// mark never took is struck. Pairs are kept per player (username).
// Class-level; event thread only. Every change is written out at once.
class RewardJournal {
 public:
  static constexpr const char* KEY = "rewardJournal";
  // Pair kinds.
  static constexpr const char* TASK = "task";  // id: the task's staticID
  static constexpr const char* GIFT = "gift";  // id: the gift's story-event mark
  static constexpr const char* SOLDIER = "soldier";  // id: the soldier's story-event mark
  // id: the castle's one-time drop mark; items: {"credit": the magic stones
  // granted after it}. Its drop (a card or an item) is granted before the
  // mark: a run cut off between them has the mark sent at the next start.
  static constexpr const char* SIEGE = "siege";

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

  // What the server said of the grants of a pair sent again.
  struct Repeats {
    // Answered with the player, or refused as a repeat the server had
    // applied: granted once.
    std::vector<std::string> granted;
    // Refused as a repeat the server never applied: may be granted afresh.
    std::vector<std::string> notApplied;
    // Refused without saying whether it was applied: never sent again.
    std::vector<std::string> undecided;

    // Whether the grant of `path` is done with: granted, or never to be
    // sent again.
    bool settled(const std::string& path) const;
  };
  // Sends each grant of `pair` again exactly as it went, one after the
  // other; each reply that holds the player becomes the player (`Me::my`).
  // Once a grant was answered as applied (with its first reply, which holds
  // nothing of what changed since, or with the refusal that says so), the
  // player is fetched again ("users/me") before the promise resolves, so
  // that what is shown and decided on is what the server holds. Rejects
  // with the first failure of the exchange itself (no reply), after which
  // nothing more is sent; the pair stays written.
  static platform::Promise<Repeats> repeatGrants(const Pair& pair);

  // What the server's refusal of a repeated request says of it.
  enum class Repeat { Unknown, Applied, NotApplied };
  // The "repeat" of the reply that came with the failure `e` ("applied",
  // "not-applied"); Unknown for any other failure.
  static Repeat repeatOf(const platform::Error& e);
  // Whether `e` is the server's refusal of a request (its reply named a
  // status, or came with a failing HTTP status other than 401, which
  // refuses the session), as opposed to a failed exchange.
  static bool isRefusal(const platform::Error& e);

 private:
  static platform::Value::List load();
  static void store(platform::Value::List pairs);
};

}  // namespace qwd
