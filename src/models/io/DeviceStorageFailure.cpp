#include "models/io/DeviceStorageFailure.h"

namespace qwd {

platform::Error DeviceStorageFailure::make(std::string cause, const char* notice) {
  return platform::Error(std::move(cause), platform::Value(platform::Record{{"failure", KIND}, {"notice", notice}}));
}

std::optional<std::string> DeviceStorageFailure::noticeOf(const platform::Error& error) {
  const platform::Value& detail = error.detail();
  if (!detail.isRecord() || detail["failure"].textOr("") != KIND || !detail["notice"].isText()) return std::nullopt;
  return detail["notice"].asText();
}

}  // namespace qwd
