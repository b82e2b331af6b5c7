/*
 * Checks which URLs a policy lets through, by scheme and by form, and how the scheme is read from
 * a URL. A policy is either the ready-made web one or a list of schemes given by a feature.
 */
#include "platform/device/UrlPolicy.h"

#include <gtest/gtest.h>

namespace {

using platform::UrlPolicy;

TEST(UrlPolicyTest, WebPolicyAcceptsOnlyHttpAndHttps) {
  struct Case {
    const char* url;
    bool allowed;
  };
  // Besides foreign schemes, the refused entries cover a missing or malformed scheme and spaces or
  // control characters after a good one; a line break could otherwise start a new header line.
  const Case cases[] = {
      {"http://example.com/news", true},
      {"https://example.com/a?b=c#d", true},
      {"HTTPS://EXAMPLE.COM/", true},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"mailto:someone@example.com", false},
      {"lobi://group/1", false},
      {"ftp://example.com/", false},
      {"example.com/no-scheme", false},
      {"//example.com/relative", false},
      {"", false},
      {"-http://x", false},
      {"https://example.com/a b", false},
      {"https://example.com/\nX-Header: 1", false},
      {"https://example.com/\x7f", false},
      {"ht tp://example.com", false},
  };
  for (const auto& c : cases) EXPECT_EQ(UrlPolicy::web().allows(c.url), c.allowed) << c.url;
}

TEST(UrlPolicyTest, FeaturePolicyNamesItsOwnSchemes) {
  UrlPolicy invitations{"line", "mailto"};
  EXPECT_TRUE(invitations.allows("line://msg/text/%E2%80%BB"));
  EXPECT_TRUE(invitations.allows("mailto:?subject=a&body=b"));
  // A feature's list replaces the web schemes rather than adding to them.
  EXPECT_FALSE(invitations.allows("https://example.com/"));
  EXPECT_FALSE(invitations.allows("sms:12345"));
}

TEST(UrlPolicyTest, SchemeIsLowerCasedAndMustBeWellFormed) {
  EXPECT_EQ(UrlPolicy::schemeOf("HtTp://x"), "http");
  EXPECT_EQ(UrlPolicy::schemeOf("svn+ssh://x"), "svn+ssh");
  // A scheme has to begin with a letter, be non-empty and end at a colon.
  EXPECT_FALSE(UrlPolicy::schemeOf("1http://x"));
  EXPECT_FALSE(UrlPolicy::schemeOf(":x"));
  EXPECT_FALSE(UrlPolicy::schemeOf("no colon"));
}

}  // namespace
