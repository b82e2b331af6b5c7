/*
 * Passes literal documents and hand-built byte strings to FeedReader::read, then checks the
 * RssFeed that comes back or the platform::Error that is thrown. Three constants give one sample
 * per feed dialect, and the reader has to bring them to the same title, link, image and text
 * fields. Further tests cover how the encoding is picked: a byte order mark counts first, then the
 * first line, then UTF-8. The parameterised suite lists bodies that have to be refused.
 */
#include "utils/FeedReader.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Error.h"

using qwd::FeedReader;
using qwd::RssFeed;

namespace {

// The two entries differ on purpose. The first has plain text, a typed enclosure link and a
// content element; the second has nested markup in its title, a link without rel, and a summary in
// place of content.
constexpr const char* kAtom = R"(<?xml version="1.0" encoding="utf-8"?>
<feed xmlns="http://www.w3.org/2005/Atom">
  <title>お知らせ</title>
  <entry><title>メンテナンスのお知らせ</title><link rel="alternate" href="https://example.com/a"/>
    <link rel="enclosure" type="image/png" href="https://example.com/a.png"/><content>本文 &amp; 詳細</content></entry>
  <entry><title type="xhtml"><div xmlns="http://www.w3.org/1999/xhtml">新<b>カード</b></div></title>
    <link href="https://example.com/b"/><summary>概要</summary></entry>
</feed>)";

// The second item has no description or enclosure, so optional parts may be absent without the
// item being dropped.
constexpr const char* kRss2 = R"(<?xml version="1.0"?>
<rss version="2.0"><channel><title>News</title>
  <item><title>One</title><link>http://example.com/1</link><description><![CDATA[<p>first</p>]]></description>
    <enclosure url="http://example.com/1.jpg" type="image/jpeg" length="1"/></item>
  <item><title>Two</title><link>http://example.com/2</link></item>
</channel></rss>)";

// In this dialect the item is a sibling of the channel, not its child, so a search inside the
// channel alone would find no entries.
constexpr const char* kRss1 = R"(<?xml version="1.0"?>
<rdf:RDF xmlns:rdf="http://www.w3.org/1999/02/22-rdf-syntax-ns#" xmlns="http://purl.org/rss/1.0/">
  <channel rdf:about="x"><title>RDF feed</title></channel>
  <item rdf:about="y"><title>Only</title><link>https://example.com/only</link></item>
</rdf:RDF>)";

TEST(FeedReader, ReadsAtomWithTitlesLinksImagesAndContent) {
  const RssFeed feed = FeedReader::read(kAtom, 1234);
  EXPECT_EQ(feed.title, "お知らせ");
  // A fatal check, because the lines below index both entries.
  ASSERT_EQ(feed.node.size(), 2u);
  EXPECT_EQ(feed.node[0].title, "メンテナンスのお知らせ");
  EXPECT_EQ(feed.node[0].link, "https://example.com/a");
  EXPECT_EQ(feed.node[0].img, "https://example.com/a.png");
  EXPECT_EQ(feed.node[0].CDATA, "本文 & 詳細");
  // The sample has no dates; the time is the 1234 given as the second argument.
  EXPECT_EQ(feed.node[0].time, 1234);
  // Text on both sides of the inner tag is joined in document order: 新 and カード become 新カード.
  EXPECT_EQ(feed.node[1].title, "新カード");
  EXPECT_EQ(feed.node[1].link, "https://example.com/b");
  EXPECT_EQ(feed.node[1].CDATA, "概要");
}

TEST(FeedReader, ReadsRss2AndRss1) {
  const RssFeed two = FeedReader::read(kRss2, 0);
  EXPECT_EQ(two.title, "News");
  ASSERT_EQ(two.node.size(), 2u);
  EXPECT_EQ(two.node[0].link, "http://example.com/1");
  EXPECT_EQ(two.node[0].img, "http://example.com/1.jpg");
  // Markup inside the CDATA section comes back with its tags intact.
  EXPECT_EQ(two.node[0].CDATA, "<p>first</p>");
  EXPECT_EQ(two.node[1].title, "Two");

  const RssFeed one = FeedReader::read(kRss1, 0);
  EXPECT_EQ(one.title, "RDF feed");
  ASSERT_EQ(one.node.size(), 1u);
  EXPECT_EQ(one.node[0].link, "https://example.com/only");
}

// "ニュース" in Shift_JIS.
const std::string kSjisNews = "\x83\x6A\x83\x85\x81\x5B\x83\x58";

