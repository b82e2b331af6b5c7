#include "models/io/ByteCodec.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

// Cache files are summed in pieces (lead, text pool, rows): any cut of the
// bytes into pieces must give the sum of the whole.
TEST(Checksum64Test, PiecesSumLikeTheWhole) {
  std::mt19937 random(7);
  for (size_t size : {0u, 1u, 7u, 31u, 32u, 33u, 64u, 100u, 1000u}) {
    std::vector<uint8_t> bytes(size);
    for (auto& b : bytes) b = static_cast<uint8_t>(random());
    const uint64_t whole = qwd::checksum64(bytes.data(), bytes.size());
    for (size_t cut1 = 0; cut1 <= size; cut1 += 1 + size / 13) {
      for (size_t cut2 = cut1; cut2 <= size; cut2 += 1 + size / 7) {
        SCOPED_TRACE(testing::Message() << size << " cut at " << cut1 << " and " << cut2);
        qwd::Checksum64 sum;
        sum.update(bytes.data(), cut1).update(bytes.data() + cut1, cut2 - cut1).update(bytes.data() + cut2, size - cut2);
        EXPECT_EQ(sum.value(), whole);
      }
    }
  }
  const std::vector<uint8_t> a{1, 2, 3}, b{1, 2, 4};
  EXPECT_NE(qwd::checksum64(a.data(), a.size()), qwd::checksum64(b.data(), b.size()));
}

}  // namespace
