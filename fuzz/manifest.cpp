// A symbol manifest, and an instance of each symbol it declares; the fast
// and the general parser must read it alike.
#include <cstdint>
#include <cstdlib>

#include "FuzzSupport.h"
#include "platform/core/Error.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Library.h"
#include "platform/display/ManifestReader.h"

namespace {

// The problems, and each symbol's name, kind, frames, labels and children.
std::string outline(const platform::ManifestRead& r) {
  std::string out;
  for (const auto& p : r.leadProblems) out += p + "\n";
  for (const auto& e : r.entries) {
    for (const auto& p : e.problems) out += p + "\n";
    const platform::Symbol& s = *e.symbol;
    out += s.name + " " + s.kind + " " + std::to_string(s.frames);
    for (const auto& l : s.labels) out += " " + l.name + "=" + std::to_string(l.frame);
    for (const auto& c : s.children)
      out += " [" + c.name + " " + c.symbolName + " " + std::to_string(c.firstFrame) + "-" +
             std::to_string(c.lastFrame) + " " + platform::Value(c.params).toJson() + "]";
    out += "\n";
  }
  return out + std::to_string(r.inlineSymbols.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  (void)fuzzsupport::scratchDirectory();
  const std::string text(fuzzsupport::text(data, size));
  if (outline(platform::ManifestReader::read("fuzz.json", text)) !=
      outline(platform::ManifestReader::readWithGeneralParser("fuzz.json", text)))
    std::abort();
  platform::Library library;
  try {
    library.loadText("fuzz.json", text);
  } catch (const platform::Error&) {
    return 0;
  }
  int made = 0;
  for (const auto& name : library.names()) {
    if (++made > 64) break;
    try {
      (void)library.create(name);
    } catch (const platform::Error&) {
      // a symbol whose children cannot be made
    }
  }
  return 0;
}
