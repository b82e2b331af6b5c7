/*
 * Turns names into paths under the cache folder and passes whole files to and from AtomicFile.
 * Records are packed by ValueCodec on the way out, then unpacked and checked on the way in, while
 * raw bytes go straight through. Loading and opening get the folder through folderToRead, so a
 * folder failure looks like a missing file, whereas writes call cacheDir directly and let the
 * error out.
 */
#include "models/io/LocalStore.h"

#include "platform/core/Error.h"
#include "platform/store/AtomicFile.h"
#include "platform/store/DataDirectory.h"
#include "platform/store/SafePath.h"
#include "platform/store/ValueCodec.h"

namespace qwd {

std::filesystem::path LocalStore::cacheDir() { return platform::DataDirectory::cacheDir(); }

namespace {
// The cache folder for a read; nullopt when it cannot be had (a file in its
// place, no room): then no file is cached.
std::optional<std::filesystem::path> folderToRead() {
  try {
    return LocalStore::cacheDir();
  } catch (const platform::Error&) {
    return std::nullopt;
  }
}
}  // namespace

platform::Value LocalStore::loadModels(std::string_view collectionName) {
  return readObjectFromFile(std::string(PREFIX_MODELS) + std::string(collectionName));
}

void LocalStore::saveModels(std::string_view collectionName, const platform::Value& record) {
  writeObjectToFile(std::string(PREFIX_MODELS) + std::string(collectionName), record);
}

void LocalStore::saveBytes(std::string_view file, const std::vector<std::uint8_t>& bytes) {
  // The span only borrows `bytes`, which outlives it because the writer runs before writeToFile
  // returns.
  writeToFile(platform::SafePath::inside(cacheDir(), file), [&] { return std::span<const std::uint8_t>(bytes); });
}

std::vector<std::uint8_t> LocalStore::loadBytes(std::string_view file) {
  // Checked before the folder is asked for, so that a bad name is reported as such even when there
  // is no folder and the answer would otherwise be FILE_NOT_FOUND.
  platform::SafePath::checkRelative(file);
  auto dir = folderToRead();
  if (!dir) throw platform::Error(FILE_NOT_FOUND);
  auto bytes = platform::AtomicFile::read(platform::SafePath::inside(*dir, file));
  if (!bytes) throw platform::Error(FILE_NOT_FOUND);
  // Moved because `bytes` is an optional, from which a plain return would copy the whole content.
  return std::move(*bytes);
}

std::optional<platform::FileReader> LocalStore::openFile(std::string_view file) {
  platform::SafePath::checkRelative(file);
  auto dir = folderToRead();
  if (!dir) return std::nullopt;
  return platform::FileReader::open(platform::SafePath::inside(*dir, file));
}

std::uint64_t LocalStore::fileSize(std::string_view file) noexcept {
  try {
    std::error_code ec;
    const auto n = std::filesystem::file_size(platform::SafePath::inside(cacheDir(), file), ec);
    // The error_code form reports a missing file through `ec` instead of throwing; the catch
    // covers a refused name or folder.
    return ec ? 0 : n;
  } catch (const std::exception&) {
    return 0;
  }
}

void LocalStore::writeObjectToFile(std::string_view fileName, const platform::Value& record) {
  platform::SafePath::checkName(fileName);
  if (!record.isRecord()) throw platform::Error("model cache must be a record: " + std::string(fileName));
  auto file = cacheDir() / std::string(fileName);
  // Packed before the file is touched: a value that cannot be stored leaves the old file.
  auto bytes = platform::ValueCodec::pack(record);
  writeToFile(file, [&] { return std::span<const std::uint8_t>(bytes); });
}

platform::Value LocalStore::readObjectFromFile(std::string_view fileName) {
  platform::SafePath::checkName(fileName);
  auto dir = folderToRead();
  if (!dir) throw platform::Error(FILE_NOT_FOUND);
  return readFromFile<platform::Value>(*dir / std::string(fileName), [&](const std::vector<std::uint8_t>& bytes) {
    platform::Value record;
    try {
      record = platform::ValueCodec::unpack(bytes);
    } catch (const platform::Error& e) {
      // An unpacking failure becomes FILE_NOT_FOUND, with the codec's message as its detail, so
      // callers handle one error for both cases.
      throw platform::Error(FILE_NOT_FOUND, platform::Value(e.message()));
    }
    if (!record.isRecord()) throw platform::Error(FILE_NOT_FOUND, platform::Value("stored value is not a record"));
    return record;
  });
}

void LocalStore::writeToFile(const std::filesystem::path& file, const Writer& writer) {
  platform::AtomicFile::write(file, writer());
}

template <class T>
T LocalStore::readFromFile(const std::filesystem::path& file, const Reader<T>& reader) {
  auto bytes = platform::AtomicFile::read(file);
  if (!bytes) throw platform::Error(FILE_NOT_FOUND);
  return reader(*bytes);
}

}  // namespace qwd
