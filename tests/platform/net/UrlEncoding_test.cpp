#include "platform/net/UrlEncoding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::UrlEncoding;

// What a trace and a failure's log line show of an address.
TEST(UrlEncoding, AddressesAreShownWithoutTheirSecrets) {
  struct Case {
    std::string url, masked, forLog;
  };
  const std::vector<Case> cases = {
      {"http://user:secret@host:8080/v1/?k=1#f", "http://***@host:8080/v1/?k=1#f", "http://host:8080/v1/"},
      {"https://host/3.2/collections/updates.csvc?cipher%2Btext", "https://host/3.2/collections/updates.csvc?cipher%2Btext",
       "https://host/3.2/collections/updates.csvc"},
      {"http://a@b@host/p", "http://***@host/p", "http://host/p"},
      {"http://host/p@q", "http://host/p@q", "http://host/p@q"},  // an "@" in the path is no userinfo
      {"http://host?x=a@b", "http://host?x=a@b", "http://host"},
      {"not an address", "not an address", "not an address"},
      {"", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UrlEncoding::maskUserinfo(c.url), c.masked) << c.url;
    EXPECT_EQ(UrlEncoding::forLog(c.url), c.forLog) << c.url;
  }
}
