#include "platform/store/Crc32.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

using platform::crc32;

namespace {

std::span<const std::uint8_t> bytesOf(std::string_view s) {
  return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

// The CRC one bit at a time, as the polynomial defines it.
std::uint32_t bitwise(std::span<const std::uint8_t> bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::uint8_t b : bytes) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
  }
  return c ^ 0xFFFFFFFFu;
}

TEST(Crc32Test, KnownValues) {
  EXPECT_EQ(crc32(bytesOf("")), 0u);
  EXPECT_EQ(crc32(bytesOf("123456789")), 0xCBF43926u);
  EXPECT_EQ(crc32(bytesOf("The quick brown fox jumps over the lazy dog")), 0x414FA339u);
}

// Every length around the eight-byte steps, at every alignment, read whole
// and in two pieces continued one from the other.
TEST(Crc32Test, AnyLengthAndSplitMatchesTheBitwiseCrc) {
  std::vector<std::uint8_t> data(80);
  for (size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 131 + 7);
  for (size_t from = 0; from < 8; ++from)
    for (size_t n = 0; from + n <= data.size(); ++n) {
      const auto part = std::span(data).subspan(from, n);
      const std::uint32_t expected = bitwise(part);
      ASSERT_EQ(crc32(part), expected) << from << "+" << n;
      const size_t cut = n / 3;
      ASSERT_EQ(crc32(part.subspan(cut), crc32(part.subspan(0, cut))), expected) << from << "+" << n << " cut " << cut;
    }
}

}  // namespace
