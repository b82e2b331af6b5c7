/*
 * Loads the library manifests from the test assets into a fresh `Library` for each test and checks
 * the clips it makes from them. The first test binds the symbols to their classes, then holds each
 * clip against its entry in `symbolUses`. The second compares frame counts and label positions
 * with the constants the movie classes export; it works from the manifests without calling
 * `bindAll`.
 */
#include "movies/movieTimelines.h"

#include <gtest/gtest.h>

#include "movies/gachaMovie.h"
#include "movies/kakuseiMc.h"
#include "movies/levelUpEvent.h"
#include "movies/mixMc.h"
#include "platform/display/Library.h"
#include "platform/display/MovieClip.h"
#include "support/SymbolUseCheck.h"
#include "support/AssetsDir.h"

namespace {

// Every movie symbol the scripts and hosts name is in the bundled manifests,
// bound to its class, with the children and labels the scripts read.
TEST(MovieTimelines, TheBundledManifestsHoldEveryMovieWithWhatItsScriptsRead) {
  platform::Library library;
  ASSERT_NO_THROW(library.loadDirectory(qwd::test::assetsDir() / "library"));
  qwd::movieTimelines::bindAll(library);
  for (const auto& use : qwd::movieTimelines::symbolUses()) {
    SCOPED_TRACE(use.symbol);
    EXPECT_TRUE(library.isBound(use.symbol));
    // Declared outside the macro, since `ASSERT_NO_THROW` runs its statement in a block of its own
    // and the clip is needed after it.
    std::shared_ptr<platform::MovieClip> made;
    ASSERT_NO_THROW(made = library.createAs<platform::MovieClip>(use.symbol));
    testsupport::expectChildrenOf(made, use);
  }
}

// The frames the hosts and scripts count on.
TEST(MovieTimelines, MoviesStartOnFrameTwoAndEndWhereTheirScriptsStop) {
  platform::Library library;
  library.loadDirectory(qwd::test::assetsDir() / "library");
  struct Frames {
    const char* name;
    int last;
  };
  for (Frames f : {Frames{"gachaMovie", qwd::gachaMovie::kLastFrame}, Frames{"kgachaMovieLow", 143},
                   Frames{"kakuseiMc", qwd::kakuseiMc::kLastFrame}, Frames{"levelUpEvent", qwd::levelUpEvent::kLastFrame},
                   Frames{"battleClear", 158}, Frames{"openNextArea", 172}}) {
    SCOPED_TRACE(f.name);
    const auto& symbol = library.symbol(f.name);
    EXPECT_EQ(symbol.frames, f.last);
    auto mc = library.createAs<platform::MovieClip>(f.name);
    EXPECT_EQ(mc->frameOf("start"), 2);
  }
  auto mix = library.createAs<platform::MovieClip>("mixMc");
  EXPECT_EQ(mix->frameOf("start"), 2);
  // The loop label may move between frames 105 and 111, whereas `last` must sit on the very last
  // frame, which is 275 or later.
  EXPECT_GT(mix->frameOf("repeat"), 104);
  EXPECT_LT(mix->frameOf("repeat"), 112);
  EXPECT_EQ(mix->frameOf("end"), qwd::mixMc::kEndFrame);
  EXPECT_GE(mix->frameOf("last"), 275);
  EXPECT_EQ(mix->frameOf("last"), mix->totalFrames());
}

}  // namespace
