/*
 * Checks that a packed copy of a manifest folder changes only where symbols come from: a library
 * loaded through it must have the same text form as one loaded from the manifests alone. The
 * fixture lays out a small folder in a temporary directory, and most of its tests then follow one
 * order: a first load writes the copy, the folder or the copy is altered, and a fresh Library
 * loads again. A fresh one is needed because a library that already holds symbols does not take
 * the copy. The last two tests skip the folder and hand packed bytes straight to unpack.
 */
#include "platform/display/LibraryCopy.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/core/Error.h"
#include "platform/core/Log.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Library.h"
#include "platform/media/PngWriter.h"
#include "platform/store/AtomicFile.h"
#include "support/AssetsDir.h"
#include "support/SymbolText.h"
#include "support/TempDir.h"

using namespace platform;
using ::testing::HasSubstr;
namespace fs = std::filesystem;

namespace {

// Binary mode and truncation make the file exactly as long as the text, which the same-size
// changes further down count on. The stream closes on return, so a load that follows sees the
// whole file.
void writeFile(const fs::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << text;
}

// A file that cannot be read makes value() throw and so fails the test, rather than comparing as
// an empty one.
std::vector<std::uint8_t> bytesOf(const fs::path& file) { return AtomicFile::read(file).value(); }

// The child "ok" names a symbol of buttons.json, so this text resolves only together with that
// file. Three children are defined inline: "title", the unnamed sprite and "deep" inside it.
constexpr const char* kMenus = R"({"symbols": {
  "menu": {"kind": "movieclip", "frames": 3, "labels": {"in": 1, "out": 3}, "bounds": [0, 0, 640, 120],
           "frameBounds": [{"frames": [2, 3], "bounds": [0, 0, 640, 60]}],
           "look": {"color": "#223344", "alpha": 0.5, "border": "#FFFFFF", "caption": "メニュー"},
           "children": [
             {"name": "ok", "symbol": "button", "x": 10.5, "y": -0.0, "width": 80, "span": [2, 3],
              "params": {"num": 3, "label": "はい", "when": {"$date": 86400000}, "list": [null, true, 1.25]}},
             {"name": "title", "kind": "text", "x": 100, "width": 300, "height": 40, "text": "見出し",
              "html": true, "selectable": false, "multiline": true, "wordWrap": true, "visible": false,
              "alpha": 0.25, "format": {"font": "Gothic", "size": 24, "color": "#FFEE00", "bold": true, "align": "center"}},
             {"kind": "sprite", "children": [{"name": "deep", "kind": "shape", "look": {"color": 255}}]}]}}})";
constexpr const char* kButtons = R"({"symbols": {
  "button": {"kind": "button", "bounds": [0, 0, 80, 40], "children": [{"name": "face", "symbol": "face"}]},
  "face": {"kind": "bitmap", "bounds": [0, 0, 80, 40], "look": {"color": "#808080"}}}})";
// The picture name is looked up in the art folder, so the fixture has to write art/face.png before
// a load can succeed.
constexpr const char* kArt = R"({"symbols": {
  "badge": {"kind": "sprite", "bounds": [0, 0, 16, 8], "look": {"picture": "face.png"}}}})";

// A picture of the art folder: one colour.
void writePicture(const fs::path& file, uint32_t argb) {
  // The first picture of a test finds no art folder yet; for later ones this does nothing.
  fs::create_directories(file.parent_path());
  PngWriter::writeFile(BitmapData(8, 4, true, argb), file.string());
}

// A manifest folder and the copy beside it.
class LibraryCopyTest : public ::testing::Test {
 protected:
  // Only the library folder is made here. The folder of the copy does not exist until a load
  // writes the copy.
  LibraryCopyTest() {
    fs::create_directories(dir());
    writeFile(dir() / "menus.json", kMenus);
    writeFile(dir() / "buttons.json", kButtons);
    writeFile(dir() / "art.json", kArt);
    writePicture(dir() / "art" / "face.png", 0xFF336699);
  }
  fs::path dir() const { return temp.path() / "library"; }
  // Lies outside dir(), so writing the copy does not itself change the folder that the copy
  // describes.
  fs::path copy() const { return temp.path() / "cache" / "library.copy"; }

  // The library as a load from the manifests alone makes it.
  std::string fromManifests() const {
    Library plain;
    plain.loadDirectory(dir());
    return testsupport::libraryText(plain);
  }
  // Rebuilds the key that loadDirectory gives this folder: name and bytes of each manifest in the
  // order of manifestsOf, then the picture under its path relative to the folder. Names, order and
  // bytes must all agree with the loader, or a copy packed under this key would be taken for a
  // stale one. It knows of face.png alone, so it does not fit a folder with further pictures.
  std::string key() const {
    std::vector<std::pair<std::string, std::string>> texts;
    for (const auto& f : LibraryCopy::manifestsOf(dir())) {
      const auto bytes = bytesOf(f);
      texts.emplace_back(f.filename().string(), std::string(bytes.begin(), bytes.end()));
    }
    const auto picture = bytesOf(dir() / "art" / "face.png");
    texts.emplace_back("art/face.png", std::string(picture.begin(), picture.end()));
    return LibraryCopy::keyOf(texts);
  }

