#include "platform/display/ManifestReader.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "support/AssetsDir.h"
#include "support/SymbolText.h"

using namespace platform;

namespace {

std::string describe(const ManifestRead& r) {
  std::string out;
  for (const auto& p : r.leadProblems) out += "problem: " + p + "\n";
  for (const auto& e : r.entries) {
    for (const auto& p : e.problems) out += "problem: " + p + "\n";
    out += testsupport::symbolText(*e.symbol);
  }
  out += "inline symbols: " + std::to_string(r.inlineSymbols.size()) + "\n";
  return out;
}

void expectSameReading(const std::string& file, const std::string& text) {
  const std::string fast = describe(ManifestReader::read(file, text));
  const std::string general = describe(ManifestReader::readWithGeneralParser(file, text));
  EXPECT_EQ(fast, general) << file << ":\n" << text;
}

TEST(ManifestReaderTest, BothParsersReadEveryBundledManifestAlike) {
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(qwd::test::assetsDir() / "library")) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    expectSameReading(entry.path().filename().string(), text.str());
    ++files;
  }
  EXPECT_GT(files, 10);
}

// Texts where a fast parser could read otherwise than the general one: the
// order of fields and of repeated names, numbers of each kind, and texts the
// fast parser declines.
TEST(ManifestReaderTest, BothParsersReadEdgeCasesAlike) {
  const char* kTexts[] = {
      // Repeated names: the last value holds, in symbols, fields and parameters.
      R"({"symbols": {"A": {"kind": "sprite"}, "A": {"kind": "shape"}}})",
      R"({"symbols": {"A": {"kind": "sprite", "kind": "movieclip", "frames": 3, "frames": 2}}})",
      R"({"symbols": {"A": {"kind": "sprite", "children": [{"name": "c", "symbol": "B",
          "params": {"z": 1, "a": [1, 2.5, "x"], "z": {"$date": 5}, "m": null}}]}}})",
      R"({"symbols": {"A": {"kind": "movieclip", "frames": 5, "labels": {"b": 2, "a": 2, "c": 1, "a": 3}}}})",
      // Problems in name order, wherever the text puts them.
      R"({"zz": 1, "symbols": {"B": {"kind": "nope", "yy": 1, "aa": 2}, "A": {"kind": "text",
          "format": {"size": -1, "align": "middle", "color": "red", "font": 3, "x": 1}}}, "aa": 2})",
      R"({"symbols": {"A": {"kind": "shape", "look": {"color": -0, "border": 16777216, "alpha": "x", "q": 1}}}})",
      // Numbers: integers signed and unsigned, past 32 and 64 bits, reals.
      R"({"symbols": {"A": {"kind": "movieclip", "frames": 4294967297, "bounds": [0, -0, 1e3, 18446744073709551615]}}})",
      R"({"symbols": {"A": {"kind": "movieclip", "frames": 2.0, "bounds": [0.1, 2e-310, 1.7976931348623157e308, 3]}}})",
      R"({"symbols": {"A": {"kind": "sprite", "bounds": [0, 0, 99999999999999999999999, 1]}}})",
      R"({"symbols": {"A": {"kind": "shape", "look": {"color": 16777215}}, "B": {"kind": "shape", "look": {"color": "0xABCDEF"}}}})",
      // Children: inline kinds, spans, sizes, unknown fields.
      R"({"symbols": {"A": {"kind": "movieclip", "frames": 3, "children": [
          {"name": "t", "kind": "text", "width": 10, "height": "x", "text": "字", "html": true, "span": [2, 3]},
          {"name": "t", "symbol": "A", "width": -1, "span": [0, 1], "zz": 1}, {"symbol": ""}, 5, {"kind": "sprite"}]}}})",
      R"({"symbols": {"A": {"kind": "movieclip", "frames": 3, "frameBounds": [{"frames": [1, 2], "bounds": [0, 0, 1, 1]},
          {"frames": [3, 4], "bounds": [0, 0, -1, 1]}, 7, {"bounds": [0, 0, 1, 1]}]}}})",
      // Wrong shapes and texts the fast parser declines.
      R"({"symbols": []})", R"([{"symbols": {}}])", R"({"symbols": {"A": 1, "B": {"kind": 1}}})",
      "\xEF\xBB\xBF{\"symbols\": {\"A\": {\"kind\": \"sprite\"}}}",
      R"({"symbols": {"A": {"kind": "sprite", "bounds": [0, 0, 1e400, 1]}}})",
      R"({"symbols": {"A": {"kind": "sprite", "text": "\ud800"}}})",
      R"({"symbols": {"A": {"kind": "sprite"}}} trailing)", R"({"symbols": {"A": )", "",
  };
  for (const char* text : kTexts) expectSameReading("edge.json", text);
}

}  // namespace
