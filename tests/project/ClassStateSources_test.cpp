// A check over the client's sources: every class-level value that can change
// is put back by `ClassState::resetAll`, so that a scripted run or a test
// starts from the state of a new process. A new static member fails here
// until the reset names it, directly or through a reset function of its
// class; a new function-local static fails until the table below says what
// resets it or why nothing needs to.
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

// Every source file under src/, by its path under src/.
const std::map<std::string, std::string>& sources() {
  static const std::map<std::string, std::string> all = [] {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(sourceRoot())) {
      const auto ext = e.path().extension().string();
      if (e.is_regular_file() && (ext == ".h" || ext == ".cpp")) out.emplace(underSrc(e.path()), testsupport::readSource(e.path()));
    }
    return out;
  }();
  return all;
}

using testsupport::bodyFrom;
using testsupport::topLevelLines;

// `text` with the contents of every <...> dropped, so that the types'
// brackets and parentheses do not hide the declarator.
std::string withoutTemplateArguments(const std::string& text) {
  std::string out;
  int depth = 0;
  for (char c : text) {
    if (c == '<') {
      if (depth++ == 0) out += c;
    } else if (c == '>' && depth > 0) {
      if (--depth == 0) out += c;
    } else if (depth == 0) {
      out += c;
    }
  }
  return out;
}

// A static that can change: its owner (a class, or the file of a
// function-local one), its name, and where it is declared.
struct MutableStatic {
  std::string owner;
  std::string name;
  std::string file;
};

// The declarator of a non-const static data member or static local on one
// line; empty for anything else.
std::string staticVariableOn(const std::string& rawLine) {
  static const std::regex declaration(
      R"(^\s*static\s+(?!(?:inline\s+)?(?:const|constexpr)\b|_assert\b)(?:inline\s+)?[\w:<>,*&\s]*?[\s*&>](\w+)\s*(?:=[^;]*|\{[^;]*\})?;)");
  if (rawLine.find("static") == std::string::npos) return "";
  const std::string line = withoutTemplateArguments(rawLine.substr(0, rawLine.find("//")));
  std::smatch m;
  if (!std::regex_search(line, m, declaration)) return "";
  return m.str(1);
}

struct ClassBody {
  std::string file;
  std::string body;
};

const std::multimap<std::string, ClassBody>& classBodies() {
  static const std::regex decl(R"(\b(?:class|struct)\s+(\w+)(?:\s+final)?\s*(?::[^{;]*)?\{)");
  static std::multimap<std::string, ClassBody> cached;
  if (!cached.empty()) return cached;
  std::multimap<std::string, ClassBody> out;
  for (const auto& [file, text] : sources()) {
    if (!file.ends_with(".h")) continue;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), decl); it != std::sregex_iterator(); ++it)
      out.emplace(it->str(1), ClassBody{file, bodyFrom(text, static_cast<size_t>(it->position(0) + it->length(0) - 1))});
  }
  cached = std::move(out);
  return cached;
}

std::vector<MutableStatic> classStatics() {
  std::vector<MutableStatic> out;
  for (const auto& [owner, c] : classBodies())
    for (const auto& line : topLevelLines(c.body))
      if (auto name = staticVariableOn(line); !name.empty()) out.push_back({owner, name, c.file});
  return out;
}

// Statics declared inside function bodies of the .cpp files.
std::vector<MutableStatic> functionStatics() {
  std::vector<MutableStatic> out;
  for (const auto& [file, text] : sources()) {
    if (!file.ends_with(".cpp")) continue;
    std::stringstream lines(text);
    for (std::string line; std::getline(lines, line);)
      if (line.starts_with(" "))
        if (auto name = staticVariableOn(line); !name.empty()) out.push_back({file, name, file});
  }
  return out;
}

// The bodies of `owner::fn`, defined in a source or inline in the class.
std::vector<std::string> bodiesOf(const std::string& owner, const std::string& fn) {
  std::vector<std::string> out;
  const std::regex outside("\\b" + owner + "::" + fn + R"(\s*\([^;{]*\)[^;{]*\{)");
  for (const auto& [file, text] : sources())
    if (text.find(owner + "::" + fn) != std::string::npos)
      for (auto it = std::sregex_iterator(text.begin(), text.end(), outside); it != std::sregex_iterator(); ++it)
      out.push_back(bodyFrom(text, static_cast<size_t>(it->position(0) + it->length(0) - 1)));
  const auto& classes = classBodies();
  const std::regex inside("\\b" + fn + R"(\s*\([^;{]*\)[^;{]*\{)");
  auto [from, to] = classes.equal_range(owner);
  for (auto c = from; c != to; ++c)
    if (c->second.body.find(fn) != std::string::npos)
      for (auto it = std::sregex_iterator(c->second.body.begin(), c->second.body.end(), inside);
         it != std::sregex_iterator(); ++it)
      out.push_back(bodyFrom(c->second.body, static_cast<size_t>(it->position(0) + it->length(0) - 1)));
  return out;
}

