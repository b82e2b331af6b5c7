#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Promise.h"

namespace qwd {

// The resource store: one picture or animation file at a time, from the
// source that `imageSource` names. Class-level only.
class RemoteStore {
 public:
  RemoteStore() = delete;

  static constexpr const char* UNKNOWN_IMAGE_SOURCE = "unknown image source";

  // Setting, copied in by `Configurator::init`: "server" or "local".
  static inline std::string imageSource = "server";

  // The bytes of `fileName` ("images/" or "swfs/" followed by a staticID,
  // which may name sub-folders: "images/card/mark_fire.png"), on a later
  // turn. A name whose staticID could leave its folder (a part that is "..",
  // ".", empty or holds "\\" or NUL) fails before anything is fetched; an unknown
  // source fails with UNKNOWN_IMAGE_SOURCE.
  static platform::Promise<std::vector<std::uint8_t>> get(std::string_view fileName);

  // Throws platform::Error unless `fileName` is "images/" or "swfs/"
  // followed by plain names joined by "/".
  static void checkFileName(std::string_view fileName);
};

}  // namespace qwd
