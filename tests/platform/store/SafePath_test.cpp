/*
 * Pins down which names and relative paths SafePath accepts, and the full text of one refusal.
 * checkName judges a single name, inside joins a relative path to a folder, and checkRelative
 * applies the same refusals without a folder. Each refusal has to arrive as a platform::Error.
 */
#include "platform/store/SafePath.h"

#include <string>

#include <gtest/gtest.h>

#include "platform/core/Error.h"

using platform::SafePath;

TEST(SafePath, PlainNamesPassAndOthersAreRefused) {
  struct Case {
    std::string name;
    bool ok;
  };
  const Case cases[] = {
      {"card_001.png", true},
      {"..x", true},
      {"a.b.c", true},
      {"名前", true},
      {"", false},
      {".", false},
      {"..", false},
      {"a/b", false},
      {"/etc", false},
      {"a\\b", false},
      {std::string("a\0b", 3), false},
  };
  for (const auto& c : cases) {
    if (c.ok)
      EXPECT_NO_THROW(SafePath::checkName(c.name)) << c.name;
    else
      EXPECT_THROW(SafePath::checkName(c.name), platform::Error) << c.name;
  }
}

TEST(SafePath, InsideKeepsEveryPathInItsFolder) {
  const std::filesystem::path dir = "/data/cache";
  EXPECT_EQ(SafePath::inside(dir, "images/a.png"), dir / "images" / "a.png");
  EXPECT_EQ(SafePath::inside(dir, "mdl_cards"), dir / "mdl_cards");
  // "images/.." would resolve to the folder itself and is still refused: the rule looks at the
  // parts of the path, not at where it ends up.
  const std::string refused[] = {"", "/etc/passwd", "images/../../x", "../x", "images/..", "images//a",
                                 "images/", "./a", "images\\..\\x", std::string("images/a\0.png", 13)};
  for (const auto& r : refused) {
    EXPECT_THROW(SafePath::inside(dir, r), platform::Error) << r;
    EXPECT_THROW(SafePath::checkRelative(r), platform::Error) << r << ": the check alone refuses what inside refuses";
  }
  for (const char* ok : {"images/a.png", "mdl_cards", "swfs/x/y.anim"}) EXPECT_NO_THROW(SafePath::checkRelative(ok)) << ok;
}

TEST(SafePath, ErrorNamesTheOffenceWithControlBytesEscaped) {
  try {
    // The length 10 counts the NUL and the b behind it; without it the string would end at
    // "images/a" and pass.
    SafePath::inside("/d", std::string("images/a\0b", 10));
    FAIL();
  } catch (const platform::Error& e) {
    EXPECT_EQ(e.message(), "unsafe file name \"images/a\\x00b\": contains NUL");
  }
}
