/*
 * Makes fields with equal lists or records share one copy, in two steps. A reader first looks in
 * its own table, which takes no lock and compares raw bytes. Only bytes whose hash is new to that
 * reader go on to the sharded table common to all readers, where the values themselves are
 * compared. Both tables hold pointers to fields, not copies.
 */
#include "models/ValueShare.h"

#include <bit>
#include <cstring>
#include <string_view>

#include "models/TextHash.h"

namespace qwd {

using platform::Value;

void ValueShare::Reader::keep(Value& field, std::span<const uint8_t> bytes) {
  if (!share_ || (!field.isList() && !field.isRecord())) return;
  const uint64_t h = textHash(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  // The entry points at the field itself, so if the shared table below replaces the field's value,
  // later hits in this reader copy the shared value too.
  const auto [at, isNew] = seen_.try_emplace(h, Seen{bytes, &field});
  if (isNew) {
    share_->keep(field, h);
    return;
  }
  // Equal hashes do not prove equal bytes; on a mismatch the field keeps its own value and the
  // first entry stays.
  const Seen& seen = at->second;
  if (seen.bytes.size() == bytes.size() && std::memcmp(seen.bytes.data(), bytes.data(), bytes.size()) == 0)
    field = *seen.field;
}

void ValueShare::keep(Value& field, uint64_t hash) {
  Shard& shard = shards_[hash % kShards];
  std::lock_guard lock(shard.mutex);
  // Only the hash and the field arrive here, not the bytes, so equality is decided on the values.
  const auto [at, isNew] = shard.first.try_emplace(hash, &field);
  // Under a hash already taken by other bytes, the field stays as it is.
  if (!isNew && identical(*at->second, field)) field = *at->second;
}

bool ValueShare::identical(const Value& a, const Value& b) {
  if (a.kind() != b.kind()) return false;
  switch (a.kind()) {
    case Value::Kind::Absent:
    case Value::Kind::Null: return true;
    case Value::Kind::Flag: return a.asFlag() == b.asFlag();
    case Value::Kind::Number: return std::bit_cast<uint64_t>(a.asNumber()) == std::bit_cast<uint64_t>(b.asNumber());
    case Value::Kind::Text: return a.asText() == b.asText();
    case Value::Kind::Date: return a.asDate() == b.asDate();
    case Value::Kind::List: {
      const auto& x = a.asList();
      const auto& y = b.asList();
      if (&x == &y) return true;
      if (x.size() != y.size()) return false;
      for (size_t i = 0; i < x.size(); ++i)
        if (!identical(x[i], y[i])) return false;
      return true;
    }
    case Value::Kind::Record: {
      const auto& x = a.asRecord();
      const auto& y = b.asRecord();
      if (&x == &y) return true;
      if (x.size() != y.size()) return false;
      // The size check above lets j advance without an end test of its own.
      for (auto i = x.begin(), j = y.begin(); i != x.end(); ++i, ++j)
        if (i->first != j->first || !identical(i->second, j->second)) return false;
      return true;
    }
  }
  return false;
}

}  // namespace qwd
