// The request-key rules of the game-server stand-in, given any request a
// client may send: a path, a payload (its "r" of any kind) and a session or
// none. Each is served, replayed or refused, never more; nothing is kept
// between two inputs. Keys of every state stand ready: used, unused, and
// expired used and unused ones.
#include <cstdint>
#include <memory>
#include <string>

#include "AccountStore.h"
#include "FuzzSupport.h"
#include "RequestKeys.h"
#include "platform/core/Error.h"

namespace {

long long now = 1'900'000'000;

devserver::AccountStore::Limits limits() {
  devserver::AccountStore::Limits l;
  l.clock = [] { return now; };
  return l;
}

struct World {
  devserver::AccountStore store{fuzzsupport::scratchDirectory() / "standin-keys.sqlite", limits()};
  devserver::RequestKeys keys{store};
  std::string account, used, unused, expiredUsed, expiredUnused;
  World() {
    account = store.create("fuzz-password", platform::Value(platform::Record{}));
    expiredUsed = store.issueReqKey(account);
    store.useReqKey(expiredUsed, "money/acquire", R"({"num":2})", true);
    expiredUnused = store.issueReqKey(account);
    now += 2 * 24 * 3600;
    used = store.issueReqKey(account);
    store.useReqKey(used, "money/acquire", R"({"num":1})", true);
    store.storeReply(used, R"({"money":1})");
    unused = store.issueReqKey(account);
  }
};

constexpr const char* kPaths[] = {"money/acquire", "users/me", "messages", "messages/send", "player/loadFriends", ""};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  if (size == 0) return 0;
  const uint8_t selector = data[0];
  std::string input(fuzzsupport::text(data + 1, size - 1));
  platform::Value payload;
  try {
    payload = platform::Value::fromJson(input);
  } catch (const platform::Error&) {
    return 0;
  }
  if (!payload.isRecord()) return 0;
  // The key named "used" or "unused" stands for the live key of that kind.
  if (payload["r"] == platform::Value("used")) payload.set("r", world.used);
  if (payload["r"] == platform::Value("unused")) payload.set("r", world.unused);
  if (payload["r"] == platform::Value("expired-used")) payload.set("r", world.expiredUsed);
  if (payload["r"] == platform::Value("expired-unused")) payload.set("r", world.expiredUnused);
  const std::string path = kPaths[selector % std::size(kPaths)];
  const std::string session = selector & 0x80 ? world.account : "";
  devserver::Database::Transaction transaction(world.store.db());  // rolled back at the end
  const std::string text = payload.toJson();
  auto decision = world.keys.check(session, payload, path, text);
  if (decision.verdict == devserver::RequestKeys::Verdict::Serve)
    (void)world.keys.answer(decision.account, payload, path, text, R"({"ok":1})", 200, true);
  else if (decision.verdict == devserver::RequestKeys::Verdict::Refuse)
    (void)devserver::RequestKeys::word(decision.repeat);
  return 0;
}
