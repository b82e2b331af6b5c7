/*
 * Takes Library from manifest text or a folder to finished display objects, and checks what gets
 * built as well as how failures are reported. A load either adds all its symbols or throws one
 * Error and leaves the library as it was, so several tests look at the library again after a
 * failure. Once loaded, a symbol is built by name, into a class bound to it or the one its kind
 * calls for. Tests that need files write them to a temporary folder first, with pictures in its
 * art subfolder.
 */
#include "platform/display/Library.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/MovieClip.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Sprite.h"
#include "platform/display/TextField.h"
#include "platform/media/PngWriter.h"
#include "platform/core/Log.h"
#include "support/StageFixture.h"
#include "support/TempDir.h"

using namespace platform;
using ::testing::HasSubstr;

namespace {

class LibraryTest : public testsupport::StageFixture {};

// One manifest that must not load, with the pieces of text its error has to contain.
struct BadManifest {
  const char* what;
  const char* json;
  std::vector<std::string> mustMention;  // file, symbol and field
};

class BadManifests : public LibraryTest, public ::testing::WithParamInterface<BadManifest> {};

// Runs once for each bad manifest and checks the wording of the error as well as the failure,
// since the message is what leads an author to the faulty field.
TEST_P(BadManifests, FailAtLoadNamingFileSymbolAndField) {
  const BadManifest& c = GetParam();
  // Gives the broken manifests a valid symbol to refer to, and one to collide with in the case of
  // a duplicate across files.
  library.loadText("base.json", R"({"symbols": {"Base": {"kind": "sprite"}}})");
  try {
    library.loadText("broken.json", c.json);
    FAIL() << "loaded: " << c.what;
  } catch (const Error& e) {
    EXPECT_THAT(e.message(), HasSubstr("broken.json")) << c.what;
    for (const auto& m : c.mustMention) EXPECT_THAT(e.message(), HasSubstr(m)) << c.what;
  }
  // Nothing of the failed file is kept; the library still works.
  EXPECT_FALSE(library.has("Clip"));
  // In the case of a duplicate across files the broken text defines Base itself, so this also
  // shows that the refusal does not take the earlier Base away.
  EXPECT_TRUE(library.has("Base"));
}

// Frames count from 1 and the last one is allowed: with 10 frames a label at 11 fails, and with 4
// frames the span [3, 5] does. Children count from 0, so children[1] is the second one. Apart from
// the duplicates of Base, the faulty symbol is called "Clip", which is the name the test looks for
// afterwards.
INSTANTIATE_TEST_SUITE_P(
    Loader, BadManifests,
    ::testing::Values(
        BadManifest{"syntax error", R"({"symbols": {"Clip": {"kind": "sprite",}}})", {"syntax error"}},
        // Found by fuzzing: the JSON reader reports a number beyond a double
        // apart from its syntax errors, and it used to end the process.
        BadManifest{"number too large for a double",
                    R"({"symbols": {"Clip": {"kind": "movieclip", "bounds": [0, 55555e55555, 450, 80]}}})",
                    {"syntax error", "number overflow"}},
        BadManifest{"unknown kind", R"({"symbols": {"Clip": {"kind": "movie"}}})",
                    {"\"Clip\"", "\"kind\"", "movie"}},
        BadManifest{"duplicate symbol in one file",
                    R"({"symbols": {"Clip": {"kind": "sprite"}, "Clip": {"kind": "shape"}}})",
                    {"\"Clip\"", "duplicate"}},
        BadManifest{"duplicate symbol across files", R"({"symbols": {"Base": {"kind": "sprite"}}})",
                    {"\"Base\"", "duplicate", "base.json"}},
        BadManifest{"child with a missing symbol",
                    R"({"symbols": {"Clip": {"kind": "sprite", "children": [{"name": "a", "symbol": "Base"},
                        {"name": "b", "symbol": "Nowhere"}]}}})",
                    {"\"Clip\"", "children[1].symbol", "Nowhere"}},
        BadManifest{"label past the last frame",
                    R"({"symbols": {"Clip": {"kind": "movieclip", "frames": 10, "labels": {"start": 1, "end": 11}}}})",
                    {"\"Clip\"", "labels.end", "past the last frame"}},
        BadManifest{"span past the last frame",
                    R"({"symbols": {"Clip": {"kind": "movieclip", "frames": 4,
                        "children": [{"name": "s0", "symbol": "Base", "span": [3, 5]}]}}})",
                    {"\"Clip\"", "children[0].span"}},
        BadManifest{"child's frame span written as \"frames\"",
                    R"({"symbols": {"Clip": {"kind": "movieclip", "frames": 4,
                        "children": [{"name": "s0", "symbol": "Base", "frames": [1, 2]}]}}})",
                    {"\"Clip\"", "children[0].frames", "unknown field"}},
        BadManifest{"misspelt field", R"({"symbols": {"Clip": {"kind": "movieclip", "lables": {}}}})",
                    {"\"Clip\"", "lables", "unknown field"}},
        BadManifest{"bad colour", R"({"symbols": {"Clip": {"kind": "shape", "look": {"color": "red"}}}})",
                    {"\"Clip\"", "look.color"}},
        BadManifest{"picture named by a path",
                    R"({"symbols": {"Clip": {"kind": "sprite", "look": {"picture": "../settings.png"}}}})",
                    {"\"Clip\"", "look.picture", "art folder"}},
        BadManifest{"picture the art folder lacks",
                    R"({"symbols": {"Clip": {"kind": "sprite", "children": [{"name": "i", "kind": "bitmap",
                        "look": {"picture": "nowhere.png"}}]}}})",
                    {"\"Clip\"", "look.picture", "no picture \"nowhere.png\""}},
        BadManifest{"symbol that contains itself",
                    R"({"symbols": {"Clip": {"kind": "sprite", "children": [{"name": "me", "symbol": "Clip"}]}}})",
                    {"\"Clip\"", "contains itself"}},
        BadManifest{"inline child of unknown kind",
                    R"({"symbols": {"Clip": {"kind": "sprite", "children": [{"name": "t", "kind": "txt"}]}}})",
                    {"children[0].kind", "txt"}}),
    [](const auto& info) {
      std::string n = info.param.what;
      // Test names may hold only letters, digits and underscores. The cast matters because isalnum
      // is undefined for negative char values.
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST_F(LibraryTest, UnknownNameFailsClearlyAtTheCall) {
  // Has to be in place before the call, so that the logged report is captured along with the
  // thrown error.
  LogCapture log;
  try {
    library.create("Nowhere");
    FAIL();
  } catch (const Error& e) {
    EXPECT_THAT(e.message(), HasSubstr("\"Nowhere\""));
  }
  EXPECT_THROW(library.symbol("Nowhere"), Error);
  // Asking whether a name exists is no error, so this answers false where the calls above throw.
  EXPECT_FALSE(library.has("Nowhere"));
  EXPECT_TRUE(log.contains("no symbol named \"Nowhere\""));  // reported, not only thrown
}

// A class of its own for one symbol. It keeps what its constructor read, so the test can tell
// afterwards that the child was already there at that moment.
class BoundClip : public MovieClip {
 public:
  explicit BoundClip(std::shared_ptr<const Symbol> s) : MovieClip(std::move(s)) {
    // Children of frame 1 exist while the class constructor runs.
    title = childAs<TextField>("title")->text();
  }
  std::string title;
};

TEST_F(LibraryTest, CreatesKindsAndBoundClassesWithTheirChildren) {
  // The binding comes before the symbol is loaded, so a bound name need not exist yet.
  library.bind<BoundClip>("s20_強化アニメ_468");
  // The clip refers to "Badge", which stands after it in the text; order within a file does not
  // matter.
  library.loadText("kinds.json", R"({"symbols": {
    "s20_強化アニメ_468": {"kind": "movieclip", "frames": 3, "labels": {"start": 1},
      "children": [{"name": "title", "kind": "text", "width": 200, "height": 30, "text": "強化"},
                   {"name": "badge", "symbol": "Badge", "x": 10, "y": 20, "width": 60, "alpha": 0.5}]},
    "Badge": {"kind": "sprite", "bounds": [0, 0, 30, 30], "look": {"color": "#FF9900"}},
    "Plain": {"kind": "button", "bounds": [0, 0, 80, 40]}
  }})");
  auto clip = library.createAs<BoundClip>("s20_強化アニメ_468");
  EXPECT_EQ(clip->title, "強化");
  EXPECT_EQ(clip->totalFrames(), 3);
  auto badge = clip->childAs<Sprite>("badge");
  EXPECT_DOUBLE_EQ(badge->x(), 10);
  // The badge is 30 wide by its bounds and the child asks for 60, so the width is reached by a
  // scale of 60 / 30 = 2.
  EXPECT_DOUBLE_EQ(badge->width(), 60);
  EXPECT_DOUBLE_EQ(badge->scaleX(), 2);
  EXPECT_DOUBLE_EQ(badge->alpha(), 0.5);
  EXPECT_EQ(badge->symbol()->look.color, 0xFF9900u);
  // No class is bound to "Plain", so its kind alone decides what is made.
  EXPECT_NE(std::dynamic_pointer_cast<SimpleButton>(library.create("Plain")), nullptr);
  // Asking for the wrong class throws instead of giving null, both for a new object and for a
  // child: "Badge" is a sprite and "title" a text field.
  EXPECT_THROW(library.createAs<MovieClip>("Badge"), Error);
  EXPECT_THROW(clip->childAs<MovieClip>("title"), Error);
}

