// Checks over the client's sources that hold for every page: a page binds
// through its page scope (no page class keeps a Subscription of its own),
// and every page request outside the shell names its page.
#include <gtest/gtest.h>

#include "support/SourceText.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/AssetsDir.h"

namespace {

namespace fs = std::filesystem;

using testsupport::sourceRoot;
using testsupport::underSrc;

std::vector<fs::path> sources(const std::set<std::string>& extensions) {
  std::vector<fs::path> out;
  for (const auto& e : fs::recursive_directory_iterator(sourceRoot()))
    if (e.is_regular_file() && extensions.count(e.path().extension().string())) out.push_back(e.path());
  return out;
}

using testsupport::bodyFrom;
using testsupport::topLevelLines;

struct ClassDecl {
  std::string file;
  std::string body;
  std::vector<std::string> bases;
};

std::map<std::string, ClassDecl> classes() {
  static const std::regex decl(R"(\bclass\s+(\w+)(?:\s+final)?\s*:\s*([^{;]*)\{)");
  static const std::regex base(R"((?:public|protected|private|virtual|\s)*([\w:]+)(?:<[^>]*>)?)");
  std::map<std::string, ClassDecl> out;
  for (const auto& path : sources({".h"})) {
    const std::string text = testsupport::readSource(path);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), decl); it != std::sregex_iterator(); ++it) {
      ClassDecl c{underSrc(path), bodyFrom(text, static_cast<size_t>(it->position(0) + it->length(0) - 1)), {}};
      std::stringstream list(it->str(2));
      for (std::string part; std::getline(list, part, ',');) {
        std::smatch m;
        if (std::regex_search(part, m, base)) {
          std::string name = m.str(1);
          if (auto colon = name.rfind("::"); colon != std::string::npos) name = name.substr(colon + 2);
          c.bases.push_back(name);
        }
      }
      out.emplace(it->str(1), std::move(c));
    }
  }
  return out;
}

// The page classes: PageController and every class derived from one.
std::set<std::string> pageClasses(const std::map<std::string, ClassDecl>& all) {
  std::set<std::string> pages{"PageController", "PlaceholderPage"};
  for (bool grew = true; grew;) {
    grew = false;
    for (const auto& [name, c] : all)
      for (const auto& b : c.bases)
        if (!pages.count(name) && pages.count(b)) grew = pages.insert(name).second;
  }
  return pages;
}

TEST(PageSources, TheClassScanFindsThePages) {
  const auto all = classes();
  const auto pages = pageClasses(all);
  for (const char* page : {"game_city", "game_map", "game_battle", "game_city_battle", "my_etc", "point_shop_android"})
    EXPECT_TRUE(pages.count(page)) << page;
  EXPECT_FALSE(pages.count("gameMenuController"));
}

// A page binds its listeners through its page scope (`scope_.on`,
// `scope_.own`), which the shell ends with the visit: a Subscription member
// is a binding reset by hand, which a forgotten reset leaves alive. The
// same holds for the helpers that bind through their page's scope.
TEST(PageSources, NoPageKeepsASubscriptionOfItsOwn) {
  static const std::regex member(R"(^\s*(?:mutable\s+)?(?:std::\w+<\s*)?(?:platform::)?Subscription\b[^()]*;)");
  const auto all = classes();
  auto bindingThroughAPage = pageClasses(all);
  // Helpers that take the scope of the page that owns them.
  bindingThroughAPage.insert("EventProcessor");
  for (const auto& name : bindingThroughAPage) {
    auto it = all.find(name);
    if (it == all.end()) continue;
    for (const auto& line : topLevelLines(it->second.body))
      if (std::regex_search(line, member))
        ADD_FAILURE() << it->second.file << ": page " << name << " keeps a Subscription: " << line;
  }
}

// Every page request outside the shell passes a page name (Pages::...): the
// numeric form stays for the shell itself and for addresses read from data.
TEST(PageSources, EveryPageRequestOutsideTheShellNamesItsPage) {
  const std::set<std::string> numericAllowed = {
      "project/Game.h", "project/Game.cpp", "view/setup/PageRequests.h", "view/setup/PageShell.h",
      "utils/GameShell.h",
      // A dialog's page change comes with the dialog's options, read from data.
      "utils/commentUtil.cpp"};
  static const std::regex call(R"(autoPageChange\()");
  for (const auto& path : sources({".h", ".cpp"})) {
    const std::string file = underSrc(path);
    if (numericAllowed.count(file)) continue;
    const std::string text = testsupport::readSource(path);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it) {
      // The call's arguments at its own level.
      size_t i = static_cast<size_t>(it->position(0) + it->length(0));
      int depth = 1, commas = 0;
      std::string args;
      for (; i < text.size() && depth > 0; ++i) {
        const char c = text[i];
        if (c == '(') ++depth;
        if (c == ')') --depth;
        if (depth == 1 && c == ',') ++commas;
        if (depth > 0) args += c;
      }
      const bool numericFirst = std::regex_search(args, std::regex(R"(^\s*[0-9])"));
      EXPECT_FALSE(commas >= 2 || numericFirst) << file << ": autoPageChange(" << args << ")";
    }
  }
}

}  // namespace