// Whether `text` resets `owner::name`: it names it, or calls a function of
// `owner` whose body (followed through the class's own calls) names it.
bool resets(const std::string& text, const std::string& owner, const std::string& name, bool qualified,
            std::set<std::string>& seen) {
  const std::regex named(qualified ? "\\b" + owner + "::" + name + "\\b" : "\\b" + name + "\\b");
  if (std::regex_search(text, named)) return true;
  const std::regex call(qualified ? "\\b" + owner + R"(::(\w+)\s*\()" : R"(\b(\w+)\s*\()");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it) {
    const std::string fn = it->str(1);
    if (!seen.insert(fn).second) continue;
    for (const auto& body : bodiesOf(owner, fn))
      if (resets(body, owner, name, false, seen)) return true;
  }
  return false;
}

const std::string& resetAllText() {
  static const std::string text = [] {
    const auto& all = sources();
    auto it = all.find("project/ClassState.cpp");
    return it == all.end() ? std::string() : it->second;
  }();
  return text;
}

// Class statics that `resetAll` leaves alone, each with its reason.
const std::map<std::string, std::string>& classStaticsLeftAlone() {
  static const std::map<std::string, std::string> table = {
      // The master-data collections of every model class: emptied by
      // ModelManager::resetClassState through the class list.
      {"BaseModel::instances_", "emptied through the model class list"},
      {"BaseModel::block_", "emptied through the model class list"},
      {"BaseModel::anchor_", "emptied through the model class list"},
      {"BaseModel::generation_", "a counter that only grows, so that caches built before a reset go stale"},
      {"BaseModel::blockPositions_", "a cache checked against generation_"},
      {"BaseModel::blockPositionsGeneration_", "a cache checked against generation_"},
      {"BaseModel::blockPositionsMutex_", "guards the building of blockPositions_, holds no state"},
      {"BaseModel::positions_", "a cache checked against generation_"},
      {"BaseModel::positionsGeneration_", "a cache checked against generation_"},
      {"BaseModel::dicGeneration_", "a cache checked against generation_"},
      {"BaseModel::dic_", "a cache checked against generation_"},
      {"BaseModel::updatedTime_", "emptied through the model class list"},
      {"BaseModel::hasUpdatedTime_", "emptied through the model class list"},
      // The numbers by which texts and references name the chunks and row
      // blocks they hold: objects that outlive a reset still use them.
      {"TextChunk::numbers_", "the numbers of the living text chunks, only given and given back with them"},
      {"RowAnchor::numbers_", "the numbers of the living row anchors, only given and given back with them"},
  };
  return table;
}

