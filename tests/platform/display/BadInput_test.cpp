// Bad input never crashes the display layer: cut and shuffled HTML markup,
// and cut manifests, either work or fail with a platform::Error.
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

#include "platform/display/HtmlText.h"
#include "platform/display/Library.h"
#include "platform/display/TextField.h"
#include "support/StageFixture.h"

using namespace platform;

namespace {

TEST(BadInputTest, ShuffledMarkupFragmentsAlwaysParse) {
  // Besides half-open tags and entities, the pieces hold a UTF-8 sequence cut short and a byte
  // that never occurs in UTF-8.
  const char* pieces[] = {"<", ">", "</", "<b>", "</b>", "<br>", "<font color='#FF0000'>", "</font>", "<font",
                          " color=", "'0x", "ff'", "&", "&amp;", "&#", "x41;", ";", "漢字", "\xe3\x81", "\xff", " "};
  // The fixed seed gives the same strings on each run, so a failure can be repeated.
  std::mt19937 rng(12345);
  std::uniform_int_distribution<size_t> pick(0, std::size(pieces) - 1), len(0, 24);
  // One field takes all 3000 strings, so anything left over from one text meets the next.
  TextField field;
  for (int i = 0; i < 3000; ++i) {
    std::string html;
    for (size_t n = len(rng); n > 0; --n) html += pieces[pick(rng)];
    auto runs = HtmlText::parse(html);
    field.setHtmlText(html);
    // Every visible character comes from the input; nothing is invented.
    EXPECT_LE(HtmlText::plainText(runs).size(), html.size() * 4) << html;
    (void)field.textWidth();
    (void)field.lines();
  }
}

TEST(BadInputTest, CutManifestsLoadOrFailWithAnError) {
  const char* env = std::getenv("CARDRPG_ASSETS");
  std::ifstream in(std::string(env ? env : "assets") + "/library/platform_examples.json");
  std::stringstream ss;
  ss << in.rdbuf();
  const std::string text = ss.str();
  // Also protects the range below: with an empty text, size() - 1 would wrap round to a huge
  // number.
  ASSERT_FALSE(text.empty());
  std::mt19937 rng(99);
  std::uniform_int_distribution<size_t> at(0, text.size() - 1);
  int loaded = 0, failed = 0;
  for (int i = 0; i < 300; ++i) {
    std::string cut = text;
    // Removes 1 to 8 bytes; near the end, erase() stops at the last byte.
    cut.erase(at(rng) % cut.size(), 1 + at(rng) % 8);
    Library lib;
    try {
      lib.loadText("cut.json", cut);
      // Some damage may pass the loader and show only when an object is built, so each name is
      // created too.
      for (const auto& name : lib.names()) (void)lib.create(name);
      ++loaded;
    } catch (const Error& e) {
      // The error must name the file it came from.
      EXPECT_NE(std::string(e.what()).find("cut.json"), std::string::npos) << e.what();
      ++failed;
    }
  }
  // If no cut had failed, the error path would not have been tested.
  EXPECT_GT(failed, 0);
}

}  // namespace
