#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/Symbol.h"

namespace platform {

// One manifest of the symbol library (the format is Library's) as read on
// its own: its problems and symbols in the order a load reports and stages
// them. What depends on other files (duplicates across files, references
// between symbols, cycles) is left to the library.
struct ManifestRead {
  struct Entry {
    std::shared_ptr<Symbol> symbol;
    std::vector<std::string> problems;  // of this symbol's own fields
  };
  std::vector<std::string> leadProblems;  // syntax, duplicates in the file, the top level
  std::vector<Entry> entries;             // in name order
  std::vector<std::shared_ptr<Symbol>> inlineSymbols;
};

// Reads manifest text. Touches nothing shared: several files may be read
// at once on different threads.
class ManifestReader {
 public:
  // A fast parser reads the text; text it declines (a byte order mark, an
  // integer past 64 bits, nesting past its depth, any syntax fault) goes to
  // the general parser, which also words the syntax errors. Both readings
  // give the same result: a repeated name keeps its last value, and the
  // fields of an object are read in name order.
  static ManifestRead read(const std::string& fileName, const std::string& text);
  // The general parser alone.
  static ManifestRead readWithGeneralParser(const std::string& fileName, const std::string& text);
};

}  // namespace platform