  testsupport::TempDir temp;
};

// The copy of one state of the folder, loaded into a library of its own:
// what it holds in place of that state's symbols.
std::vector<std::uint8_t> copyOf(const std::string& manifest, const std::string& key) {
  // The manifest is loaded as text with no folder behind it, so it has to define all the symbols
  // it refers to.
  Library other;
  other.loadText("other.json", manifest);
  std::vector<std::shared_ptr<Symbol>> named;
  for (const auto& name : other.names())
    named.push_back(std::const_pointer_cast<Symbol>(other.symbolHandle(name)));
  // The caller chooses the key, so the symbols packed here need not be those of the folder the key
  // belongs to.
  return LibraryCopy::pack(key, named);
}

TEST_F(LibraryCopyTest, ALoadThroughTheCopyEqualsALoadFromTheManifests) {
  const std::string expected = fromManifests();
  // No copy exists yet, so this load reads the manifests and leaves a copy behind for the second
  // library.
  Library first;
  first.loadDirectory(dir(), copy());
  EXPECT_EQ(testsupport::libraryText(first), expected);
  ASSERT_TRUE(fs::exists(copy()));

  Library second;
  second.loadDirectory(dir(), copy());
  EXPECT_EQ(testsupport::libraryText(second), expected);
  // What the copy gives builds as the manifests' symbols do.
  EXPECT_TRUE(second.create("menu"));
  EXPECT_TRUE(second.create("button"));
}

TEST_F(LibraryCopyTest, TheBundledLibraryThroughItsCopyEqualsItsManifests) {
  const fs::path bundled = qwd::test::assetsDir() / "library";
  Library plain;
  plain.loadDirectory(bundled);
  Library first, second;
  first.loadDirectory(bundled, copy());
  second.loadDirectory(bundled, copy());
  const std::string expected = testsupport::libraryText(plain);
  // An empty or wrongly located folder would make the comparisons below hold without testing
  // anything.
  EXPECT_GT(plain.names().size(), 100u);
  EXPECT_EQ(testsupport::libraryText(first), expected);
  EXPECT_EQ(testsupport::libraryText(second), expected);
}

// The copy stands in for the manifests only while the folder is as it was.
TEST_F(LibraryCopyTest, TheCopyOfTheFolderAsItIsIsTaken) {
  Library first;
  first.loadDirectory(dir(), copy());
  AtomicFile::write(copy(), copyOf(R"({"symbols": {"stand-in": {"kind": "sprite"}}})", key()));
  Library second;
  second.loadDirectory(dir(), copy());
  EXPECT_EQ(second.names(), std::vector<std::string>{"stand-in"});
}

// One way to alter the library folder; the description also becomes the name of the test.
struct FolderChange {
  const char* what;
  std::function<void(const fs::path& dir)> change;
};

class FolderChanges : public LibraryCopyTest, public ::testing::WithParamInterface<FolderChange> {};

TEST_P(FolderChanges, MakeTheCopyStaleAndAreLoadedFromTheManifests) {
  Library first;
  first.loadDirectory(dir(), copy());
  const std::vector<std::uint8_t> before = bytesOf(copy());
  GetParam().change(dir());
  // Taken after the change, so it describes the new state of the folder.
  const std::string expected = fromManifests();

  Library second;
  second.loadDirectory(dir(), copy());
  EXPECT_EQ(testsupport::libraryText(second), expected);
  // Shows that the stale copy was replaced and not merely passed over. This matters most for the
  // added picture, which no manifest names, so the symbols alone would hardly show a difference.
  EXPECT_NE(bytesOf(copy()), before);
  // Loads through the copy the second library has just written, which must hold the new state too.
  Library third;
  third.loadDirectory(dir(), copy());
  EXPECT_EQ(testsupport::libraryText(third), expected);
}

