// Me's modifiers of the tasks, the counters, the known enemies and the
// player's profile (nickname, greeting, preference, tokens, records), with
// their local twins.
#include "models/dynamics/Me.h"

#include <algorithm>

#include "models/dynamics/MeTwins.h"

namespace qwd {

using platform::Error;
using platform::Promise;
using platform::Record;
using platform::Value;

namespace {

// A refusal the server answers with a status of its own (a nickname it
// does not take): the failure value is that reply, as online.
[[noreturn]] void refuseWithStatus(const std::string& status, const std::string& why) {
  // The status is both the error's text and a field of its detail record, so a caller can read it
  // from either.
  throw Error(status, Value(Record{{"status", status}, {"reason", why}}));
}
// The number of characters of a UTF-8 text.
size_t characters(std::string_view text) {
  // Counts the bytes that do not continue a character, which in UTF-8 have the form 10xxxxxx. "é"
  // is C3 A9: C3 masked with C0 gives C0 and counts, A9 gives 80 and does not, so the result is 1.
  // A combining mark counts as a character of its own.
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

}  // namespace

Promise<void> Me::markTasksCleared(const std::vector<std::string>& taskSIDs, bool sw) {
  return wrapperForModifier(sw, "users/markTasksCleared", Record{{"taskSIDs", meTwins::textList(taskSIDs)}},
                            [taskSIDs](Record& own) {
                              // A paid mark stays paid, as on the server.
                              Record& status = meTwins::recordAt(own, "taskStatus");
                              // False stands for cleared but unpaid, true for paid. Writing false
                              // over an existing entry would make a paid task look unpaid again.
                              for (const auto& id : taskSIDs)
                                if (!status.has(id)) status.set(id, false);
                            });
}

Promise<void> Me::markTasksPaid(const std::vector<std::string>& taskSIDs, bool sw) {
  return wrapperForModifier(sw, "users/markTasksPaid", Record{{"taskSIDs", meTwins::textList(taskSIDs)}},
                            [taskSIDs](Record& own) {
                              // Sets true whether or not the task had a cleared mark before. An
                              // empty id list leaves the record untouched, as recordAt is called
                              // inside the loop.
                              for (const auto& id : taskSIDs) meTwins::recordAt(own, "taskStatus").set(id, true);
                            });
}

Promise<void> Me::setNickName(const std::string& nickname, const std::string& code, bool sw) {
  Record payload{{"nickname", nickname}};
  // The code goes out just when one is given. The twin does not look at it.
  if (!code.empty()) payload.set("code", code);
  return wrapperForModifier(sw, "users/setNickName", payload, [nickname](Record& own) {
    const auto length = characters(nickname);
    // Both bounds are allowed: 1 and 20 characters pass, an empty name or 21 characters is
    // refused. The check stands before the write, so a refused name leaves the old one in place.
    // It counts characters, not bytes, so 20 three-byte characters pass although they take 60
    // bytes.
    if (length < 1 || length > 20) refuseWithStatus("INVALID", "a nickname is 1 to 20 characters");
    own.set("nickName", nickname);
  });
}

Promise<void> Me::setGreetingForOthers(const std::string& greeting, bool sw) {
  return wrapperForModifier(sw, "users/setGreetingForOthers", Record{{"greeting", greeting}}, [greeting](Record&) {
    // The twin checks the length and stores nothing in the own record. 68 characters pass, 69 are
    // refused, and an empty greeting is accepted.
    if (characters(greeting) > 68) meTwins::refuse("greeting must be a text of at most 68 characters");
  });
}

Promise<void> Me::setPreference(const Record& changes, bool sw) {
  return wrapperForModifier(sw, "users/setPreference", Record{{"preference", changes}}, [changes](Record& own) {
    Record& pref = meTwins::recordAt(own, "preference");
    // Merges key by key instead of replacing the record: {a: 1, b: 2} with the change {b: 3}
    // becomes {a: 1, b: 3}. Callers can therefore pass just the settings that changed.
    for (const auto& [key, value] : changes) pref.set(key, value);
  });
}

Promise<void> Me::markTasksRead(const std::vector<std::string>& taskSIDs, bool sw) {
  return wrapperForModifier(sw, "users/markTasksRead", Record{{"taskSIDs", meTwins::textList(taskSIDs)}},
                            [taskSIDs](Record& own) {
                              // Ids are appended in the order given with no look for an earlier
                              // entry, so an id passed twice is listed twice.
                              for (const auto& id : taskSIDs) meTwins::listAt(own, "tasksKnown").emplace_back(id);
                            });
}

Promise<void> Me::addKnownEnemies(const std::vector<std::string>& enemySIDs, bool sw) {
  return wrapperForModifier(sw, "users/addKnownEnemies", Record{{"enemySIDs", meTwins::textList(enemySIDs)}},
                            [enemySIDs](Record& own) {
                              // The list is created on the first id when the record has none. A
                              // call without ids changes nothing.
                              for (const auto& id : enemySIDs) meTwins::listAt(own, "knownEnemies").emplace_back(id);
                            });
}

Promise<void> Me::addToCounter(const std::string& counterName, const Record& amounts, bool sw) {
  return wrapperForModifier(sw, "users/addToCounter",
                            Record{{"counterName", counterName}, {"id2numberToBeAdded", amounts}},
                            [counterName, amounts](Record& own) {
                              // The counter's name is itself a key at the top of the own record,
                              // so it must be the name of a counter and not of some other field,
                              // which recordAt would replace if it is not a record.
                              Record& counter = meTwins::recordAt(own, counterName);
                              // Amounts are added, not set: a count of 4 with 2 to add becomes 6.
                              // A key that was not there starts from 0, and an amount that is not
                              // a number adds 0.
                              for (const auto& [key, n] : amounts) meTwins::addTo(counter, key, n.numberOr(0));
                            });
}

Promise<void> Me::setDifficultyOfTask(double difficulty, bool sw) {
  // Zero means there is nothing to set, so the call succeeds at once without a request or an edit.
  if (difficulty == 0) return Promise<void>::resolved();
  return wrapperForModifier(sw, "users/setDifficultyOfTask", Record{{"difficulty", difficulty}},
                            [difficulty](Record& own) {
                              // Written as a negated comparison so that NaN is refused too;
                              // difficulty < 1 would be false for NaN and let it through. A value
                              // such as 0.5 is also refused.
                              if (!(difficulty >= 1)) meTwins::refuse("difficulty must be 1 or more");
                              own.set("difficultyOfTask", difficulty);
                            });
}

Promise<void> Me::initializeCounters(const std::string& counterName, const std::vector<std::string>& keys, bool sw) {
  Record payload{{"counterName", counterName}};
  // Leaving the keys out has a meaning of its own, the whole counter, so an empty list is not sent
  // as a list.
  if (!keys.empty()) payload.set("keysOfCounters", meTwins::textList(keys));
  return wrapperForModifier(sw, "users/initializeCounters", payload, [counterName, keys](Record& own) {
    // Without keys the call names the whole counter.
    if (keys.empty()) own.set(counterName, Record{});
    // Erases just the named entries and keeps the rest. addTo later counts an erased entry from 0
    // again. With no keys the loop does not run, and the reset above has done the work.
    for (const auto& key : keys) meTwins::recordAt(own, counterName).erase(key);
  });
}

Promise<void> Me::setTokenId(const std::string& tokenKind, const std::string& token, bool sw) {
  // An empty token is not sent, so it cannot overwrite one stored earlier.
  if (token.empty()) return Promise<void>::resolved();
  // The kind of token serves as the payload's field name and as the key in the own record, so both
  // sides must use the same names.
  return wrapperForModifier(sw, "users/setTokenId", Record{{tokenKind, token}},
                            [tokenKind, token](Record& own) { own.set(tokenKind, token); });
}

Promise<void> Me::setRecord(const std::string& category, double count, double combo, double score, double comboTime,
                            double totalTime, bool sw) {
  return wrapperForModifier(sw, "users/setRecord",
                            Record{{"category", category},
                                   {"count", count},
                                   {"combo", combo},
                                   {"score", score},
                                   {"comboTime", comboTime},
                                   {"totalTime", totalTime}},
                            [=](Record& own) {
                              // One record holds the figures of all categories, told apart by a
                              // key prefix: category "daily" writes dailyCount, dailyCombo and so
                              // on.
                              Record& record = meTwins::recordAt(own, "record");
                              // The values replace what was there without a comparison, so a lower
                              // score overwrites a higher one. Deciding whether a result is worth
                              // recording is up to the caller.
                              record.set(category + "Count", count);
                              record.set(category + "Combo", combo);
                              record.set(category + "Score", score);
                              record.set(category + "ComboTime", comboTime);
                              record.set(category + "TotalTime", totalTime);
                            });
}

}  // namespace qwd
