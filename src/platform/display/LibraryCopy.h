#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/display/Symbol.h"

namespace platform {

// A checked copy of a whole symbol library as loaded from its manifest
// folder, in a compact byte form, so that a later start takes the symbols
// without reading the manifests again. A copy belongs to one state of the
// folder (its key); any other state's copy is refused, and so is a copy of
// another version, one cut short or changed, or one whose symbols break a
// rule that a load from the manifests checks.
//
// Layout: the magic "QWDL", a version byte, the payload length (8 bytes),
// the payload (the key, then each symbol after the symbols its children
// name), and a CRC-32 of the payload.
class LibraryCopy {
 public:
  static constexpr std::uint8_t kVersion = 2;

  // The manifests a load of `dir` reads: its *.json regular files, in name order.
  static std::vector<std::filesystem::path> manifestsOf(const std::filesystem::path& dir);

  // The state of a folder's manifests and pictures (file name and bytes, in
  // load order) as a copy records it: every file's name, size and CRC-32.
  static std::string keyOf(const std::vector<std::pair<std::string, std::string>>& manifests);

  // The copy of `symbols` (every named symbol of a successful load; the
  // inline symbols are reached through their parents) under `key`.
  static std::vector<std::uint8_t> pack(const std::string& key, const std::vector<std::shared_ptr<Symbol>>& symbols);

  struct Symbols {
    std::vector<std::shared_ptr<Symbol>> named;     // in the order packed
    std::vector<std::shared_ptr<Symbol>> inlines;   // children's own symbols
  };
  // The symbols of a copy with their children linked (their `library` and
  // their looks' pictures left unset); nothing unless `bytes` is exactly one whole copy of this
  // version under `key`.
  static std::optional<Symbols> unpack(std::span<const std::uint8_t> bytes, const std::string& key);
};

}  // namespace platform
