#include "platform/core/LocalTime.h"

#include <cstdlib>
#include <ctime>
#include <string>

#include <gtest/gtest.h>

namespace {

// Runs the test in another time zone and puts the tests' own back after.
class InZone {
 public:
  explicit InZone(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
  }
  ~InZone() {
    setenv("TZ", "Asia/Tokyo", 1);
    tzset();
  }
  InZone(const InZone&) = delete;
  InZone& operator=(const InZone&) = delete;
};

int64_t byMktime(int year, int month1, int day, int hour, int minute, int second) {
  std::tm tm{};
  tm.tm_year = year - 1900;
  tm.tm_mon = month1 - 1;
  tm.tm_mday = day;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = second;
  tm.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&tm)) * 1000;
}

}  // namespace

// A local calendar time names the moment mktime names: in zones with and
// without daylight saving, half-hour and odd offsets, in a skipped and a
// repeated hour, on a skipped day, for fields that carry over and far years.
TEST(LocalTime, LocalMsIsTheMomentMktimeNames) {
  struct Case {
    const char* zone;
    int year, month, day, hour, minute, second;
  };
  const Case cases[] = {
      {"Asia/Tokyo", 2026, 1, 1, 9, 0, 0},
      {"Asia/Tokyo", 2014, 2, 19, 15, 0, 0},
      {"Asia/Tokyo", 1951, 5, 6, 0, 30, 0},  // Japan kept summer time then
      {"UTC", 1970, 1, 1, 0, 0, 0},
      {"UTC", 1969, 12, 31, 23, 59, 59},
      {"America/New_York", 2026, 7, 4, 12, 0, 0},
      {"America/New_York", 2026, 3, 8, 2, 30, 0},   // skipped
      {"America/New_York", 2026, 3, 8, 3, 30, 0},
      {"America/New_York", 2026, 11, 1, 1, 30, 0},  // repeated
      {"America/New_York", 2026, 11, 1, 5, 0, 0},
      {"Europe/London", 2026, 3, 29, 1, 15, 0},
      {"Europe/London", 2026, 10, 25, 1, 30, 0},  // repeated
      {"Australia/Lord_Howe", 2026, 4, 5, 1, 45, 0},  // a half-hour shift
      {"Asia/Kathmandu", 1986, 1, 1, 0, 10, 0},
      {"Pacific/Apia", 2011, 12, 30, 12, 0, 0},  // a day the islands skipped
      {"Asia/Tokyo", 2026, 13, 1, 0, 0, 0},
      {"Asia/Tokyo", 2026, 2, 29, 0, 0, 0},
      {"Asia/Tokyo", 2024, 2, 29, 0, 0, 0},
      {"Asia/Tokyo", 2026, 1, 0, 24, 0, 60},
      {"Asia/Tokyo", 2026, 0, 1, -1, -1, -1},
      {"Asia/Tokyo", 1600, 3, 1, 0, 0, 0},
      {"Asia/Tokyo", 9999, 12, 31, 23, 59, 59},
  };
  for (const auto& c : cases) {
    InZone zone(c.zone);
    EXPECT_EQ(platform::localMs(c.year, c.month, c.day, c.hour, c.minute, c.second),
              byMktime(c.year, c.month, c.day, c.hour, c.minute, c.second))
        << c.zone << " " << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute << ":"
        << c.second;
  }
}

// Every few hours over eighty years, in a zone that changes its offset twice
// a year and in one that does not.
TEST(LocalTime, LocalMsFollowsMktimeOverTheYears) {
  for (const char* name : {"America/New_York", "Asia/Tokyo"}) {
    InZone zone(name);
    int mismatches = 0;
    for (std::time_t t = -157766400; t < 2366755200 && mismatches < 5; t += 7 * 3600 + 1811) {
      std::tm tm{};
      ASSERT_TRUE(gmtime_r(&t, &tm));
      const int y = tm.tm_year + 1900, mo = tm.tm_mon + 1;
      const int64_t ours = platform::localMs(y, mo, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
      const int64_t theirs = byMktime(y, mo, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec);
      if (ours != theirs) {
        ++mismatches;
        ADD_FAILURE() << name << " " << y << "-" << mo << "-" << tm.tm_mday << " " << tm.tm_hour << ":" << tm.tm_min;
      }
    }
  }
}
