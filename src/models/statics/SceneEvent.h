#pragma once

#include "models/BaseModel.h"

namespace qwd {

class Appearance;

// A character placed in a scene of the town (collection "sceneevents"),
// ordered by its 0-based position within its scene type.
class SceneEvent : public BaseModel<SceneEvent> {
 public:
  static constexpr const char* collectionName = "sceneevents";
  static const Schema<SceneEvent>& schema();

  static constexpr const char* ID_B_radios = "B_radios";
  static constexpr const char* ID_cailum = "G_ca-cailum";

  Text staticID;
  Text name;
  Text sceneType;
  double indexOnSceneType = kNaN;
  Text appearanceSID;
  double x = kNaN;
  double y = kNaN;
  Text text;
  Text funcName;
  double prob = kNaN;
  bool isForEndlessEvent = false;
  Ref<Appearance> appearance;

  void build();
  static double sortKey(const SceneEvent& e) { return e.indexOnSceneType; }

  using BaseModel::filter;
  using BaseModel::findOneBySID;
  using BaseModel::getIndexBySID;
  using BaseModel::sort;
};

}  // namespace qwd
