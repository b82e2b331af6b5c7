#pragma once

#include "models/BaseModel.h"

namespace qwd {

class Item;
class SceneEvent;

// The daily gift of one weekday (collection "presents") and the scene event
// that hands it over.
class Present : public BaseModel<Present> {
 public:
  static constexpr const char* collectionName = "presents";
  static const Schema<Present>& schema();

  Text staticID;
  Text weekday;
  Text itemSID;
  Text sceneEventSID;
  Ref<Item> item;
  Ref<SceneEvent> sceneEvent;

  void build();

  // The first present, in file order, of today's weekday
  // (`Utils::getWeekday`); null when none.
  static Row getTodays();

  using BaseModel::filter;
  using BaseModel::find;
  using BaseModel::findOneBySID;
  using BaseModel::findWhere;
  using BaseModel::getIndexBySID;
};

}  // namespace qwd
