#include "platform/store/DataDirectory.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "support/TempDir.h"

using platform::DataDirectory;

namespace {

// Sets an environment variable for its lifetime.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~EnvVar() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace

TEST(DataDirectory, DefaultFollowsTheDataHome) {
  DataDirectory::setRoot("");
  {
    EnvVar xdg("XDG_DATA_HOME", "/xdg/data");
    EXPECT_EQ(DataDirectory::root(), std::filesystem::path("/xdg/data/cardrpg"));
  }
  {
    EnvVar xdg("XDG_DATA_HOME", nullptr);
    EnvVar home("HOME", "/home/player");
    EXPECT_EQ(DataDirectory::root(), std::filesystem::path("/home/player/.local/share/cardrpg"));
  }
  {
    EnvVar xdg("XDG_DATA_HOME", "relative/ignored");
    EnvVar home("HOME", "/home/player");
    EXPECT_EQ(DataDirectory::root(), std::filesystem::path("/home/player/.local/share/cardrpg"));
  }
}

TEST(DataDirectory, CacheIsCreatedOnDemandAndTaggedForBackups) {
  testsupport::TempDir dir;
  DataDirectory::setRoot(dir.path() / "data");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "data"));
  auto cache = DataDirectory::cacheDir();
  EXPECT_EQ(cache, dir.path() / "data" / "cache");
  EXPECT_TRUE(std::filesystem::is_directory(cache));
  std::ifstream tag(cache / "CACHEDIR.TAG");
  std::string first;
  std::getline(tag, first);
  EXPECT_EQ(first, "Signature: 8a477f597d28d172789f06886806bc55");
  DataDirectory::setRoot("");
}
