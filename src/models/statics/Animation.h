#pragma once

#include <functional>
#include <memory>
#include <string>

#include "models/AnimationData.h"
#include "models/BaseModel.h"
#include "models/ResourceFile.h"

namespace qwd {

// The animations of "animations": one row per file under "swfs/" in the
// cache folder, in our own passive format (AnimationData). The collection's
// cache file is written once the resource stage has checked every row's
// file. An animation is never
// fetched on demand: only the pipeline's resource stage fetches it.
class Animation : public BaseModel<Animation>, public ResourceFileOf<Animation> {
 public:
  static constexpr const char* collectionName = "animations";
  static constexpr const char* MISSING_FILE = "SWFファイルがダウンロードされていません: ";
  static const Schema<Animation>& schema();

  // Where the rows' files lie in the cache folder and at the resource store.
  static constexpr const char* basePath = "swfs/";

  using ResourceFile::afterColumns;
  using ResourceFileOf::build;

  // Run-time only, never stored: the loaded animation, kept once made.
  std::shared_ptr<const AnimationData> loaderCompleted;
  std::shared_ptr<const AnimationData::Node> mc;

  // The movie to show: the child "main" of the loaded animation; the same
  // child on every call. A file that is missing or does not load shows the
  // notice (see `setNotice`) with MISSING_FILE and the file name and, once it
  // is closed, rejects with that text.
  platform::Promise<std::shared_ptr<const AnimationData::Node>> getMoviePromise();

  // The tap notice of the error notifier; resolves when tapped. Without one
  // the rejection follows at once.
  using Notice = std::function<platform::Promise<void>(const std::string& text)>;
  static void setNotice(Notice notice);

  using BaseModel::filter;
  using BaseModel::findOneBySID;
  using BaseModel::getIndexBySID;
};

}  // namespace qwd
