#pragma once

#include "models/BaseModel.h"

namespace qwd {

class Appearance;
class Speech;

// A conversation (collection "talks"); its balloons are the speech rows of
// the same identifier, in file order.
class Talk : public BaseModel<Talk> {
 public:
  static constexpr const char* collectionName = "talks";
  static const Schema<Talk>& schema();

  Text staticID;
  Text name;
  Text characterSIDToTalk;
  Ref<Appearance> characterToTalk;

  void build();

  // Every speech of this talk, in file order; empty for a talk without any.
  std::vector<std::shared_ptr<Speech>> speeches() const;

  using BaseModel::filter;
  using BaseModel::findOneBySID;
  using BaseModel::getIndexBySID;
};

}  // namespace qwd
