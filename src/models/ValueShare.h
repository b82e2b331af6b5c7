#pragma once

#include <array>
#include <cstdint>
#include <mutex>
#include <span>
#include <unordered_map>

#include "platform/core/Value.h"

namespace qwd {

// Equal lists and records read from one cache file, kept once. Master data
// repeats small lists (coordinates, drop ratios, button sets) across many
// rows; a value field whose bytes equal those of a field read before becomes
// a copy of that field, sharing its list or record (a value copies a shared
// list or record before it is changed, so no row sees another row's change).
//
// Safe from several threads at once. The fields it was given must stay where
// they are, unchanged, for as long as it is used.
class ValueShare {
 public:
  // What one reader of part of the file keeps of the values it read, so
  // that a value it read before is found again without waiting on other
  // readers. Used by one thread; the bytes it was given must stay in place
  // while it is used.
  class Reader {
   public:
    // Without a share (null), every field keeps its own value.
    explicit Reader(ValueShare* share) : share_(share) {}
    // `field` was just read from `bytes`: makes it a copy of an identical
    // field read before, or keeps it for the fields read after. Other values
    // than lists and records hold nothing to share and are left alone.
    void keep(platform::Value& field, std::span<const uint8_t> bytes);

   private:
    struct Seen {
      std::span<const uint8_t> bytes;
      const platform::Value* field;
    };
    ValueShare* share_;
    std::unordered_map<uint64_t, Seen> seen_;
  };

  // Equal in every bit: kinds, numbers (so 0 and -0 differ, and a NaN equals
  // a NaN of the same bits), texts, dates, list elements and record entries
  // in their order.
  static bool identical(const platform::Value& a, const platform::Value& b);

 private:
  // As `Reader::keep`, across readers.
  void keep(platform::Value& field, uint64_t hash);

  struct Shard {
    std::mutex mutex;
    // The first field read under each hash of the bytes.
    std::unordered_map<uint64_t, const platform::Value*> first;
  };
  static constexpr size_t kShards = 16;
  std::array<Shard, kShards> shards_;
};

}  // namespace qwd