// Function-local statics by file and name: the reset call of ClassState.cpp
// that puts each back, or, after "-", why none is needed.
const std::map<std::string, std::string>& functionStaticsTable() {
  static const std::map<std::string, std::string> table = {
      {"platform/net/HttpClient.cpp once", "- libcurl's global set-up, once per process"},
      {"platform/display/TextMetrics.cpp metrics", "- measures of the bundled font, the same after a reset"},
      {"platform/display/Library.cpp library", "platform::Library::instance().clear()"},
      {"platform/media/ImageDecoder.cpp r", "platform::ImageDecoder::resetClassState()"},
      {"platform/render/GlyphCache.cpp cache", "- glyphs of the bundled font, the same after a reset"},
      {"platform/store/AtomicFile.cpp counter", "- numbers temporary file names, only ever new ones"},
      {"platform/store/DataDirectory.cpp root", "platform::DataDirectory::setRoot(\"\")"},
      {"platform/store/DataDirectory.cpp swept", "platform::DataDirectory::setRoot(\"\")"},
      {"platform/store/DataDirectory.cpp sweeping", "- guards the sweep of a folder's leftovers, holds no state"},
      {"platform/device/Devices.cpp clock", "- the real clock, without state of its own"},
      {"platform/core/RandomSource.cpp s", "platform::RandomSource::useMachine()"},
      {"platform/core/RandomSource.cpp device", "- the machine's random device"},
      {"platform/core/Promise.cpp h", "platform::setUnhandledRejectionHandler({})"},
      {"platform/core/Log.cpp s", "platform::setLogSink({})"},
      {"platform/core/Log.cpp out", "- the run's debug log file, named once by the shell at start-up"},
      {"project/Configurator.cpp env", "Configurator::resetEnvironment()"},
      {"models/ModelManager.cpp f", "ModelManager::resetClassState()"},
      {"models/ModelManager.cpp l", "ModelManager::resetClassState()"},
      {"models/dynamics/Me.cpp listeners", "- stamina listeners, each ended by its Subscription"},
      {"models/BaseModel.cpp random", "- the source of collection generations, only ever new ones"},
      {"models/statics/InitialUser.cpp source", "InitialUser::setWorldSource(nullptr)"},
      {"models/BaseModel.cpp lastText", "- a one-entry cache of a pure date parse"},
      {"models/BaseModel.cpp lastResult", "- a one-entry cache of a pure date parse"},
      {"models/statics/Lot.cpp c", "Lot::resetChooser()"},
      {"models/statics/Animation.cpp n", "Animation::setNotice(nullptr)"},
      {"models/io/RESTClient.cpp shell", "RESTClient::resetClassState()"},
      {"models/io/RESTClient.cpp manager", "RESTClient::resetClassState()"},
      {"models/io/LocalKVS.cpp instance", "LocalKVS::close()"},
      {"models/io/Crypt.cpp cipher", "Crypt::clearKey()"},
      {"models/io/RESTClient.cpp watcher", "- the innermost WatchSends, put back as each one ends"},
      {"view/under/etc/EtcLinks.cpp a", "EtcLinks::reset()"},
      {"view/setup/contentsSetUp.cpp o", "contentsSetUp::setControllerFactory("},
      {"utils/RSSManager.cpp last", "- the newest feed date seen, only ever compared upwards"},
      {"utils/Calendar.cpp months", "Calendar::resetClassState()"},
  };
  return table;
}

TEST(ClassStateSources, TheScanFindsTheStaticsItMustCheck) {
  std::set<std::string> found;
  for (const auto& s : classStatics()) found.insert(s.owner + "::" + s.name);
  for (const char* name : {"TempStore::mission_num", "TempStore::poison", "Me::my", "Me::modifier", "Game::instance",
                           "ModelManager::syncRemote", "CommentTicker::interval", "loadingController::gaugeType"})
    EXPECT_TRUE(found.count(name)) << name;
  EXPECT_FALSE(found.count("Me::TRAP_ALREADY_SET")) << "a constant is not state";
  std::set<std::string> local;
  for (const auto& s : functionStatics()) local.insert(s.file + " " + s.name);
  EXPECT_TRUE(local.count("utils/Calendar.cpp months"));
}

TEST(ClassStateSources, EveryStaticMemberThatCanChangeIsReset) {
  const std::string& resetAll = resetAllText();
  ASSERT_FALSE(resetAll.empty());
  for (const auto& s : classStatics()) {
    const std::string full = s.owner + "::" + s.name;
    if (classStaticsLeftAlone().count(full)) continue;
    std::set<std::string> seen;
    EXPECT_TRUE(resets(resetAll, s.owner, s.name, true, seen))
        << s.file << ": " << full << " can change and ClassState::resetAll does not put it back";
  }
}

TEST(ClassStateSources, EveryFunctionLocalStaticIsResetOrSaysWhyNot) {
  const std::string& resetAll = resetAllText();
  std::set<std::string> found;
  for (const auto& s : functionStatics()) {
    const std::string key = s.file + " " + s.name;
    found.insert(key);
    auto it = functionStaticsTable().find(key);
    if (it == functionStaticsTable().end()) {
      ADD_FAILURE() << s.file << ": the static " << s.name
                    << " is neither reset by ClassState::resetAll nor listed with a reason";
      continue;
    }
    if (!it->second.starts_with("-")) {
      EXPECT_NE(resetAll.find(it->second), std::string::npos) << key << ": ClassState::resetAll no longer calls "
                                                              << it->second;
    }
  }
  for (const auto& [key, why] : functionStaticsTable()) EXPECT_TRUE(found.count(key)) << key << " is gone: drop it";
}

}  // namespace
