#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "models/BaseModel.h"

namespace platform {
class DisplayObject;
class Sound;
class SoundClass;
struct Symbol;
}

namespace qwd {

class Image;

// One region of the world map (collection "areas"), ordered by its 0-based
// `index` (the CSV holds it counted from 1).
class Area : public BaseModel<Area> {
 public:
  static constexpr const char* collectionName = "areas";
  static const Schema<Area>& schema();

  Text staticID;
  Text name;
  double index = kNaN;
  Text imageSID;
  Text imageSIDsOfInitialMovieStr;
  Text movieSoundClass;
  Text mainBgmClass;

  Ref<Image> mapImage;
  TextList imageSIDsOfInitialMovie;
  RefList<Image> imagesOfInitialMovie;

  void build();
  static double sortKey(const Area& a) { return a.index; }

  // A new list of every area by `index`, ascending; `instances` unchanged.
  static Rows getSortedInstancesByNumber();
  // The first area whose field `field` loosely equals `value` (a number
  // equals its decimal text); null when none does.
  static Row findOneBy(const platform::Value& value, std::string_view field);

  // The sound of the opening movie and the main music, or null when their
  // column is empty.
  std::shared_ptr<const platform::SoundClass> movieSoundClassObj() const;
  std::shared_ptr<const platform::SoundClass> mainBgmClassObj() const;
  // A new sound of the opening movie; throws platform::Error when
  // `movieSoundClass` is empty or names no sound.
  std::shared_ptr<platform::Sound> movieSound() const;

  using BaseModel::filter;
  using BaseModel::findOneBySID;
  using BaseModel::getIndexBySID;
  using BaseModel::sort;
};

}  // namespace qwd
