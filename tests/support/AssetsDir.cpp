/*
 * Resolves the assets folder; an empty CARDRPG_ASSETS counts as unset.
 */
#include "support/AssetsDir.h"

#include <cstdlib>

namespace qwd::test {

std::filesystem::path assetsDir() {
  if (const char* env = std::getenv("CARDRPG_ASSETS"); env && *env) return env;
  return CARDRPG_ASSETS_DIR;
}

}  // namespace qwd::test