TEST_F(LibraryTest, BitmapSymbolsArePicturesOfTheirSizeAndColour) {
  library.loadText("bitmaps.json", R"({"symbols": {
    "itemBack": {"kind": "bitmap", "bounds": [0, 0, 30, 20], "look": {"color": "#336699", "alpha": 0.5}},
    "tkimg0": {"kind": "bitmap", "bounds": [0, 0, 10, 10]}
  }})");
  auto back = library.createAs<Bitmap>("itemBack");
  ASSERT_NE(back->bitmapData(), nullptr);
  EXPECT_EQ(back->bitmapData()->width(), 30);
  EXPECT_EQ(back->bitmapData()->height(), 20);
  // The last pixel of the 30 by 20 picture, so the fill reaches the far corner. An alpha of 0.5 is
  // 127.5 of 255 and rounds up to 128, which is 0x80.
  EXPECT_EQ(back->bitmapData()->getPixel32(29, 19), 0x80336699u);
  EXPECT_DOUBLE_EQ(back->width(), 30);
  // Without a look the picture is still made, but fully transparent.
  EXPECT_EQ(library.createAs<Bitmap>("tkimg0")->bitmapData()->getPixel32(0, 0), 0u);
}

// A size past the largest bitmap loads (the manifest says nothing wrong)
// but the picture is refused when it is made, whatever the number.
TEST_F(LibraryTest, BitmapSymbolsPastTheLargestBitmapFailClearlyWhenMade) {
  // One size is a plain integer beyond the limit. The other is far too large for any integer type,
  // so it must be refused before a conversion could turn it into some harmless-looking number.
  library.loadText("bitmaps.json", R"({"symbols": {
    "wide": {"kind": "bitmap", "bounds": [0, 0, 8192, 10]},
    "huge": {"kind": "bitmap", "bounds": [0, 0, 10, 4.27e96]}
  }})");
  for (const char* name : {"wide", "huge"}) {
    try {
      library.create(name);
      // Unlike FAIL, this does not leave the test, so "huge" is tried even if "wide" was made.
      ADD_FAILURE() << name << " made";
    } catch (const Error& e) {
      EXPECT_THAT(e.what(), HasSubstr("invalid bitmap size")) << name;
    }
  }
}

