/*
 * Describes the characters that appear in town scenes and resolves the appearance of each.
 * Position, text, function name and probability are plain column values that are stored here and
 * not interpreted. `build` has the one reference to follow, and sorting relies on
 * `indexOnSceneType` alone.
 */
#include "models/statics/SceneEvent.h"

#include "models/statics/Appearance.h"

namespace qwd {

const Schema<SceneEvent>& SceneEvent::schema() {
  using F = Fields<SceneEvent>;
  using S = SceneEvent;
  using V = Convention;
  // `indexOnSceneType` is read with the `Index1` convention, unlike plain numbers such as `x` and
  // `y`. As the sort key leaves out `sceneType`, the first events of two scene types share the key
  // 0.
  static const Schema<SceneEvent> s(collectionName, {
                                                        F::col("staticID", &S::staticID),
                                                        F::col("name", &S::name),
                                                        F::col("sceneType", &S::sceneType),
                                                        F::col("indexOnSceneType", &S::indexOnSceneType, V::Index1),
                                                        F::col("appearanceSID", &S::appearanceSID, V::Reference),
                                                        F::col("x", &S::x),
                                                        F::col("y", &S::y),
                                                        F::col("text", &S::text),
                                                        F::col("funcName", &S::funcName),
                                                        F::col("prob", &S::prob),
                                                        F::col("isForEndlessEvent", &S::isForEndlessEvent),
                                                        F::derived("appearance", &S::appearance),
                                                    });
  return s;
}

// Needs `appearanceSID` to be read already.
void SceneEvent::build() { appearance = ref<Appearance>(appearanceSID); }

}  // namespace qwd