INSTANTIATE_TEST_SUITE_P(
    LibraryCopy, FolderChanges,
    ::testing::Values(
        FolderChange{"a manifest rewritten, same size",
                     [](const fs::path& d) {
                       std::string text = kButtons;
                       // Both colours are seven characters long, so the size of the file stays the
                       // same and only its contents differ.
                       text.replace(text.find("#808080"), 7, "#909090");
                       writeFile(d / "buttons.json", text);
                     }},
        FolderChange{"a manifest added",
                     [](const fs::path& d) { writeFile(d / "more.json", R"({"symbols": {"more": {"kind": "shape"}}})"); }},
        FolderChange{"a manifest removed and its symbols moved",
                     [](const fs::path& d) {
                       // The definitions stay the same and only the file they sit in changes.
                       fs::remove(d / "buttons.json");
                       writeFile(d / "all.json", kButtons);
                     }},
        FolderChange{"a picture redrawn", [](const fs::path& d) { writePicture(d / "art" / "face.png", 0xFF996633); }},
        FolderChange{"a picture added", [](const fs::path& d) { writePicture(d / "art" / "more.png", 0xFF000000); }},
        FolderChange{"a manifest rewritten with its old times",
                     [](const fs::path& d) {
                       const auto file = d / "menus.json";
                       const auto before = fs::last_write_time(file);
                       std::string text = kMenus;
                       // Both words are four characters of three bytes each in UTF-8, so 12 bytes
                       // replace 12 and the size is kept.
                       text.replace(text.find("メニュー"), std::string("メニュー").size(), "めにゅう");
                       writeFile(file, text);
                       // Has to follow the write, which sets a new time. With size and time both
                       // as before, only the contents can give the change away.
                       fs::last_write_time(file, before);
                     }}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in these names, so "rewritten,
      // same" becomes "rewritten__same".
      std::string n = info.param.what;
      for (char& c : n)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return n;
    });

// A damaged copy is refused; the manifests load and a whole copy replaces it.
TEST_F(LibraryCopyTest, ADamagedCopyIsRefusedAndReplaced) {
  Library first;
  first.loadDirectory(dir(), copy());
  const std::vector<std::uint8_t> good = bytesOf(copy());
  const std::string expected = fromManifests();
  // Cut copies: an empty file, the first half, and all but the last byte.
  std::vector<std::vector<std::uint8_t>> damaged = {
      {},
      {good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2)},
      {good.begin(), good.end() - 1},
  };
  for (size_t at : {size_t(0), size_t(4), size_t(6), good.size() / 2, good.size() - 1}) {
    auto flipped = good;
    // Flipping one bit always changes the byte, whatever it held, and leaves the length right, so
    // the size alone cannot reveal the damage.
    flipped[at] ^= 0x40;
    damaged.push_back(flipped);
  }
  // A whole copy with one byte too many must be refused as well.
  auto longer = good;
  longer.push_back(0);
  damaged.push_back(longer);
  for (const auto& bytes : damaged) {
    AtomicFile::write(copy(), bytes);
    Library again;
    again.loadDirectory(dir(), copy());
    EXPECT_EQ(testsupport::libraryText(again), expected) << bytes.size() << " bytes";
    // The replacement must match the first copy byte for byte, so packing an unchanged folder has
    // to give the same bytes each time.
    EXPECT_EQ(bytesOf(copy()), good) << bytes.size() << " bytes";
  }
}

// All or nothing still: a manifest that fails fails the load, whatever copy
// an earlier state left.
TEST_F(LibraryCopyTest, AFailingManifestFailsTheLoadDespiteAnEarlierCopy) {
  Library first;
  first.loadDirectory(dir(), copy());
  // The new text also changes the key, so the earlier copy, which still holds a valid "button",
  // must not hide the failure.
  writeFile(dir() / "buttons.json", R"({"symbols": {"button": {"kind": "nope"}}})");
  Library second;
  try {
    second.loadDirectory(dir(), copy());
    FAIL() << "loaded";
  } catch (const Error& e) {
    EXPECT_THAT(e.what(), HasSubstr("unknown kind \"nope\""));
  }
  EXPECT_TRUE(second.names().empty());
}

TEST_F(LibraryCopyTest, ALibraryWithSymbolsLoadsTheManifestsAndLeavesTheCopyAlone) {
  Library first;
  first.loadDirectory(dir(), copy());
  const auto kept = bytesOf(copy());
  Library busy;
  // Defines "face", which buttons.json defines too, so reading the manifests must end in a
  // duplicate. That error is the sign that the copy was not used.
  busy.loadText("early.json", R"({"symbols": {"face": {"kind": "shape"}}})");
  try {
    busy.loadDirectory(dir(), copy());
    FAIL() << "loaded";
  } catch (const Error& e) {
    EXPECT_THAT(e.what(), HasSubstr("duplicate symbol: already defined in early.json"));
  }
  // The failed load adds nothing to what the library held before.
  EXPECT_EQ(busy.names(), std::vector<std::string>{"face"});
  EXPECT_EQ(bytesOf(copy()), kept);
}

