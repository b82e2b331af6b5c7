/*
 * Checks how sound and movie columns of catalogue rows become sounds and clips. The fixture fills
 * a temporary sound folder, makes it the current library, installs a backend that records plays,
 * and loads rows that name sounds, name unknown ones or leave the cell empty. Getters for a sound
 * class are then compared with the library's names, refusals are matched by their message, and
 * sounds that are played are read back from the backend. Getters differ on an empty cell: some
 * give null, others throw.
 */
#include "models/statics/Columns.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "models/statics/Area.h"
#include "models/statics/Attack.h"
#include "models/statics/AttackOfEnemy.h"
#include "models/statics/Castle.h"
#include "models/statics/CombinedAttack.h"
#include "models/statics/Enemy.h"
#include "models/statics/Mission.h"
#include "models/statics/PartyAttack.h"
#include "models/statics/Place.h"
#include "platform/core/Error.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/Library.h"
#include "platform/media/RecordingSoundBackend.h"
#include "platform/media/Sound.h"
#include "platform/media/SoundClass.h"
#include "platform/media/Sounds.h"
#include "support/CatalogueRows.h"

namespace {

using namespace qwd;
using testsupport::loadCsv;
using SoundClassPtr = std::shared_ptr<const platform::SoundClass>;

// Four bytes are enough, whatever the extension, because these tests look sounds up by name and
// record plays instead of decoding audio.
void touch(const std::filesystem::path& file) { std::ofstream(file) << "RIFF"; }

// A sound library in a temporary folder holding the sounds the rows below
// name, a recording backend, and one row of every class with sound columns.
class SoundColumnsTest : public testsupport::CatalogueTest {
 protected:
  void SetUp() override {
    CatalogueTest::SetUp();
    // Has to come before the files are written, since an output stream does not create folders and
    // would fail without an error.
    std::filesystem::create_directories(soundDir);
    // The files carry three different extensions while the rows give bare names, so a lookup has
    // to work without being told the file type.
    for (const char* name : {"slash_se.ogg", "hit_se.wav", "win_se.mp3", "bgm_battle.ogg", "bgm_dangons.ogg",
                             "bgm_winner.ogg", "bgm_loser.ogg", "otakebi_se.ogg", "bgm_siege.ogg", "bgm_boss.ogg",
                             "opening_se.ogg", "bgm_town.ogg"})
      touch(soundDir / name);
    // Lies beside the sounds folder, not in it. The name "../escape" therefore points to a file
    // that exists, and its refusal cannot be put down to an absent file.
    touch(dir.path() / "escape.ogg");

    // The four attack classes share these column names, so one text serves them all. The row
    // "unknown" covers two failures: a name with no file, and an empty name.
    const char* attackRows = "staticID,name,isSp,soundActClass,soundSufferedClass\n"
                             "a,,0,slash_se,hit_se\n"
                             "unknown,,0,nosuch_se,\n";
    loadCsv<Attack>(attackRows);
    loadCsv<CombinedAttack>(attackRows);
    loadCsv<PartyAttack>(attackRows);
    loadCsv<AttackOfEnemy>(attackRows);
    // The bat has no winSe, which gives null from winSeClass but an error from winSeObj.
    loadCsv<Enemy>("staticID,name,winSe\nslime,,win_se\nbat,,\n");
    loadCsv<Area>("staticID,name,movieSoundClass,mainBgmClass\nA1,,opening_se,bgm_town\nA2,,,\n");
    loadCsv<Mission>("staticID,name,movieOfBossStr,soundOfBossStr\nm1,,catalogueTestBossMovie,bgm_boss\nm2,,,\n");
    // The rows differ only in their last cell, so the empty strike sound of c2 is the one thing
    // that can fail there.
    loadCsv<Castle>(
        "staticID,name,battleSound,attackSound,winSound,loseSound,se\n"
        "c1,,bgm_siege,bgm_battle,bgm_winner,bgm_loser,hit_se\n"
        "c2,,bgm_siege,bgm_battle,bgm_winner,bgm_loser,\n");
    // The row has no sound columns at all; the names expected from a Place below do not come from
    // its data.
    loadCsv<Place>("staticID,name\nA1_P1,\n");
  }

