#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/Field.h"
#include "models/Schema.h"
#include "platform/core/Promise.h"

namespace qwd {

// The common part of the rows of "images" and "animations": one row per
// file kept in the cache folder under `basePath` + `fileName` and fetched
// from the resource store under the same path.
class ResourceFile {
 public:
  // Columns, in CSV order.
  Text staticID;
  Text name;
  double chapter = kNaN;
  Text updatedStr;
  // Set by the constructor from a raw row.
  Text fileName;
  DateField updatedTimePerFile;
  // "images/" or "swfs/"; also on an empty row. Not stored.
  const char* basePath;

  // The resource step of the pipeline: resolves true when the file is on the
  // device or need not be (the row's chapter is later than the player's, or
  // the file was written after `updatedTimePerFile`); otherwise downloads it.
  // Rejects with the fetch's failure.
  platform::Promise<bool> build();
  // The cache folder as the resource steps of one turn see it: looked up
  // (and made, if need be) at the first step that needs it, then kept for
  // the steps after it in the same turn, where nothing else can run. A
  // folder that goes meanwhile is made again by the write of a download.
  class FolderLookup {
   public:
    // The folder; null when it cannot be had.
    const std::filesystem::path* get();

   private:
    bool looked_ = false;
    std::optional<std::filesystem::path> folder_;
  };
  // True when the resource step has nothing to fetch for this row now.
  // Throws platform::Error for a staticID that is not a plain file name.
  bool needsNoFetch() const;
  // The same with the folder of `folder`.
  bool needsNoFetch(FolderLookup& folder) const;
  // Fetches the file from the resource store and writes it to the device,
  // replacing any earlier one. Rejects with the fetch's failure, and when the
  // body does not decode as what the folder holds (a picture under
  // "images/", an animation under "swfs/"); nothing is stored then. A body
  // that cannot be written is logged and the step still succeeds: the file
  // is fetched again when it is needed.
  platform::Promise<bool> download();
  // The row's file on the device. Throws platform::Error for a staticID that
  // is not a plain file name.
  std::filesystem::path file() const;

 protected:
  explicit ResourceFile(const char* base) : basePath(base) {}
  // Sets `fileName` and `updatedTimePerFile` from the columns (an empty
  // `updatedStr` gives the current time).
  void afterColumns();
  // The relative path in the cache folder and at the resource store.
  std::string relativePath() const;
  // Throws platform::Error when `bytes`, fetched for `path`, do not decode as
  // what `folder` ("images/" or "swfs/") holds.
  static void checkBody(std::string_view folder, const std::string& path, const std::vector<uint8_t>& bytes);

  // The field table shared by both resource collections.
  template <class Self>
  static std::vector<FieldDef<Self>> resourceFields() {
    using F = Fields<Self>;
    return {F::col("staticID", &Self::staticID),
            F::col("name", &Self::name),
            F::col("chapter", &Self::chapter),
            F::col("updatedStr", &Self::updatedStr, Convention::DateTime),
            F::derived("fileName", &Self::fileName),
            F::derived("updatedTimePerFile", &Self::updatedTimePerFile)};
  }
};

}  // namespace qwd
