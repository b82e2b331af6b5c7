/*
 * Writes tutorial debug lines while TempStore::debugMode holds: text as it stands, other values as
 * JSON.
 */
#include "view/under/tutorial/Debug.h"

#include "models/TempStore.h"
#include "platform/core/Log.h"

namespace qwd {

bool Debug::IS_DEBUG() { return TempStore::debugMode; }

void Debug::log(const platform::Value& value) {
  if (IS_DEBUG()) platform::logLine(value.isText() ? value.asText() : value.toJson());
}

}  // namespace qwd
