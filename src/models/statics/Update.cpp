/*
 * Keeps an in-memory list of update times and answers lookups from it. `get` uses the list while
 * it is fresh and otherwise goes through `updateAndBuild`, which replaces the rows, indexes them
 * and then builds them before the lookup runs.
 */
#include "models/statics/Update.h"

#include <string>

#include "models/ModelManager.h"

namespace qwd {

const Schema<Update>& Update::schema() {
  using F = Fields<Update>;
  static const Schema<Update> s(collectionName, {F::col("staticID", &Update::staticID),
                                                 F::col("updatedStr", &Update::updatedStr, Convention::DateTime),
                                                 F::derived("updated", &Update::updated)});
  return s;
}

void Update::build() {
  updated = updatedStr && !updatedStr->empty() ? model_support::parseDateTime(updatedStr) : DateField(Utils::now());
}

platform::Promise<bool> Update::updateAndBuild() {
  // Inside this method the name is the class constant "updates"; in `get` the parameter hides it.
  return ModelManager::fetchCollection(collectionName).then([](const platform::Value& rows) {
    if (!rows.isList()) throw platform::Error("the update list came back empty");
    platform::Date now = Utils::now();
    instanciateAndReplaceWithRawObjs(rows.asList(), now);
    makeDic();
    BaseModel::build();
    return true;
  });
}

platform::Promise<DateField> Update::get(std::string_view collectionName) {
  // The name is copied because the view's text may be gone when the fetch completes.
  auto answer = [name = std::string(collectionName)]() -> DateField {
    auto row = fromDic(name);
    return row ? DateField(row->updated) : DateField();
  };
  const DateField& fetched = updatedTime();
  // An age of 59999 ms reuses the list; 60000 ms fetches again.
  if (hasInstances() && fetched && Utils::now().ms - fetched->ms < kReuseMs)
    return platform::Promise<DateField>::resolved(answer());
  return updateAndBuild().then([answer](bool) { return answer(); });
}

}  // namespace qwd
