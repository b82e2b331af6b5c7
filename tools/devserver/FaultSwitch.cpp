#include "FaultSwitch.h"

#include <utility>

namespace devserver {

namespace {
constexpr std::pair<std::string_view, FaultSwitch::Kind> kWords[] = {
    {"hold", FaultSwitch::Kind::Hold},
    {"ng", FaultSwitch::Kind::NG},
    {"upgrade", FaultSwitch::Kind::Upgrade},
    {"maintenance", FaultSwitch::Kind::Maintenance},
    {"garbage", FaultSwitch::Kind::Garbage},
    {"5xx", FaultSwitch::Kind::Empty5xx},
    {"close", FaultSwitch::Kind::CloseMidReply},
    {"drop", FaultSwitch::Kind::DropAfterApply},
    {"empty", FaultSwitch::Kind::EmptyReply},
    {"used", FaultSwitch::Kind::Used},
};
}  // namespace

std::optional<FaultSwitch::Kind> FaultSwitch::kindNamed(std::string_view word) {
  for (const auto& [name, kind] : kWords)
    if (name == word) return kind;
  return std::nullopt;
}

void FaultSwitch::set(Kind kind, std::string path, int times, int skip) {
  if (times == 0) return;
  std::lock_guard lock(mutex_);
  entries_.push_back({kind, std::move(path), times, skip > 0 ? skip : 0});
}

void FaultSwitch::clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

std::optional<FaultSwitch::Kind> FaultSwitch::take(std::string_view path, bool isApi) {
  std::lock_guard lock(mutex_);
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    bool matches = it->path.empty() ? isApi : it->path == path;
    if (!matches) continue;
    if (it->skip > 0) {
      --it->skip;
      return std::nullopt;
    }
    Kind kind = it->kind;
    if (it->times > 0 && --it->times == 0) entries_.erase(it);
    return kind;
  }
  return std::nullopt;
}

}  // namespace devserver
