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
// file kept in the cache folder under the class's folder + `fileName` and
// fetched from the resource store under the same path. The folder ("images/"
// or "swfs/") is the class's, not the row's: the calls that name the file
// take it, and `ResourceFileOf` gives them the class's own.
class ResourceFile {
 public:
  // Columns, in CSV order.
  Text staticID;
  Text name;
  double chapter = kNaN;
  Text updatedStr;
  // Set by the constructor from a raw row.
  Text fileName;
  PackedDate updatedTimePerFile;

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
  // True when the resource step has nothing to fetch for this row, kept
  // under `base`, now (the row's chapter is later than the player's, or the
  // file was written after `updatedTimePerFile`), with the cache folder of
  // `folder`. Throws platform::Error for a staticID that is not a plain
  // file name.
  bool needsNoFetchIn(std::string_view base, FolderLookup& folder) const;
  // Fetches the file from the resource store and writes it to the device
  // under `base`, replacing any earlier one. Rejects with the fetch's
  // failure, and when the body does not decode as what the folder holds (a
  // picture under "images/", an animation under "swfs/"); nothing is stored
  // then. A body that cannot be written is logged and the step still
  // succeeds: the file is fetched again when it is needed.
  platform::Promise<bool> downloadInto(std::string_view base);

 protected:
  ResourceFile() = default;
  // Sets `fileName` and `updatedTimePerFile` from the columns (an empty
  // `updatedStr` gives the current time).
  void afterColumns();
  // The relative path under `base` in the cache folder and at the resource
  // store.
  std::string relativePathIn(std::string_view base) const;
  // The resource step of the pipeline under `base`: resolves true when the
  // file is on the device or need not be; otherwise downloads it. Rejects
  // with the fetch's failure.
  platform::Promise<bool> buildIn(std::string_view base);
  // The row's file on the device under `base`. Throws platform::Error for a
  // staticID that is not a plain file name.
  std::filesystem::path fileIn(std::string_view base) const;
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

// The resource calls of the rows of class Self, whose files lie under
// `Self::basePath`.
template <class Self>
class ResourceFileOf : public ResourceFile {
 public:
  platform::Promise<bool> build() { return buildIn(Self::basePath); }
  // See `needsNoFetchIn`; the first looks the cache folder up itself.
  bool needsNoFetch() const {
    FolderLookup folder;
    return needsNoFetch(folder);
  }
  bool needsNoFetch(FolderLookup& folder) const { return needsNoFetchIn(Self::basePath, folder); }
  platform::Promise<bool> download() { return downloadInto(Self::basePath); }
  std::filesystem::path file() const { return fileIn(Self::basePath); }

 protected:
  std::string relativePath() const { return relativePathIn(Self::basePath); }
};

}  // namespace qwd
