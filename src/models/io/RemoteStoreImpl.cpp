#include "models/io/RemoteStoreImpl.h"

#include "models/io/RESTClientRails.h"
#include "platform/net/HttpClient.h"
#include "platform/net/UrlEncoding.h"

namespace qwd {

using Bytes = std::vector<std::uint8_t>;
using platform::Error;
using platform::HttpResponse;

platform::Promise<Bytes> RemoteStoreImpl::get(std::string_view fileName) {
  // The folder stays as it is; the staticID after it is one path segment.
  const size_t slash = fileName.find('/');
  const std::string_view folder = fileName.substr(0, slash == std::string_view::npos ? 0 : slash + 1);
  platform::HttpRequest req;
  req.url = baseUrl + std::string(folder) + platform::UrlEncoding::encodeComponent(fileName.substr(folder.size()));
  req.timeoutMs = TIMEOUT_MS;
  return platform::HttpClient::sendWithCurrent(std::move(req)).then(
      [](const HttpResponse& res) {
        // An error page is not the picture: storing it would keep it for good.
        if (!res.ok()) throw Error(RESTClientRails::IO_ERROR, platform::Record{{"status", static_cast<double>(res.status)}});
        return res.bytes();
      },
      [](const Error& e) -> Bytes {
        if (platform::HttpClient::isTimeout(e)) throw Error(RESTClientRails::TIMEOUT_ERROR);
        throw Error(RESTClientRails::IO_ERROR);
      });
}

}  // namespace qwd
