/*
 * Resolves a story character's pictures and parses its layout columns and descriptions. `build`
 * fills the references that `face2Image` later chooses from by face name, and `getAllBitmap` uses
 * that lookup to request the bitmaps of the faces that have a picture. The order of `faceNames`
 * ties these steps together, so `build` must have run before either lookup gives a picture.
 */
#include "models/statics/Appearance.h"

#include "models/statics/Columns.h"
#include "models/statics/Image.h"

namespace qwd {

const Schema<Appearance>& Appearance::schema() {
  using F = Fields<Appearance>;
  using A = Appearance;
  using V = Convention;
  static const Schema<Appearance> s(collectionName, {
                                                        F::col("staticID", &A::staticID),
                                                        F::col("name", &A::name),
                                                        F::col("imageSID", &A::imageSID, V::Reference),
                                                        F::col("imageSIDOfSmile", &A::imageSIDOfSmile, V::Reference),
                                                        F::col("imageSIDOfAngry", &A::imageSIDOfAngry, V::Reference),
                                                        F::col("imageSIDOfConfusing", &A::imageSIDOfConfusing, V::Reference),
                                                        F::col("imageSIDOfLeaving", &A::imageSIDOfLeaving, V::Reference),
                                                        F::col("coordinateStr", &A::coordinateStr, V::NumberList),
                                                        F::col("sizeStr", &A::sizeStr, V::NumberList),
                                                        F::col("description1", &A::description1),
                                                        F::col("description2", &A::description2),
                                                        F::col("description3", &A::description3),
                                                        F::col("description4", &A::description4),
                                                        F::col("description5", &A::description5),
                                                        F::derived("image", &A::image),
                                                        F::derived("imageOfSmile", &A::imageOfSmile),
                                                        F::derived("imageOfAngry", &A::imageOfAngry),
                                                        F::derived("imageOfConfusing", &A::imageOfConfusing),
                                                        F::derived("imageOfLeaving", &A::imageOfLeaving),
                                                        F::derived("coordinate", &A::coordinate),
                                                        F::derived("size", &A::size),
                                                        F::derived("descriptions", &A::descriptions),
                                                    });
  return s;
}

void Appearance::build() {
  image = ref<Image>(imageSID);
  imageOfSmile = ref<Image>(imageSIDOfSmile);
  imageOfAngry = ref<Image>(imageSIDOfAngry);
  imageOfConfusing = ref<Image>(imageSIDOfConfusing);
  imageOfLeaving = ref<Image>(imageSIDOfLeaving);
  // The column name is passed along with the text. A column that is not a list of numbers throws
  // here, after the picture references have already been replaced.
  coordinate = columns::numberList(coordinateStr, "coordinateStr");
  size = columns::numberList(sizeStr, "sizeStr");
  // Cleared because the loop appends. An unset description becomes an empty text instead of being
  // skipped, so the list has five entries and entry 2 is `description3` even when `description2`
  // is unset.
  descriptions.clear();
  for (const Text* d : {&description1, &description2, &description3, &description4, &description5})
    descriptions.push_back(*d ? *d : Text(""));
}

std::shared_ptr<Image> Appearance::face2Image(std::string_view face) const {
  // Must keep the order of `faceNames`, since the position found there indexes this array: "Angry"
  // is at 2 and so picks `imageOfAngry`. A new face needs an entry in both.
  const Ref<Image>* byFace[] = {&image, &imageOfSmile, &imageOfAngry, &imageOfConfusing, &imageOfLeaving};
  for (size_t i = 0; i < faceNames.size(); ++i)
    if (faceNames[i] == face) return byFace[i]->row();
  return nullptr;
}

platform::Promise<Appearance::FaceBitmaps> Appearance::getAllBitmap() const {
  // `faces` and `pictures` grow in step, so position i in one belongs to position i in the other;
  // faces without a picture enter neither.
  std::vector<std::string> faces;
  std::vector<platform::Promise<std::shared_ptr<platform::BitmapData>>> pictures;
  for (std::string_view face : faceNames) {
    if (auto picture = face2Image(face)) {
      faces.emplace_back(face);
      pictures.push_back(picture->getBmpDataPromise());
    }
  }
  // `faces` is captured by value because the continuation may run after this function has
  // returned.
  return platform::all(pictures).then([faces](const std::vector<std::shared_ptr<platform::BitmapData>>& got) {
    FaceBitmaps out;
    // Every face name gets a null entry first, so callers find all five keys. With pictures for
    // "Default" and "Angry" alone, `got[1]` then lands under "Angry" and the other three stay
    // null.
    for (std::string_view face : faceNames) out[std::string(face)] = nullptr;
    for (size_t i = 0; i < faces.size() && i < got.size(); ++i) out[faces[i]] = got[i];
    return out;
  });
}

}  // namespace qwd
