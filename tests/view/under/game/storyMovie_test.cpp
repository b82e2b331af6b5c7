/*
 * Checks where a story event's movie comes from and what the player is told when there is none.
 * Each case prepares the cache folder, builds an event with or without an animation and a symbol
 * name, and waits for the promise of storyMovie::make. The clip's children then show whether it
 * was built from the downloaded file or from the bundled library. The data root is shared by the
 * process, so it points to a temporary directory for the test and is reset afterwards.
 */
#include "view/under/game/storyMovie.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "models/io/LocalStore.h"
#include "models/statics/Animation.h"
#include "platform/core/Log.h"
#include "platform/store/DataDirectory.h"
#include "support/LoopFixture.h"
#include "support/ShellFixture.h"
#include "support/TempDir.h"

namespace {

using Clip = std::shared_ptr<platform::MovieClip>;

// A story event's movie over the bundled library, with the cache folder in a
// temporary directory holding what the resource stage would have fetched.
class StoryMovieTest : public testsupport::LoopFixture {
 protected:
  void SetUp() override {
    platform::DataDirectory::setRoot(dir.path());
    testsupport::loadBundledLibrary();
  }
  void TearDown() override { platform::DataDirectory::setRoot(""); }

  static std::vector<uint8_t> bundled(const std::string& file) {
    // Opened as binary so that the bytes reach the cache unchanged. A file that cannot be opened
    // gives an empty vector, not an error.
    std::ifstream in(testsupport::bundledAssets() / "resourcesForLocalMode" / "swfs" / file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static std::shared_ptr<qwd::Animation> animation(const std::string& file) {
    auto a = std::make_shared<qwd::Animation>();
    a->staticID = qwd::Text(file);
    a->fileName = qwd::Text(file);
    return a;
  }
  platform::Promise<Clip> make(const qwd::SceneEventObject& event) {
    auto p = qwd::storyMovie::make(event);
    // The promise must still be pending right after the call, so callers can rely on the movie
    // never arriving within make. If it has not settled when the time is up, it is returned
    // pending and the caller's assertions fail.
    EXPECT_TRUE(p.isPending()) << "the movie comes on a later turn";
    loop.runUntil([&] { return !p.isPending(); }, 1000);
    return p;
  }

  testsupport::TempDir dir;
};

// Which movie an event gets: its downloaded file when that loads, else the
// library's symbol of its name, else a clear error for the player.
TEST_F(StoryMovieTest, TheDownloadedFileComesFirstThenTheLibrarysSymbolThenAClearError) {
  enum class File { None, Good, Broken };
  struct Case {
    const char* name;
    bool swf;
    File file;
    std::optional<std::string> mc;
    // "file": built from the animation; "library": the symbol; else the error text.
    std::string expect;
  };
  // The error names the animation's file. It is also expected when the symbol is unknown too, so
  // an event with a file never reports NO_MOVIE.
  const std::string missing = std::string(qwd::Animation::MISSING_FILE) + "anim_departure";
  const Case cases[] = {
      {"downloaded file", true, File::Good, "mov_departure", "file"},
      {"downloaded file, no symbol", true, File::Good, std::nullopt, "file"},
      {"broken file, the symbol", true, File::Broken, "mov_departure", "library"},
      {"missing file, the symbol", true, File::None, "mov_departure", "library"},
      {"broken file, no symbol", true, File::Broken, std::nullopt, missing},
      {"missing file, an unknown name", true, File::None, "mov_nowhere", missing},
      {"no file named, the symbol", false, File::None, "mov_departure", "library"},
      {"no file named, an unknown name", false, File::None, "mov_nowhere",
       std::string(qwd::storyMovie::NO_MOVIE) + "mov_nowhere"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Removes what the case before stored; otherwise a case without a file would find the earlier
    // one and load it.
    std::filesystem::remove_all(qwd::LocalStore::cacheDir() / "swfs");
    if (c.file == File::Good) qwd::LocalStore::saveBytes("swfs/anim_departure", bundled("anim_departure"));
    if (c.file == File::Broken) {
      auto bytes = bundled("anim_departure");
      // Half of the bytes leave a file that exists but cannot be loaded, which must lead to the
      // same fallback as a missing one.
      bytes.resize(bytes.size() / 2);
      qwd::LocalStore::saveBytes("swfs/anim_departure", bytes);
    }
    qwd::SceneEventObject event;
    event.type = "movie";
    event.mc = c.mc;
    if (c.swf) event.swf = animation("anim_departure");
    platform::LogCapture quiet;
    const auto made = make(event);
    if (c.expect == "file" || c.expect == "library") {
      ASSERT_TRUE(made.isFulfilled());
      const Clip clip = made.value();
      ASSERT_TRUE(clip);
      // Only the downloaded animation has a child called "title", so its presence tells the two
      // sources apart.
      EXPECT_EQ(clip->findChild("title") != nullptr, c.expect == "file") << "the animation's title plate is its own";
      EXPECT_GT(clip->totalFrames(), 1);
    } else {
      ASSERT_TRUE(made.isRejected());
      EXPECT_EQ(made.error().message(), c.expect);
    }
  }
}

}  // namespace