TEST_F(LibraryCopyTest, ACopyThatCannotBeWrittenLeavesTheLoadStanding) {
  fs::create_directories(copy());  // a folder where the file would go
  // Must exist before the load, so that it catches the message logged during it.
  LogCapture log;
  Library library;
  library.loadDirectory(dir(), copy());
  EXPECT_EQ(testsupport::libraryText(library), fromManifests());
  EXPECT_TRUE(log.contains("library: copy not written"));
}

// Symbols a load from the manifests never makes are refused in a copy too,
// even one whose checksum holds.
TEST(LibraryCopyUnpack, RefusesSymbolsNoLoadMakes) {
  // Each case breaks one rule in an otherwise valid pair of symbols; the root has 3 frames, so
  // frame 4 is the first one past its end.
  struct Case {
    const char* what;
    std::function<void(Symbol& root, Symbol& leaf)> spoil;
  };
  const Case cases[] = {
      {"no frames", [](Symbol& r, Symbol&) { r.frames = 0; }},
      {"several frames of a sprite", [](Symbol&, Symbol& l) { l.frames = 2; }},
      {"an unknown kind", [](Symbol& r, Symbol&) { r.kind = "widget"; }},
      {"a label past the last frame", [](Symbol& r, Symbol&) { r.labels.push_back({"late", 4}); }},
      {"labels out of frame order", [](Symbol& r, Symbol&) { r.labels = {{"b", 2}, {"a", 1}}; }},
      {"a span past the last frame", [](Symbol& r, Symbol&) { r.children[0].lastFrame = 4; }},
      {"a span from frame 0", [](Symbol& r, Symbol&) { r.children[0].firstFrame = 0; }},
      {"frame bounds past the last frame", [](Symbol& r, Symbol&) { r.frameBounds.push_back({2, 5, {0, 0, 1, 1}}); }},
      {"a negative size", [](Symbol& r, Symbol&) { r.bounds = Rect{0, 0, -1, 1}; }},
      {"a number that is no number", [](Symbol& r, Symbol&) { r.children[0].x = std::nan(""); }},
      {"a colour past 24 bits", [](Symbol& r, Symbol&) { r.look.color = 0x1000000; }},
      {"an unknown alignment", [](Symbol& r, Symbol&) { r.format.align = "justify"; }},
      {"a child naming another symbol than its own",
       [](Symbol& r, Symbol&) { r.children[0].symbolName = "root"; }},
      {"no name", [](Symbol&, Symbol& l) { l.name = ""; }},
  };
  // The pair is built anew for each case, so that one case's damage cannot reach the next.
  for (const auto& c : cases) {
    auto leaf = std::make_shared<Symbol>();
    leaf->name = "leaf";
    leaf->kind = "sprite";
    auto root = std::make_shared<Symbol>();
    root->name = "root";
    root->kind = "movieclip";
    root->frames = 3;
    ChildDef child;
    child.name = "c";
    child.symbol = leaf;
    child.symbolName = "leaf";
    root->children.push_back(child);
    // The untouched pair must unpack first; otherwise the refusal below could come from something
    // other than the damage.
    ASSERT_TRUE(LibraryCopy::unpack(LibraryCopy::pack("k", {root, leaf}), "k")) << c.what;
    c.spoil(*root, *leaf);
    // Packed again after the damage, so the bytes are whole and the key fits, and only the check
    // of the symbols themselves can refuse them.
    EXPECT_FALSE(LibraryCopy::unpack(LibraryCopy::pack("k", {root, leaf}), "k")) << c.what;
  }
}

TEST(LibraryCopyUnpack, RefusesAnotherKeyAndEveryShortenedCopy) {
  Library library;
  // Goes first because menus.json refers to "button", and a text load needs such symbols to be
  // there already.
  library.loadText("buttons.json", kButtons);
  library.loadText("menus.json", kMenus);
  std::vector<std::shared_ptr<Symbol>> named;
  for (const auto& name : library.names()) named.push_back(std::const_pointer_cast<Symbol>(library.symbolHandle(name)));
  const auto bytes = LibraryCopy::pack("the key", named);
  const auto whole = LibraryCopy::unpack(bytes, "the key");
  ASSERT_TRUE(whole);
  // Named are "menu", "button" and "face". Inline are "title", the unnamed sprite and its child
  // "deep"; children that refer to a symbol by name do not count.
  EXPECT_EQ(whole->named.size(), 3u);
  EXPECT_EQ(whole->inlines.size(), 3u);
  EXPECT_FALSE(LibraryCopy::unpack(bytes, "another key"));
  // Tries each length from 0 to one byte short of the whole, and stops at the first that is
  // accepted.
  for (size_t n = 0; n < bytes.size(); ++n)
    ASSERT_FALSE(LibraryCopy::unpack(std::span(bytes).first(n), "the key")) << n;
}

}  // namespace
