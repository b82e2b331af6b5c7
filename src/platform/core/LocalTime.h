#pragma once

#include <cstdint>
#include <ctime>

#include "platform/core/Value.h"

namespace platform {

// The calendar fields of `date` in the local time zone (TZ).
std::tm localCalendar(Date date);

// The milliseconds of a local calendar time (month 1-12); fields out of range
// carry over as mktime does. -1000 when the C library cannot represent it.
int64_t localMs(int year, int month1, int day, int hour, int minute, int second);

}  // namespace platform
