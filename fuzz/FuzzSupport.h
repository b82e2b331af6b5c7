#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace fuzzsupport {

// The fuzzer's bytes as text.
inline std::string_view text(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A data directory of its own for the whole run (removed at exit), made the
// client's data directory root. Debug output is silenced.
const std::filesystem::path& scratchDirectory();

}  // namespace fuzzsupport

namespace fuzzsupport {

// Brings every collection into memory from the bundled master data, as the
// offline client does at start (once per run). Aborts when the bundled data
// does not load: a target that needs it cannot run without it.
void loadBundledCatalogue();

}  // namespace fuzzsupport