TEST_F(LibraryTest, LoadsEveryBundledManifest) {
  Library bundled;
  ASSERT_NO_THROW(bundled.loadDirectory(assetsDir() + "/library"));
  EXPECT_TRUE(bundled.has("ExampleDialog"));
  auto dialog = bundled.createAs<MovieClip>("ExampleDialog");
  // The child is absent on the first frame and appears once the clip stands on "idle", so the jump
  // has to come before the child is asked for.
  EXPECT_EQ(dialog->findChild("yes"), nullptr);
  dialog->gotoAndStop("idle");
  EXPECT_EQ(dialog->childAs<MovieClip>("yes")->prop("num"), Value(1));
}

TEST_F(LibraryTest, DirectoryLoadIsAllOrNothing) {
  testsupport::TempDir tempDir;
  const auto& dir = tempDir.path();
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before the load reads it.
  std::ofstream(dir / "a.json") << R"({"symbols": {"A": {"kind": "sprite", "children": [{"name": "b", "symbol": "B"}]}}})";
  std::ofstream(dir / "b.json") << R"({"symbols": {"B": {"kind": "shape"}}})";
  std::ofstream(dir / "c.json") << R"({"symbols": {"C": {"kind": "nothing"}}})";
  EXPECT_THROW(library.loadDirectory(dir), Error);
  // a.json and b.json are sound in themselves, yet nothing of them may stay because c.json failed.
  EXPECT_FALSE(library.has("A"));
  std::filesystem::remove(dir / "c.json");
  // The same library loads the folder again. Had the failed attempt left A or B behind, this would
  // end in a duplicate symbol.
  library.loadDirectory(dir);  // references across files
  EXPECT_NE(std::dynamic_pointer_cast<Sprite>(library.create("A"))->getChildByName("b"), nullptr);
}

