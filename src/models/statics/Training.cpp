/*
 * Maps training rows onto fields and turns two text columns into usable values. The schema binds
 * ten columns by name and lists two derived fields, which `build` fills from those columns, so
 * `build` belongs after a row's columns have been read.
 */
#include "models/statics/Training.h"

#include "models/statics/Item.h"

namespace qwd {

const Schema<Training>& Training::schema() {
  using F = Fields<Training>;
  using T = Training;
  // Made on the first call and shared by later ones, so it does not depend on the order in which
  // static objects of different source files are initialised.
  static const Schema<Training> s(collectionName,
                                  {
                                      F::col("staticID", &T::staticID),
                                      F::col("category", &T::category),
                                      F::col("typeOfTraining", &T::typeOfTraining),
                                      F::col("name", &T::name),
                                      F::col("description", &T::description),
                                      F::col("staminaToConsume", &T::staminaToConsume),
                                      F::col("itemSIDToGet", &T::itemSIDToGet, Convention::Reference),
                                      F::col("numOfTasks", &T::numOfTasks),
                                      F::col("raritiesStrOfGestures", &T::raritiesStrOfGestures, Convention::TextList),
                                      F::col("ratioOfTransparent", &T::ratioOfTransparent),
                                      F::derived("itemToGet", &T::itemToGet),
                                      F::derived("raritiesOfGestures", &T::raritiesOfGestures),
                                  });
  return s;
}

void Training::build() {
  // Each derived field depends on its own source column alone, so these two steps can run in
  // either order.
  itemToGet = ref<Item>(itemSIDToGet);
  raritiesOfGestures = model_support::parseList(raritiesStrOfGestures);
}

}  // namespace qwd
