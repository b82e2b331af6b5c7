// The callers of the signed-in player's modifier methods take every failure
// from the promise: none catches a throw of such a call to turn it into a
// failed promise. Only a guard throws, and a caller that meets one handles
// it as the refusal on the device it is.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/SourceText.h"

namespace {

// The modifier methods of Me's modifier section.
std::set<std::string> modifierNames() {
  const std::string header = testsupport::readSource(testsupport::sourceRoot() / "models" / "dynamics" / "Me.h");
  const size_t from = header.find("// --- Modifier methods"), to = header.find("using StaminaListener", from);
  std::set<std::string> out;
  if (from == std::string::npos || to == std::string::npos) return out;
  const std::string section = header.substr(from, to - from);
  static const std::regex method(R"(platform::Promise<[^>]*>\s+(\w+)\()");
  for (auto it = std::sregex_iterator(section.begin(), section.end(), method); it != std::sregex_iterator(); ++it)
    out.insert(it->str(1));
  return out;
}

// Each `try` of `text` whose block calls one of `names` and whose handler
// makes a failed promise.
std::vector<size_t> wrappersIn(const std::string& text, const std::set<std::string>& names) {
  std::vector<size_t> out;
  static const std::regex call(R"((->|\.)\s*(\w+)\s*\()");
  static const std::regex tryOpen(R"(\btry\s*\{)");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), tryOpen); it != std::sregex_iterator(); ++it) {
    const size_t open = static_cast<size_t>(it->position()) + static_cast<size_t>(it->length()) - 1;
    const std::string block = testsupport::bodyFrom(text, open);
    bool callsModifier = false;
    for (auto c = std::sregex_iterator(block.begin(), block.end(), call); c != std::sregex_iterator(); ++c)
      callsModifier = callsModifier || names.count(c->str(2)) > 0;
    if (!callsModifier) continue;
    const size_t handler = text.find('{', text.find("catch", open + block.size()));
    if (handler == std::string::npos) continue;
    if (testsupport::bodyFrom(text, handler).find("rejected(") != std::string::npos) out.push_back(open);
  }
  return out;
}

TEST(MeCallSites, NoCallerTurnsAModifiersThrowIntoAFailedPromise) {
  const auto names = modifierNames();
  ASSERT_GT(names.size(), 60u) << "the modifier section of Me.h was not found";

  // The check finds the form it looks for.
  const std::string wrapped =
      "void f() {\n  try {\n    call = Me::my->consumeStamina(2);\n  } catch (const platform::Error& e) {\n"
      "    call = platform::Promise<void>::rejected(e);\n  }\n}\n";
  EXPECT_EQ(wrappersIn(wrapped, names).size(), 1u);
  const std::string guardHandled =
      "void f() {\n  try {\n    call = Me::my->playFreeGacha(cards, 5);\n  } catch (const platform::Error& e) {\n"
      "    notice(e.message());\n    return;\n  }\n}\n";
  EXPECT_TRUE(wrappersIn(guardHandled, names).empty());

  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(testsupport::sourceRoot())) {
    if (!entry.is_regular_file() || entry.path().extension() != ".cpp") continue;
    const std::string rel = testsupport::underSrc(entry.path());
    // The modifier call itself is where a failure becomes the promise's.
    if (rel.rfind("models/dynamics/Me", 0) == 0) continue;
    const std::string text = testsupport::readSource(entry.path());
    for (size_t at : wrappersIn(text, names))
      found.push_back(rel + ":" + std::to_string(1 + std::count(text.begin(), text.begin() + static_cast<long>(at), '\n')));
  }
  for (const auto& f : found) ADD_FAILURE() << f << " turns a modifier call's throw into a failed promise";
}

}  // namespace
