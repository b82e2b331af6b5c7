#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "utils/RssFeed.h"

namespace qwd {

// Reads a news feed from the bytes of its document: Atom, RSS 2.0 or RSS
// 1.0, in Shift_JIS, UTF-8 or UTF-16. A byte-order mark decides the
// encoding; without one a first line (up to the first line feed) naming
// "shift" or "sjis" in any case means Shift_JIS, anything else UTF-8.
//
// The document is outside input: a document type with an internal subset
// (where entities would be declared) is refused, no entity other than the
// five of XML and character references is expanded, and nothing outside the
// bytes is ever fetched.
class FeedReader {
 public:
  FeedReader() = delete;

  // The feed, each item stamped with `readAtMs` (ms since 1970 UTC). Throws
  // platform::Error saying what is wrong when the bytes do not decode or are
  // not a feed.
  static RssFeed read(std::string_view bytes, int64_t readAtMs);

  // Whether the document's first line asks for Shift_JIS.
  static bool namesShiftJIS(std::string_view bytes);
};

}  // namespace qwd
