/*
 * Maps a sound name to a file by trying the extensions in a fixed order, so an .ogg hides a .wav
 * of the same name. Names are checked before any path is built from them, and the file tests use
 * error codes, so a file system error counts as no file instead of throwing.
 */
#include "platform/media/SoundLibrary.h"

#include <cstdlib>
#include <system_error>

#include "platform/core/Log.h"

namespace platform {

SoundLibrary::SoundLibrary(std::filesystem::path directory) : directory_(std::move(directory)) {}

std::filesystem::path SoundLibrary::defaultDirectory() {
  // An empty variable counts as unset. The last fallback is relative to the working directory.
  if (const char* assets = std::getenv("CARDRPG_ASSETS"); assets && *assets)
    return std::filesystem::path(assets) / "sounds";
#ifdef CARDRPG_ASSETS_DIR
  return std::filesystem::path(CARDRPG_ASSETS_DIR) / "sounds";
#else
  return "assets/sounds";
#endif
}

bool SoundLibrary::validName(std::string_view name) {
  if (name.empty() || name.size() > 128) return false;
  for (char ch : name) {
    // Explicit ranges keep the test independent of the locale; dots and slashes fail it.
    bool ok = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') || ch == '_' || ch == '-';
    if (!ok) return false;
  }
  return true;
}

bool SoundLibrary::has(std::string_view name) const {
  if (!validName(name)) return false;
  for (const char* ext : {".ogg", ".wav", ".mp3"}) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(directory_ / (std::string(name) + ext), ec)) return true;
  }
  return false;
}

std::optional<std::filesystem::path> SoundLibrary::find(std::string_view name) {
  if (!validName(name)) {
    logOnce(name, "sound: \"" + std::string(name) + "\" is not a library sound name; playing silence");
    return std::nullopt;
  }
  for (const char* ext : {".ogg", ".wav", ".mp3"}) {
    auto path = directory_ / (std::string(name) + ext);
    std::error_code ec;
    if (std::filesystem::is_regular_file(path, ec)) return path;
  }
  logOnce(name, "sound: no file for \"" + std::string(name) + "\" in " + directory_.string() + "; playing silence");
  return std::nullopt;
}

// One set serves all messages, keyed by name alone: after "no file" was logged for a name, a later
// decoding failure of the same name stays unlogged.
void SoundLibrary::logOnce(std::string_view name, const std::string& line) {
  if (logged_.find(name) != logged_.end()) return;
  logged_.emplace(name);
  debugLine(line);
}

}  // namespace platform
