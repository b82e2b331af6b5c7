#pragma once

#include <filesystem>

namespace qwd::test {

// The assets folder of the checkout under test: $CARDRPG_ASSETS when set (CTest
// sets it), else the folder the build was configured with.
std::filesystem::path assetsDir();

}  // namespace qwd::test
