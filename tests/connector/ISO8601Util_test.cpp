#include "connector/ISO8601Util.h"

#include <gtest/gtest.h>

#include "support/LoopFixture.h"

namespace qwd {
namespace {

using platform::Date;

// 2015-03-05 09:07:03.250 UTC
constexpr int64_t kSample = 1425546423250;

TEST(ISO8601Util, Formats) {
  ISO8601Util iso;
  EXPECT_EQ(iso.formatExtendedDateTime(Date{kSample}), "2015-03-05T09:07:03Z");
  EXPECT_EQ(iso.formatBasicDateTime(Date{kSample}), "20150305T090703Z");
  EXPECT_EQ(iso.formatExtendedDate(Date{kSample}), "2015-03-05");
  EXPECT_EQ(iso.formatBasicTime(Date{kSample}), "090703");
  EXPECT_EQ(iso.formatExtendedDateTime(Date{0}), "1970-01-01T00:00:00Z");
  // Year 999 is written with a zero in front; times before 1970 work.
  EXPECT_EQ(iso.formatExtendedDate(Date{-30641760000000}), "0999-01-01");
  EXPECT_EQ(iso.formatExtendedDateTime(Date{-1}), "1969-12-31T23:59:59Z");
}

TEST(ISO8601Util, ParsesOntoTheGivenDate) {
  ISO8601Util iso;
  // The time of day stays when only the date is set, and the reverse.
  EXPECT_EQ(iso.parseBasicDate("20140219", Date{kSample}), Date{1392800823250});
  EXPECT_EQ(iso.parseBasicTime("060000", Date{kSample}), Date{1425535200250});
  EXPECT_EQ(iso.parseBasicDate("20140208", Date{0}), iso.parseBasicDate("20140208", Date{0}));
  EXPECT_EQ(iso.formatExtendedDate(*iso.parseBasicDate("20140208", Date{0})), "2014-02-08");
  // Setting year, month and day at once: 31 January onto February stays 28 Feb.
  EXPECT_EQ(iso.formatExtendedDate(*iso.parseBasicDate("20150228", Date{1422662400000})), "2015-02-28");
  EXPECT_EQ(iso.formatExtendedDate(*iso.parseBasicDate("20141301", Date{0})), "2015-01-01");
  EXPECT_EQ(iso.parseBasicDate("2014021", Date{0}), std::nullopt);
  EXPECT_EQ(iso.parseBasicTime("06x000", Date{0}), std::nullopt);
}

class ISO8601UtilNow : public testsupport::LoopFixture {};

TEST_F(ISO8601UtilNow, DateTimeStringRoundTripsKeepingTheMillisecondsOfNow) {
  ISO8601Util iso;
  loop.advance(250);
  auto parsed = iso.parseDateTimeString("2015-03-05T09:07:03Z");
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(iso.formatExtendedDateTime(*parsed), "2015-03-05T09:07:03Z");
  EXPECT_EQ(parsed->ms % 1000, clock.wallMs() % 1000);
  EXPECT_EQ(iso.parseDateTimeString("20150305T090703Z"), parsed);
  EXPECT_EQ(iso.parseDateTimeString("2015-03"), std::nullopt);
}

}  // namespace
}  // namespace qwd
