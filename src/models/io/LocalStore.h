#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Value.h"
#include "platform/store/FileReader.h"

namespace qwd {

// Files in the data directory's "cache" folder: the model cache file of each
// master-data collection and the downloaded resource files. Class-level only.
// Every call reads or writes a whole file inside the call; a write goes to a
// temporary name first and is renamed into place, so a file is always either
// the old one or the new one.
//
// File names are relative to `cacheDir` ("images/xyz", "mdl_cards"). A name
// that would leave the folder (a "." or ".." segment, "\\", NUL, an empty
// segment, an absolute path) is refused with platform::Error before anything
// is touched.
class LocalStore {
 public:
  static constexpr std::string_view PREFIX_MODELS = "mdl_";
  // The failure of reading a file that is missing, or one that does not read
  // back (cut short, changed, written by another build): both count as no file.
  static constexpr const char* FILE_NOT_FOUND = "readFromFile: File not Found.";

  // The "cache" folder, created and marked as excluded from backups on first
  // use. Reads treat a folder that cannot be had as holding no file; writes
  // fail with platform::Error.
  static std::filesystem::path cacheDir();

  // The record stored as the model cache file of `collectionName`. Throws
  // platform::Error(FILE_NOT_FOUND) when there is none or it does not read
  // back as a record; the error's detail then says what was wrong.
  static platform::Value loadModels(std::string_view collectionName);

  // Makes `record` the model cache file of `collectionName`, replacing any
  // earlier one. Throws platform::Error for a value that is not a record and
  // for file-system failures; the earlier file then stays as it was.
  static void saveModels(std::string_view collectionName, const platform::Value& record);

  // Makes `bytes` the whole content of `file`, creating missing folders.
  // File-system failures throw platform::Error.
  static void saveBytes(std::string_view file, const std::vector<std::uint8_t>& bytes);

  // The whole content of `file`. Throws platform::Error(FILE_NOT_FOUND) when
  // it does not exist.
  static std::vector<std::uint8_t> loadBytes(std::string_view file);

  // `file` open for reading in parts, or nullopt when it does not exist.
  // Throws platform::Error for an unsafe name or a file that cannot be read.
  static std::optional<platform::FileReader> openFile(std::string_view file);
  // The size in bytes of `file`; 0 when it does not exist, cannot be read
  // or has an unsafe name.
  static std::uint64_t fileSize(std::string_view file) noexcept;

 private:
  // Gives the bytes to write; they stay owned by the caller.
  using Writer = std::function<std::span<const std::uint8_t>()>;
  template <class T>
  using Reader = std::function<T(const std::vector<std::uint8_t>&)>;

  static void writeObjectToFile(std::string_view fileName, const platform::Value& record);
  static platform::Value readObjectFromFile(std::string_view fileName);
  static void writeToFile(const std::filesystem::path& file, const Writer& writer);
  template <class T>
  static T readFromFile(const std::filesystem::path& file, const Reader<T>& reader);
};

}  // namespace qwd
