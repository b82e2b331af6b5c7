/*
 * Checks where the client's data folder lies and that its cache folder is made, tagged and remade.
 * The root is process-wide state that outlives a test, so the tests that move it into a TempDir
 * call setRoot again at their end. The first test changes the environment instead, through a
 * scoped guard that puts the old variables back.
 */
#include "platform/store/DataDirectory.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/core/Error.h"
#include "support/TempDir.h"

using platform::DataDirectory;

namespace {

// Sets an environment variable for its lifetime.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    // The old value is copied into a string because the pointer from getenv may dangle once setenv
    // or unsetenv changes the variable. An empty optional records that the variable was unset, so
    // the destructor unsets it again.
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
  // Kept as a bare pointer and used again in the destructor, so the name must outlive the guard;
  // the callers pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

}  // namespace

TEST(DataDirectory, DefaultFollowsTheDataHome) {
  DataDirectory::setRoot("");
  {
    // Setting the variable after setRoot still counts: root() works out the default when it is
    // called.
    EnvVar xdg("XDG_DATA_HOME", "/xdg/data");
    EXPECT_EQ(DataDirectory::root(), std::filesystem::path("/xdg/data/cardrpg"));
  }
  {
    EnvVar xdg("XDG_DATA_HOME", nullptr);
    EnvVar home("HOME", "/home/player");
    EXPECT_EQ(DataDirectory::root(), std::filesystem::path("/home/player/.local/share/cardrpg"));
  }
  {
    // A relative XDG_DATA_HOME is passed over, and the path is built from HOME as if the variable
    // were unset.
    EnvVar xdg("XDG_DATA_HOME", "relative/ignored");
    EnvVar home("HOME", "/home/player");
    EXPECT_EQ(DataDirectory::root(), std::filesystem::path("/home/player/.local/share/cardrpg"));
  }
}

TEST(DataDirectory, CacheIsCreatedOnDemandAndTaggedForBackups) {
  testsupport::TempDir dir;
  DataDirectory::setRoot(dir.path() / "data");
  // Choosing a root touches no disk; the folders appear with the cacheDir() call below.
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

// The cache's writers rely on every call making the folder again when it
// went while the client runs, whatever calls came before.
TEST(DataDirectory, AFolderRemovedAfterAnEarlierCallIsMadeAgainAndTagged) {
  testsupport::TempDir dir;
  DataDirectory::setRoot(dir.path() / "data");
  const auto cache = DataDirectory::cacheDir();
  struct Removal {
    const char* what;
    std::filesystem::path removed;
  };
  // The removals run in order on one folder, and each starts from what cacheDir() restored in the
  // round before.
  const Removal removals[] = {{"the cache folder", cache},
                              {"the whole root", dir.path() / "data"},
                              {"only the tag", cache / "CACHEDIR.TAG"}};
  for (const auto& r : removals) {
    SCOPED_TRACE(r.what);
    std::filesystem::remove_all(r.removed);
    EXPECT_EQ(DataDirectory::cacheDir(), cache);
    EXPECT_TRUE(std::filesystem::is_directory(cache));
    EXPECT_TRUE(std::filesystem::is_regular_file(cache / "CACHEDIR.TAG"));
    std::ofstream(cache / "mdl_x") << "x";
    EXPECT_TRUE(std::filesystem::exists(cache / "mdl_x")) << "a file can be written into it";
  }
  DataDirectory::setRoot("");
}

TEST(DataDirectory, AFileInThePlaceOfTheFolderIsAnError) {
  testsupport::TempDir dir;
  DataDirectory::setRoot(dir.path() / "data");
  // This first call succeeds and makes the parent folder, without which the plain file below could
  // not be created.
  DataDirectory::cacheDir();
  std::filesystem::remove_all(dir.path() / "data" / "cache");
  std::ofstream(dir.path() / "data" / "cache") << "not a folder";
  EXPECT_THROW(DataDirectory::cacheDir(), platform::Error);
  DataDirectory::setRoot("");
}
