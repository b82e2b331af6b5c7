#pragma once

#include <string_view>

#include "platform/device/UrlPolicy.h"

namespace platform {

// Opens a URL outside the app: in the browser, the mail program or another
// app that takes the URL's scheme. Each call names the schemes its feature
// may open; a URL outside them is refused. Both calls answer at once.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;

  // Whether `url` is allowed by `policy` and some program on this device
  // takes its scheme. Never throws; a failing check answers false.
  virtual bool canOpen(std::string_view url, const UrlPolicy& policy) = 0;

  // Hands `url` to the system. False (with one log line naming the scheme,
  // never the whole URL) when `policy` refuses it or it could not be handed
  // over; true once handed over. What the receiving program does is its own.
  virtual bool open(std::string_view url, const UrlPolicy& policy) = 0;
};

}  // namespace platform