// A look's picture comes from the folder's art: a bitmap symbol holds it at
// its own size, a clip draws it over its area above its fill, and a
// manifest loaded later as text finds it too.
TEST_F(LibraryTest, PicturesOfTheArtFolderAreDrawnStretchedOverTheirSymbols) {
  testsupport::TempDir tempDir;
  const auto& dir = tempDir.path();
  std::filesystem::create_directories(dir / "art");
  // Two pixels each way with one clear corner, so a stretched result shows both that the picture
  // covers the area and which way round it lies.
  BitmapData face(2, 2, true, 0xFFCC2200);
  face.setPixel32(1, 1, 0x00000000);  // a see-through corner
  PngWriter::writeFile(face, (dir / "art" / "face.png").string());
  std::ofstream(dir / "a.json") << R"({"symbols": {
    "Icon": {"kind": "bitmap", "bounds": [0, 0, 20, 10], "look": {"picture": "face.png"}},
    "Badge": {"kind": "movieclip", "bounds": [0, 0, 40, 40], "look": {"color": "#0000FF", "picture": "face.png"}}}})";
  library.loadDirectory(dir);

  auto icon = library.createAs<Bitmap>("Icon");
  ASSERT_EQ(icon->bitmapData()->width(), 20);
  // Stretched from 2 by 2 to 20 by 10, each source pixel covers 10 by 5. So (2, 2) falls in the
  // coloured first pixel and (18, 9) in the clear last one.
  EXPECT_EQ(icon->bitmapData()->getPixel32(2, 2), 0xFFCC2200u);
  // The shift leaves just the alpha, as the colour of a see-through pixel is of no interest here.
  EXPECT_EQ(icon->bitmapData()->getPixel32(18, 9) >> 24, 0u);

  // This call names no folder, so the library has to keep the pictures it found during the
  // directory load.
  library.loadText("later.json", R"({"symbols": {"Later": {"kind": "sprite", "bounds": [0, 0, 10, 10],
      "look": {"picture": "face.png"}}}})");
  for (const char* name : {"Badge", "Later"}) {
    BitmapData target(40, 40, false, 0xFF000000);
    target.draw(*library.create(name));
    // "Badge" has a blue fill, so red here means that the picture lies above it. "Later" has no
    // fill, so its red can only come from the picture.
    EXPECT_EQ(target.getPixel(2, 2), 0xCC2200u) << name;
  }
  BitmapData target(40, 40, false, 0xFF000000);
  target.draw(*library.create("Badge"));
  // At 40 by 40 each source pixel covers 20 by 20, which puts (38, 38) in the clear corner.
  EXPECT_EQ(target.getPixel(38, 38), 0x0000FFu);  // the fill under the see-through corner
}

