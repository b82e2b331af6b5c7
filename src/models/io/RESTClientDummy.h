#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/Promise.h"
#include "platform/core/Value.h"

namespace qwd {

// The local development source of the master data: the CSV (or JSON) files
// bundled with the application, read anew at every request. Class-level only.
//
// Files: `cacheDir` / `basePath` / the text folder (UTF8_FOLDER, or
// SJIS_FOLDER with `useSJIS`) / the collection name and ".csv", or the same
// with ".json" (a JSON list of records) when there is no CSV file.
class RESTClientDummy {
 public:
  RESTClientDummy() = delete;

  static constexpr const char* NO_FILE_PREFIX = "ローカルモードで読み込むべきCSV/JSONファイルが見つかりません。(";

  // The installation directory (read only); by default `BundledFiles::installDir`.
  static std::filesystem::path cacheDir;
  static inline std::string basePath = "resourcesForLocalMode/";
  // Whether the files are Shift_JIS text (in the folder SJIS_FOLDER, lines cut
  // at carriage returns) rather than UTF-8 text (in UTF8_FOLDER, lines cut at
  // line feeds).
  static inline bool useSJIS = false;
  static constexpr std::string_view UTF8_FOLDER = "utf-8/";
  static constexpr std::string_view SJIS_FOLDER = "data/";

  // The name, under `cacheDir`, of the file the collection's rows are read
  // from: basePath, the folder of the text's encoding, the name and `extension`
  // (".csv" or ".json").
  static std::string fileName(std::string_view collectionName, std::string_view extension = ".csv");

  // `cacheDir`, `basePath` and `useSJIS` back to their values at process start.
  static void resetClassState();

  // The rows of the collection, on a later turn. `where`: a text gives the
  // first row whose staticID equals it (absent when none does); a record
  // gives every row; none gives every row. Fails with NO_FILE_PREFIX, the
  // name and ")" when neither file exists, and with the reader's error for a
  // file that does not read.
  static platform::Promise<platform::Value> Get(std::string_view collectionName, const platform::Value& where = {});
  // Do nothing and resolve with true.
  static platform::Promise<platform::Value> Post(std::string_view name, const platform::Value& payload = {});
  static platform::Promise<platform::Value> Put(std::string_view name, const platform::Value& payload,
                                                const platform::Value& where = {});
  static platform::Promise<platform::Value> Delete(std::string_view name, const platform::Value& where = {});

  // The account calls of the offline mode, answered locally.
  struct Users {
    Users() = delete;
    // The template user of `InitialUser::build`.
    static platform::Promise<platform::Value> create(const platform::Value& credentials);
    // An empty record.
    static platform::Promise<platform::Value> login(const platform::Value& credentials);
    // An empty list.
    static platform::Promise<platform::Value> logout();
    // From the local collection "users": with a name the row whose
    // `username` equals it, else (also when there is no such collection)
    // the template user; without a name the first row.
    static platform::Promise<platform::Value> me(const platform::Value& username = {});
  };

  // Whether the collection has a CSV or JSON file.
  static bool hasFile(std::string_view collectionName);

 private:
  static platform::Value readRows(std::string_view collectionName);
};

}  // namespace qwd
