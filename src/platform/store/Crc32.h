#pragma once

#include <cstdint>
#include <span>

namespace platform {

// CRC-32 (the polynomial of zip and PNG) of `bytes`, continuing from `crc`
// (0 to start), so that several pieces can be checked as one.
std::uint32_t crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc = 0);

}  // namespace platform