TEST(FeedReader, TheFirstLineChoosesShiftJisInAnyCase) {
  for (const char* decl : {"<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>", "<?xml version=\"1.0\" encoding=\"SJIS\"?>",
                           "<?xml version=\"1.0\" encoding=\"x-SHIFT-jis\"?>"}) {
    SCOPED_TRACE(decl);
    // The newline ends the declaration's line, so the encoding name stands on the first line and
    // the Shift_JIS bytes on the next.
    const std::string body = std::string(decl) + "\n<rss><channel><title>" + kSjisNews +
                             "</title><item><title>" + kSjisNews + "</title><link>http://a/</link></item></channel></rss>";
    const RssFeed feed = FeedReader::read(body, 0);
    EXPECT_EQ(feed.title, "ニュース");
    EXPECT_EQ(feed.node.at(0).title, "ニュース");
  }
  // Named only on a later line: read as UTF-8, where these bytes are no text.
  const std::string late = "<rss>\n<!-- shift_jis --><channel><title>" + kSjisNews + "</title></channel></rss>";
  EXPECT_THROW(FeedReader::read(late, 0), platform::Error);
}

TEST(FeedReader, AByteOrderMarkDecidesTheEncoding) {
  // A UTF-8 mark wins over a first line that names Shift_JIS.
  const std::string utf8 = "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"Shift_JIS\"?>\n"
                           "<rss><channel><title>ニュース</title></channel></rss>";
  EXPECT_EQ(FeedReader::read(utf8, 0).title, "ニュース");

  const std::string ascii = "<rss><channel><title>UTF16</title></channel></rss>";
  std::string utf16 = "\xFF\xFE";
  // The braces build a two-character string, so the zero byte is kept. Each ASCII letter becomes a
  // little-endian UTF-16 unit, for example '<' becomes 3C 00, matching the FF FE mark.
  for (char c : ascii) utf16 += std::string{c, '\0'};
  EXPECT_EQ(FeedReader::read(utf16, 0).title, "UTF16");
}

// The name becomes part of the generated test name, so it has to be unique and made of letters,
// digits or underscores.
struct BadFeed {
  const char* name;
  std::string body;
};

class FeedReaderRefuses : public ::testing::TestWithParam<BadFeed> {};

// Another exception type is not caught here and fails the test, as does a normal return. The
// message has to contain "news feed", so a bare parser message is not enough.
TEST_P(FeedReaderRefuses, WithAClearError) {
  try {
    FeedReader::read(GetParam().body, 0);
    FAIL() << "read a bad feed";
  } catch (const platform::Error& e) {
    EXPECT_NE(std::string(e.what()).find("news feed"), std::string::npos) << e.what();
  }
}

// In the first body every entity level multiplies by ten, so &d; would grow to 10 * 10 * 10 * 10 =
// 10000 letters. The html page and the lone rss element are well-formed XML, so they must be
// refused for their structure and not by the parser.
INSTANTIATE_TEST_SUITE_P(
    Bad, FeedReaderRefuses,
    ::testing::Values(
        BadFeed{"entityBomb",
                R"(<?xml version="1.0"?><!DOCTYPE rss [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">
<!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;"><!ENTITY d "&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;">]>
<rss><channel><title>&d;</title></channel></rss>)"},
        BadFeed{"externalEntity",
                R"(<?xml version="1.0"?><!DOCTYPE rss [<!ENTITY x SYSTEM "file:///etc/passwd">]>
<rss><channel><title>&x;</title></channel></rss>)"},
        BadFeed{"notUtf8", "<rss><channel><title>\xFF\xFE\xFD</title></channel></rss>"},
        BadFeed{"badShiftJis", "<?xml encoding=\"Shift_JIS\"?>\n<rss><channel><title>\x85\x40</title></channel></rss>"},
        BadFeed{"notXml", "<html><body>Internal Server Error"},
        BadFeed{"htmlPage", "<html><body>Not a feed</body></html>"},
        BadFeed{"rssWithoutChannel", "<rss/>"},
        BadFeed{"empty", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// An entity nobody declared is no error: its name stays in the title with the ampersand and
// semicolon.
TEST(FeedReader, AnUndeclaredEntityStaysText) {
  const RssFeed feed = FeedReader::read("<rss><channel><title>a &unknown; b</title></channel></rss>", 0);
  EXPECT_EQ(feed.title, "a &unknown; b");
}

}  // namespace
