/*
 * Keeps an ordered list of faults to play and hands them out request by request, counting each
 * down under one mutex. The word table links command-line words to kinds.
 */
#include "FaultSwitch.h"


namespace devserver {

namespace {
constexpr FaultSwitch::Word kWords[] = {
    {"hold", FaultSwitch::Kind::Hold, "the reply held for the hold time, the request applied first"},
    {"ng", FaultSwitch::Kind::NG, "{\"status\":\"NG\"} in place of the reply, nothing applied"},
    {"upgrade", FaultSwitch::Kind::Upgrade, "{\"status\":\"UPGRADE\"}"},
    {"maintenance", FaultSwitch::Kind::Maintenance, "{\"status\":\"MAINTENANCE\"}"},
    {"garbage", FaultSwitch::Kind::Garbage, "a body that does not decipher"},
    {"5xx", FaultSwitch::Kind::Empty5xx, "an empty body with the status 503"},
    {"close", FaultSwitch::Kind::CloseMidReply, "the connection closed after half the reply"},
    {"drop", FaultSwitch::Kind::DropAfterApply, "the request applied, the connection closed before the reply"},
    {"empty", FaultSwitch::Kind::EmptyReply, "the status 200 with an empty body"},
    {"used", FaultSwitch::Kind::Used, "{\"status\":\"USED\"} (a code used already)"},
};
}  // namespace

std::span<const FaultSwitch::Word> FaultSwitch::words() { return kWords; }

std::optional<FaultSwitch::Kind> FaultSwitch::kindNamed(std::string_view word) {
  for (const auto& w : kWords)
    if (w.word == word) return w.kind;
  return std::nullopt;
}

void FaultSwitch::set(Kind kind, std::string path, int times, int skip) {
  // In a stored entry 0 would never count down and so would play without end, hence it is dropped
  // here.
  if (times == 0) return;
  std::lock_guard lock(mutex_);
  entries_.push_back({kind, std::move(path), times, skip > 0 ? skip : 0});
}

void FaultSwitch::clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

// The earliest matching entry decides alone; while it is skipping, later matches are not looked
// at. With times 2 and skip 1, the first request passes, the second and third get the fault, and
// the entry is gone.
std::optional<FaultSwitch::Kind> FaultSwitch::take(std::string_view path, bool isApi) {
  std::lock_guard lock(mutex_);
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    bool matches = it->path.empty() ? isApi : it->path == path;
    if (!matches) continue;
    if (it->skip > 0) {
      --it->skip;
      return std::nullopt;
    }
    // Copied first, as the erase below invalidates the iterator.
    Kind kind = it->kind;
    if (it->times > 0 && --it->times == 0) entries_.erase(it);
    return kind;
  }
  return std::nullopt;
}

}  // namespace devserver
