/*
 * Tests the parser of the server's command line, which returns a variant: the parsed options and
 * faults, or a string that says what is wrong. Each test passes a list of arguments and first
 * asserts which of the two came back, since reading the other one would throw. The help text is
 * checked against the fault names the parser itself looks up.
 */
#include "CommandLine.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/TempDir.h"

namespace devserver {
namespace {

using Args = std::vector<std::string>;

// One command line covers the options that take a value and the three forms of a fault: kind@path,
// kind with a count, and both together.
TEST(DevServerCommandLine, ReadsTheOptionsAndTheFaults) {
  testsupport::TempDir dir;
  // Both files end in a line break that the expected values below lack, so the parser has to strip
  // it. A key with the break left in would be 17 characters long.
  std::ofstream(dir.path() / "key") << "file-wire-key-16\n";
  std::ofstream(dir.path() / "public-key.txt") << "MIIBIjANBgkq\n";
  auto parsed = CommandLine::parse({"--data", "/tmp/ds", "--port", "8080", "--wire-key-file", (dir.path() / "key").string(),
                                    "--billing-key-file", (dir.path() / "public-key.txt").string(),
                                    "--hold-ms", "30000", "--fault", "ng@users/me", "--fault", "dropx3",
                                    "--fault", "5xx@users/extendMemberBoxMaxx2"});
  // The message is evaluated only when the assertion fails, and then the variant does hold the
  // string, so this std::get does not throw on a good parse.
  ASSERT_TRUE(std::holds_alternative<CommandLine::Parsed>(parsed)) << std::get<std::string>(parsed);
  const auto& p = std::get<CommandLine::Parsed>(parsed);
  EXPECT_EQ(p.options.dataDir, "/tmp/ds");
  EXPECT_EQ(p.options.port, 8080);
  EXPECT_EQ(p.options.wireKey, "file-wire-key-16");
  EXPECT_EQ(p.options.holdMs, 30000);
  EXPECT_FALSE(p.options.development) << "off unless asked for";
  EXPECT_EQ(p.options.billingPublicKey, "MIIBIjANBgkq");
  ASSERT_EQ(p.faults.size(), 3u);
  EXPECT_EQ(p.faults[0].kind, FaultSwitch::Kind::NG);
  EXPECT_EQ(p.faults[0].path, "users/me");
  // A fault given without a count has -1 here, not 0 or 1.
  EXPECT_EQ(p.faults[0].times, -1);
  EXPECT_EQ(p.faults[1].kind, FaultSwitch::Kind::DropAfterApply);
  // "dropx3" names no path, which is kept as an empty one.
  EXPECT_EQ(p.faults[1].path, "");
  EXPECT_EQ(p.faults[1].times, 3);
  EXPECT_EQ(p.faults[2].kind, FaultSwitch::Kind::Empty5xx);
  // The path has an x of its own in "extend" and "Box" and ends in "Max", so only the final "x2"
  // may be read as the count: "Maxx2" splits into "Max" and 2.
  EXPECT_EQ(p.faults[2].path, "users/extendMemberBoxMax");
  EXPECT_EQ(p.faults[2].times, 2);
}

TEST(DevServerCommandLine, DevelopmentModeIsAFlagWithoutAValue) {
  // The flag stands right before another option on purpose: if it took a value, it would swallow
  // "--wire-key" and the key checked below would be lost.
  auto parsed = CommandLine::parse({"--data", "d", "--development", "--wire-key", "test-wire-key-16"});
  ASSERT_TRUE(std::holds_alternative<CommandLine::Parsed>(parsed)) << std::get<std::string>(parsed);
  EXPECT_TRUE(std::get<CommandLine::Parsed>(parsed).options.development);
  EXPECT_EQ(std::get<CommandLine::Parsed>(parsed).options.wireKey, "test-wire-key-16");
}

// The help names every fault kind the command line takes and every grant
// that waits for --development.
TEST(DevServerCommandLine, TheHelpListsEveryFaultAndEveryDevelopmentGrant) {
  const std::string help = CommandLine::usage();
  for (const char* kind : {"hold", "ng", "upgrade", "maintenance", "garbage", "5xx", "close", "drop", "empty", "used"}) {
    // The line break, the indent and the space after the name make this match an entry of the
    // list; a bare search for "ng" would also succeed inside other words.
    EXPECT_NE(help.find("\n    " + std::string(kind) + " "), std::string::npos) << kind;
    EXPECT_TRUE(FaultSwitch::kindNamed(kind)) << kind;
  }
  for (const char* grant : {"card/giveExp", "card/addTrustPoint", "story/openRoute", "story/setMissionNum",
                            "friends made without a request", "cards powered up without material"})
    EXPECT_NE(help.find(grant), std::string::npos) << grant;
}

TEST(DevServerCommandLine, NamesWhatIsWrong) {
  // Each case pairs arguments with a part of the message expected. Cases about a later fault carry
  // a valid data folder and key, so that the missing-option messages do not come first.
  const std::pair<Args, const char*> cases[] = {
      {{"--port", "1", "--wire-key", "test-wire-key-16"}, "--data DIR is required"},
      {{"--data", "d"}, "the wire key must be 16 characters"},
      {{"--data", "d", "--wire-key", "short"}, "the wire key must be 16 characters"},
      {{"--data", "d", "--wire-key", "test-wire-key-16", "--port", "70000"}, "--port must be 0 to 65535"},
      {{"--data", "d", "--wire-key", "test-wire-key-16", "--port", "-1"}, "--port must be 0 to 65535"},
      {{"--data", "d", "--wire-key", "test-wire-key-16", "--fault", "explode"}, "unknown fault kind: explode"},
      {{"--data", "d", "--wire-key", "test-wire-key-16", "--bogus", "1"}, "unknown option --bogus"},
      {{"--data"}, "missing value after --data"},
      {{"--data", "d", "--wire-key-file", "/nonexistent/key"}, "cannot read the wire key file"},
      {{"--data", "d", "--wire-key", "test-wire-key-16", "--billing-key-file", "/nonexistent/key"},
       "cannot read the billing key file"},
  };
  for (const auto& [args, fault] : cases) {
    auto parsed = CommandLine::parse(args);
    ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << fault;
    // Looks for the text anywhere in the message, so the parser may add words around it.
    EXPECT_NE(std::get<std::string>(parsed).find(fault), std::string::npos) << std::get<std::string>(parsed);
  }
}

}  // namespace
}  // namespace devserver
