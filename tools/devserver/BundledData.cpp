#include "BundledData.h"

#include "connector/Utils.h"
#include "models/io/BundledFiles.h"
#include "models/io/RESTClientDummy.h"
#include "models/io/RemoteStoreDummy.h"
#include "platform/core/Error.h"

namespace devserver {

bool BundledData::isPlainName(std::string_view name) {
  if (name.empty() || name.size() > 200 || name.front() == '.') return false;
  for (char c : name) {
    bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-' ||
              c == '.';
    if (!ok) return false;
  }
  return true;
}

std::optional<std::string> BundledData::collectionText(std::string_view name) {
  if (!isPlainName(name)) return std::nullopt;
  try {
    return qwd::BundledFiles::read(
        qwd::BundledFiles::inside(qwd::RESTClientDummy::cacheDir, qwd::RESTClientDummy::fileName(name)));
  } catch (const platform::Error&) {
    return std::nullopt;
  }
}

std::vector<platform::Record> BundledData::rows(std::string_view name) {
  auto text = collectionText(name);
  if (!text) return {};
  return qwd::Utils::csv2RawObjsWithRegExp(qwd::Utils::splitLines(*text));
}

std::optional<std::string> BundledData::resource(std::string_view kind, std::string_view staticID) {
  if (kind != "images" && kind != "swfs") return std::nullopt;
  // A staticID may name a sub-folder ("card/mark_fire.png"): every part is plain.
  for (std::string_view rest = staticID;;) {
    const size_t slash = rest.find('/');
    if (!isPlainName(rest.substr(0, slash))) return std::nullopt;
    if (slash == std::string_view::npos) break;
    rest = rest.substr(slash + 1);
  }
  try {
    return qwd::BundledFiles::read(qwd::BundledFiles::inside(
        qwd::RemoteStoreDummy::cacheDir,
        qwd::RemoteStoreDummy::basePath + std::string(kind) + "/" + std::string(staticID)));
  } catch (const platform::Error&) {
    return std::nullopt;
  }
}

}  // namespace devserver