  // Members are built in the order written and destroyed in reverse. The path needs the folder
  // object, the library needs the path, and each scope refers to the object above it, so it must
  // end first. SetUp runs after all of them, which means the library is given its path before the
  // folder and files exist.
  testsupport::TempDir dir;
  std::filesystem::path soundDir = dir.path() / "sounds";
  platform::SoundLibrary library{soundDir};
  platform::Sounds::LibraryScope libraryScope{library};
  platform::RecordingSoundBackend backend;
  platform::Sounds::Scope backendScope{backend};
};

// One getter call with its expected sound. The call is wrapped in a function so that the row is
// looked up when the case runs, inside its own trace.
struct GetterCase {
  const char* label;
  std::function<SoundClassPtr()> get;
  const char* name;  // nullptr: the getter gives null
};

TEST_F(SoundColumnsTest, GettersGiveTheLibrarySoundOfTheirColumn) {
  // Enemy, Area and Mission getters also have a case with an empty cell, where null is the
  // expected answer. The labels name the class and column, because several cases expect the same
  // sound.
  const GetterCase cases[] = {
      {"Attack act", [] { return Attack::findOneBySID("a")->soundActClassObj(); }, "slash_se"},
      {"Attack suffered", [] { return Attack::findOneBySID("a")->soundSufferedClassObj(); }, "hit_se"},
      {"CombinedAttack act", [] { return CombinedAttack::findOneBySID("a")->soundActClassObj(); }, "slash_se"},
      {"CombinedAttack suffered", [] { return CombinedAttack::findOneBySID("a")->soundSufferedClassObj(); }, "hit_se"},
      {"PartyAttack act", [] { return PartyAttack::findOneBySID("a")->soundActClassObj(); }, "slash_se"},
      {"PartyAttack suffered", [] { return PartyAttack::findOneBySID("a")->soundSufferedClassObj(); }, "hit_se"},
      {"AttackOfEnemy act", [] { return AttackOfEnemy::findOneBySID("a")->soundActClassObj(); }, "slash_se"},
      {"AttackOfEnemy suffered", [] { return AttackOfEnemy::findOneBySID("a")->soundSufferedClassObj(); }, "hit_se"},
      {"Place battle", [] { return Place::findOneBySID("A1_P1")->battleSoundClass(); }, "bgm_battle"},
      {"Place dungeon", [] { return Place::findOneBySID("A1_P1")->dungeonSoundClass(); }, "bgm_dangons"},
      {"Place win", [] { return Place::findOneBySID("A1_P1")->winSoundClass(); }, "bgm_winner"},
      {"Place lose", [] { return Place::findOneBySID("A1_P1")->loseSoundClass(); }, "bgm_loser"},
      {"Place first contact", [] { return Place::findOneBySID("A1_P1")->firstContactSoundClass(); }, "otakebi_se"},
      {"Castle battle", [] { return Castle::findOneBySID("c1")->battleSoundClass(); }, "bgm_siege"},
      {"Castle attack", [] { return Castle::findOneBySID("c1")->attackSoundClass(); }, "bgm_battle"},
      {"Castle win", [] { return Castle::findOneBySID("c1")->winSoundClass(); }, "bgm_winner"},
      {"Castle lose", [] { return Castle::findOneBySID("c1")->loseSoundClass(); }, "bgm_loser"},
      {"Castle strike", [] { return Castle::findOneBySID("c1")->seClass(); }, "hit_se"},
      {"Enemy win", [] { return Enemy::findOneBySID("slime")->winSeClass(); }, "win_se"},
      {"Enemy without win sound", [] { return Enemy::findOneBySID("bat")->winSeClass(); }, nullptr},
      {"Area movie sound", [] { return Area::findOneBySID("A1")->movieSoundClassObj(); }, "opening_se"},
      {"Area main music", [] { return Area::findOneBySID("A1")->mainBgmClassObj(); }, "bgm_town"},
      {"Area without movie sound", [] { return Area::findOneBySID("A2")->movieSoundClassObj(); }, nullptr},
      {"Area without main music", [] { return Area::findOneBySID("A2")->mainBgmClassObj(); }, nullptr},
      {"Mission boss music", [] { return Mission::findOneBySID("m1")->soundOfBossClass(); }, "bgm_boss"},
      {"Mission without boss music", [] { return Mission::findOneBySID("m2")->soundOfBossClass(); }, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // Declared outside the macro so that the value assigned inside it is still there for the
    // checks that follow.
    SoundClassPtr sound;
    ASSERT_NO_THROW(sound = c.get());
    if (!c.name) {
      EXPECT_FALSE(sound);
      // Without this the null pointer would go on to the checks below, which need a sound.
      continue;
    }
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->name(), c.name);
  }
  EXPECT_TRUE(backend.plays().empty()) << "looking a sound up plays nothing";
}

// A call that has to throw, and a piece of text its message must contain, so that whoever reads
// the error can see which name was refused.
struct RefusalCase {
  const char* label;
  std::function<void()> get;
  const char* inMessage;
};

TEST_F(SoundColumnsTest, EmptyUnknownAndPathNamesAreRefusedWithTheirName) {
  // Enemy, Area and Mission appear here with the same empty cells that gave null above: the
  // getters that make a new sound or look it up to play have nothing to return and throw. An empty
  // name is expected in quotes, as "", so that it stays visible in the message. The last case
  // names a file that is in the library, but by its path, and that is refused as well.
  const RefusalCase cases[] = {
      {"unknown name", [] { Attack::findOneBySID("unknown")->soundActClassObj(); }, "\"nosuch_se\""},
      {"empty name without a null case", [] { Attack::findOneBySID("unknown")->soundSufferedClassObj(); }, "\"\""},
      {"unknown enemy attack sound", [] { AttackOfEnemy::findOneBySID("unknown")->soundActClassObj(); }, "nosuch_se"},
      {"empty castle strike", [] { Castle::findOneBySID("c2")->seClass(); }, "\"\""},
      {"victory sound of a monster without one", [] { Enemy::findOneBySID("bat")->winSeObj(); }, "\"\""},
      {"movie sound of an area without one", [] { Area::findOneBySID("A2")->movieSound(); }, "\"\""},
      {"boss music of a mission without one", [] { Mission::findOneBySID("m2")->soundOfBoss(); }, "\"\""},
      {"a path out of the library", [] { columns::sound(Text("../escape")); }, "\"../escape\""},
      {"a path into the library", [this] { columns::sound(Text((soundDir / "hit_se").string())); }, "hit_se"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    try {
      c.get();
      // Does not end the test, so the remaining cases still run; a fatal check would hide them.
      ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
      EXPECT_NE(std::string(e.what()).find(c.inMessage), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find("sound"), std::string::npos) << e.what();
    }
  }
}

// Sounds made from three different classes arrive at one backend in the order they were played.
// The first argument of play is recorded as the volume and the second as the loops, so play(1, 2)
// gives 2 loops.
TEST_F(SoundColumnsTest, NewSoundsPlayTheirSoundThroughTheCurrentBackend) {
  Enemy::findOneBySID("slime")->winSeObj()->play(0.8);
  Area::findOneBySID("A1")->movieSound()->play(1, 2);
  auto boss = Mission::findOneBySID("m1")->soundOfBoss();
  ASSERT_EQ(boss->name(), "bgm_boss");
  boss->play(0.5, 9999);
  // Fatal on purpose: the checks below index the first three plays and would read past the end of
  // a shorter list.
  ASSERT_EQ(backend.plays().size(), 3u);
  EXPECT_EQ(backend.names(), (std::vector<std::string>{"win_se", "opening_se", "bgm_boss"}));
  EXPECT_DOUBLE_EQ(backend.plays()[0].volume, 0.8);
  EXPECT_EQ(backend.plays()[1].loops, 2);
  EXPECT_EQ(backend.plays()[2].loops, 9999);
  // Each call makes a sound of its own.
  EXPECT_NE(Enemy::findOneBySID("slime")->winSeObj(), Enemy::findOneBySID("slime")->winSeObj());
}

// The class getter returns the library's own symbol, the same object each time, while movieOfBoss
// makes a new clip per call. With an empty cell the class getter gives null and the clip getter
// throws.
TEST_F(SoundColumnsTest, TheBossMovieIsANewClipOfItsSymbol) {
  auto& symbols = platform::Library::instance();
  // The library is one shared instance that outlives a single test, so the symbol is added only if
  // it is not there yet, as when tests are repeated in one process.
  if (!symbols.has("catalogueTestBossMovie"))
    symbols.loadText("catalogue_boss_test.json",
                     R"({"symbols": {"catalogueTestBossMovie": {"kind": "movieclip", "frames": 3}}})");
  auto mission = Mission::findOneBySID("m1");
  auto first = mission->movieOfBoss();
  ASSERT_TRUE(first);
  // The first clip is still held here, so the second cannot reuse its address and the comparison
  // is sound.
  EXPECT_NE(first, mission->movieOfBoss());
  EXPECT_EQ(mission->movieOfBossClass().get(), &symbols.symbol("catalogueTestBossMovie"));
  EXPECT_THROW(Mission::findOneBySID("m2")->movieOfBoss(), platform::Error);
  EXPECT_FALSE(Mission::findOneBySID("m2")->movieOfBossClass());
}

}  // namespace
