// Reading the project's own sources in tests that check them: the files
// under src/, a braced body and its own lines.
#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/AssetsDir.h"

namespace testsupport {

// The checkout's src/ folder.
inline std::filesystem::path sourceRoot() { return qwd::test::assetsDir().parent_path() / "src"; }

// The whole of file `p` ("" when it cannot be read).
inline std::string readSource(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The path of `p` under src/, with forward slashes.
inline std::string underSrc(const std::filesystem::path& p) {
  return std::filesystem::relative(p, sourceRoot()).generic_string();
}

// The text between the brace at `open` and its match (the rest of the text
// when it has none).
inline std::string bodyFrom(const std::string& text, size_t open) {
  int depth = 0;
  for (size_t i = open; i < text.size(); ++i) {
    if (text[i] == '{') ++depth;
    if (text[i] == '}' && --depth == 0) return text.substr(open + 1, i - open - 1);
  }
  return text.substr(open);
}

// The body's own lines, nested bodies (functions, structs) left out.
inline std::vector<std::string> topLevelLines(const std::string& body) {
  std::vector<std::string> lines;
  std::string line;
  int depth = 0;
  for (char c : body) {
    if (c == '{') ++depth;
    if (c == '}') --depth;
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else if (depth == 0 && c != '}') {
      line += c;
    }
  }
  lines.push_back(line);
  return lines;
}

}  // namespace testsupport
