#include <cstdlib>
#include <ctime>

#include <gtest/gtest.h>

// Leaks inside system libraries that our code cannot free: libdbus keeps
// per-process allocations made when SDL sets up its audio and video.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

int main(int argc, char** argv) {
  // Every date the tests compute is local time in Japan.
  setenv("TZ", "Asia/Tokyo", 1);
  tzset();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
