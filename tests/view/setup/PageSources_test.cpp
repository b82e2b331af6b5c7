// Checks over the client's sources that hold for every page: a page and the
// helpers that take its scope bind through that scope (no Subscription
// member, no scope of their own making: what lives shorter than the page has
// a child scope), a listener is bound one way (`scope.on`), and every page
// request outside the shell names its page.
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

// Every class of the headers under src/, with its bases (none for a class
// that derives from nothing).
std::map<std::string, ClassDecl> classes() {
  static const std::regex decl(R"(\bclass\s+(\w+)(?:\s+final)?\s*(?::\s*([^{;]*))?\{)");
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

// The helpers that bind on behalf of a page: the classes above the platform
// layer with a constructor that takes a CallbackScope (the scope of the page
// they serve).
std::set<std::string> pageHelpers(const std::map<std::string, ClassDecl>& all) {
  std::set<std::string> out;
  for (const auto& [name, c] : all) {
    if (c.file.starts_with("platform/") || c.body.find("CallbackScope") == std::string::npos) continue;
    const std::regex ctor("(?:^|[^\\w:~])" + name + R"(\s*\([^;{}]*?\bCallbackScope\s*&)");
    if (std::regex_search(c.body, ctor)) out.insert(name);
  }
  return out;
}

TEST(PageSources, TheClassScanFindsTheHelpersThatTakeAPageScope) {
  const auto helpers = pageHelpers(classes());
  for (const char* helper : {"EventProcessor", "slideMap", "pagedList", "taskWindow", "profileCard", "scrolledRows",
                             "battleExits", "battleVictory", "spAttackPanel", "spAllMode", "spAllAttackWindow",
                             "selectFreindList", "treasureBoxController", "dungeonEventController",
                             "dungeonTrapEvent", "holderEvents", "meetingEvents", "stepUpCounter"})
    EXPECT_TRUE(helpers.count(helper)) << helper;
  EXPECT_FALSE(helpers.count("scrollBar"));
  EXPECT_FALSE(helpers.count("CallbackScope"));
}

// A page binds its listeners through its page scope (`scope_.on`,
// `scope_.own`), which the shell ends with the visit: a Subscription member
// is a binding reset by hand, which a forgotten reset leaves alive, and a
// scope member made and dropped by hand (a unique_ptr or optional of one) is
// a root that the visit's end does not reach. What lives shorter than the
// page binds through a child scope of the page's (a plain CallbackScope
// member made with its parent). The same holds for the helpers that take
// their page's scope.
TEST(PageSources, NoPageOrHelperKeepsABindingOfItsOwn) {
  static const std::regex subscription(
      R"(^\s*(?:mutable\s+)?(?:std::\w+<\s*)?(?:platform::)?Subscription\b[^()]*;)");
  static const std::regex ownScope(
      R"(^\s*(?:mutable\s+)?std::(?:unique_ptr|shared_ptr|optional)<\s*(?:platform::)?CallbackScope\s*>)");
  const auto all = classes();
  auto bindingThroughAPage = pageClasses(all);
  bindingThroughAPage.merge(pageHelpers(all));
  for (const auto& name : bindingThroughAPage) {
    auto it = all.find(name);
    if (it == all.end()) continue;
    for (const auto& line : topLevelLines(it->second.body)) {
      if (std::regex_search(line, subscription))
        ADD_FAILURE() << it->second.file << ": " << name << " keeps a Subscription: " << line;
      if (std::regex_search(line, ownScope))
        ADD_FAILURE() << it->second.file << ": " << name << " makes a scope of its own: " << line;
    }
  }
}

// A listener is bound one way, `scope.on(target, type, fn)`: no source
// outside the platform layer hands an `addEventListener` handle to
// `scope.own` (which stays for the other handles: frame scripts, sources).
TEST(PageSources, AListenerIsBoundThroughOn) {
  static const std::regex ownListener(R"((?:\.|->)own\(\s*[^;]*?addEventListener\()");
  for (const auto& path : sources({".h", ".cpp"})) {
    const std::string file = underSrc(path);
    if (file.starts_with("platform/")) continue;
    const std::string text = testsupport::readSource(path);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), ownListener); it != std::sregex_iterator(); ++it)
      ADD_FAILURE() << file << ": a listener bound through own: " << it->str();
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
