#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"

namespace devserver {

// The bundled master data and resource files, found where the client's own
// local sources find them. Class-level only; every call reads the file anew.
class BundledData {
 public:
  BundledData() = delete;

  // The text of a collection's CSV file, or nothing when the name is not a
  // plain collection name or there is no such file.
  static std::optional<std::string> collectionText(std::string_view name);
  // A collection's rows (header row first in the file); empty when missing.
  static std::vector<platform::Record> rows(std::string_view name);
  // The bytes of "images/<id>" or "swfs/<id>" (an id of plain names joined
  // by "/"), or nothing when the name is not of that form or there is no
  // such file.
  static std::optional<std::string> resource(std::string_view kind, std::string_view staticID);

  // Letters, digits, "_", "-" and "." (not leading), at most 200 bytes.
  static bool isPlainName(std::string_view name);
};

}  // namespace devserver
