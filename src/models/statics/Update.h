#pragma once

#include <string_view>

#include "models/BaseModel.h"

namespace qwd {

// The update list "updates": for every other collection, when the server
// last changed it. Lives only in memory and is fetched at every pipeline run.
class Update : public BaseModel<Update> {
 public:
  static constexpr const char* collectionName = "updates";
  static constexpr int64_t kReuseMs = 60000;
  static const Schema<Update>& schema();

  Text staticID;    // a collection name
  Text updatedStr;  // date-time column
  PackedDate updated;

  // `updated` from `updatedStr`; the current time when it is empty.
  void build();

  // The remote update time of `collectionName`: the `updated` of its row, or
  // null when the list has none. Answers from the list in hand when it was
  // fetched less than 60000 ms ago, else fetches it first (rejecting when
  // that fails).
  static platform::Promise<DateField> get(std::string_view collectionName);
  // Fetches the list anew, makes and builds its rows and notes the time.
  static platform::Promise<bool> updateAndBuild();

  // The list is never stored: nothing to read or write, nothing to decide.
  static platform::Value load() { return platform::Record{}; }
  static void save() {}
  static platform::Promise<bool> update() { return platform::Promise<bool>::resolved(true); }

  using BaseModel::filter;
  using BaseModel::findOneBySID;
  using BaseModel::getIndexBySID;
};

}  // namespace qwd
