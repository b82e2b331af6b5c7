// Reading the project's own sources in tests that check them: a braced
// body and its own lines.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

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