TEST_F(LibraryTest, APictureThatDoesNotDecodeFailsTheLoad) {
  testsupport::TempDir tempDir;
  const auto& dir = tempDir.path();
  std::filesystem::create_directories(dir / "art");
  std::ofstream(dir / "art" / "broken.png") << "not a picture";
  // No symbol uses the broken picture, and the load must fail all the same: pictures are decoded
  // with the folder, not when a symbol first needs them.
  std::ofstream(dir / "a.json") << R"({"symbols": {"A": {"kind": "sprite"}}})";
  try {
    library.loadDirectory(dir);
    FAIL() << "loaded";
  } catch (const Error& e) {
    EXPECT_THAT(e.message(), HasSubstr("art/broken.png: not a PNG picture"));
  }
  EXPECT_FALSE(library.has("A"));
}

// Files are read side by side; the one error still lists every problem in
// file order, and in name order within a file.
TEST_F(LibraryTest, ProblemsOfManyFilesAreListedInFileAndNameOrder) {
  testsupport::TempDir tempDir;
  const auto& dir = tempDir.path();
  for (int i = 0; i < 12; ++i) {
    char name[16];
    // Two digits make the order of the names match the order of the numbers; without the zero, f10
    // would sort before f2.
    std::snprintf(name, sizeof name, "f%02d.json", i);
    // Written in the order Z, A, Same, while the errors are expected as A, Same, Z, so keeping the
    // order of the text would fail the test.
    std::ofstream(dir / name) << "{\"symbols\": {\"Z" << i << "\": {\"kind\": \"nothing\"}, \"A" << i
                              << "\": {\"kind\": \"sprite\", \"lables\": {}}, \"Same\": {\"kind\": \"shape\"}}}";
  }
  std::ofstream(dir / "g.json") << R"({"symbols": {"Broken": )";
  try {
    library.loadDirectory(dir);
    FAIL() << "loaded";
  } catch (const Error& e) {
    std::vector<std::string> lines;
    std::istringstream in(e.message());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // Each of the 12 files has two faulty symbols, "Same" is a duplicate in all but the first
    // file, and g.json adds one line: 24 + 11 + 1 = 36. It has to stop the test on a mismatch,
    // because the loop below indexes the lines without checking.
    ASSERT_EQ(lines.size(), 12u * 2 + 11 + 1) << e.message();
    size_t at = 0;
    for (int i = 0; i < 12; ++i) {
      char file[16];
      std::snprintf(file, sizeof file, "f%02d.json", i);
      const std::string f = std::string("library: ") + file + ": symbol ";
      EXPECT_EQ(lines[at++], f + "\"A" + std::to_string(i) + "\": field \"lables\": unknown field");
      // The first file to define "Same" is the rightful one; the later ones are reported against
      // it.
      if (i > 0) {
        EXPECT_EQ(lines[at++], f + "\"Same\": duplicate symbol: already defined in f00.json");
      }
      EXPECT_EQ(lines[at++], f + "\"Z" + std::to_string(i) + "\": field \"kind\": unknown kind \"nothing\"");
    }
    // Only the beginning is compared, since the rest is the JSON reader's own wording.
    EXPECT_THAT(lines[at], ::testing::StartsWith("library: g.json: syntax error"));
  }
  // Not even "Same" of f00.json, which is valid in itself, may remain.
  EXPECT_TRUE(library.names().empty());
}

}  // namespace
