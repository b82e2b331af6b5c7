/*
 * Plays sounds through the SDL mixer backend on SDL's dummy driver, from a folder holding one
 * generated WAV file and one broken stream. Each test builds its own backend over that folder and
 * asks for sounds by library name. Tests of real playback skip when no device opens, while the one
 * on bad files holds either way, as it expects a silent channel and never null.
 */
#include "platform/media/SdlMixerBackend.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// A mono 16-bit PCM WAV file of `samples` samples of a square wave.
void writeWav(const fs::path& path, uint32_t samples) {
  std::string out;
  auto u32 = [&](uint32_t v) {
    // Writes the low byte first, as WAV demands, whatever the byte order of the machine.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    out.push_back(static_cast<char>(v));
    out.push_back(static_cast<char>(v >> 8));
  };
  auto tag = [&](const char* t) { out.append(t, 4); };
  tag("RIFF");
  // The RIFF size leaves out its own first 8 bytes: 4 for `WAVE`, 24 for the format chunk and 8
  // for the data header make 36.
  u32(36 + samples * 2);
  tag("WAVE");
  tag("fmt ");
  u32(16);
  u16(1);
  u16(1);
  u32(22050);
  // Bytes per second: 22050 samples of 2 bytes each.
  u32(44100);
  u16(2);
  u16(16);
  tag("data");
  u32(samples * 2);
  // The sign flips every 50 samples, so one wave takes 100 samples, about 220 Hz.
  for (uint32_t i = 0; i < samples; ++i) u16((i / 50) % 2 ? 8000 : static_cast<uint16_t>(-8000));
  std::ofstream(path, std::ios::binary) << out;
}

class SdlMixerBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must be set before a backend opens the device, because SDL reads it when it picks a driver.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    writeWav(dir / "open_se.wav", 22050 * 5);
    std::ofstream(dir / "broken_se.ogg", std::ios::binary) << "OggS this is not a real stream";
  }
  testsupport::TempDir tempDir;
  // Refers into `tempDir`, so it has to be declared after it: members are initialised in order of
  // declaration.
  const fs::path& dir = tempDir.path();
};

TEST_F(SdlMixerBackendTest, PlaysAFileWithVolumeAndStop) {
  platform::SdlMixerBackend backend{platform::SoundLibrary(dir)};
  if (!backend.open()) GTEST_SKIP() << "no audio driver, not even SDL's dummy one";
  auto channel = backend.play("open_se", 0.8, 1);
  EXPECT_TRUE(channel->playing());
  EXPECT_DOUBLE_EQ(channel->volume(), 0.8);
  channel->setVolume(1.5);
  // Volumes above 1 are clamped.
  EXPECT_DOUBLE_EQ(channel->volume(), 1.0);
  channel->stop();
  EXPECT_FALSE(channel->playing());
  channel->stop();
}

TEST_F(SdlMixerBackendTest, BadFilesPlaySilenceAndAreLoggedOnce) {
  platform::LogCapture log;
  platform::SdlMixerBackend backend{platform::SoundLibrary(dir)};
  log.clear();  // a missing device is reported here once; not what this test counts
  for (int i = 0; i < 3; ++i) {
    for (const char* name : {"broken_se", "no_such_se", "../../etc/passwd"}) {
      auto channel = backend.play(name, 0.5, 9999);
      ASSERT_NE(channel, nullptr);
      EXPECT_TRUE(channel->playing());  // silence plays like a sound
      channel->setVolume(0.2);
      channel->stop();
    }
  }
  // Nine plays of three names leave one line for each name.
  EXPECT_EQ(log.lines().size(), 3u);
  if (backend.open()) {
    EXPECT_TRUE(log.contains("does not decode"));
  }
  EXPECT_TRUE(log.contains("no_such_se"));
  EXPECT_TRUE(log.contains("not a library sound name"));
}

TEST_F(SdlMixerBackendTest, AHandleOfAFinishedChannelLeavesItsSuccessorAlone) {
  platform::SdlMixerBackend backend{platform::SoundLibrary(dir)};
  if (!backend.open()) GTEST_SKIP() << "no audio driver";
  auto first = backend.play("open_se", 0.5, 1);
  first->stop();
  auto second = backend.play("open_se", 0.5, 1);  // may take the same mixer channel
  // The old handle must not reach the new sound, even if both were given the same mixer channel.
  first->stop();
  first->setVolume(0);
  EXPECT_TRUE(second->playing());
  EXPECT_DOUBLE_EQ(second->volume(), 0.5);
}

TEST(SoundLibraryTest, NamesAreLibraryNamesNeverPaths) {
  // Dots, slashes, blanks and line ends are refused, so a name can neither choose an extension nor
  // leave the folder.
  for (const char* bad : {"", "../x", "a/b", "a.b", "a b", "x\n", "/etc/passwd"})
    EXPECT_FALSE(platform::SoundLibrary::validName(bad)) << bad;
  for (const char* good : {"open_se", "potion_se", "getitem2", "bgm-town"})
    EXPECT_TRUE(platform::SoundLibrary::validName(good)) << good;
}

}  // namespace
