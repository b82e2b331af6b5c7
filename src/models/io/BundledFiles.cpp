#include "models/io/BundledFiles.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/core/Error.h"
#include "platform/store/SafePath.h"

namespace qwd {

std::filesystem::path BundledFiles::installDir() {
  if (const char* env = std::getenv("CARDRPG_ASSETS"); env && *env) return env;
#ifdef CARDRPG_ASSETS_DIR
  return CARDRPG_ASSETS_DIR;
#else
  return "assets";
#endif
}

std::filesystem::path BundledFiles::inside(const std::filesystem::path& dir, std::string_view relative) {
  return platform::SafePath::inside(dir, relative);
}

std::optional<std::string> BundledFiles::read(const std::filesystem::path& file) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  if (!in) throw platform::Error("cannot read " + file.filename().string());
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) throw platform::Error("cannot read " + file.filename().string());
  return std::move(out).str();
}

}  // namespace qwd
