#include "models/io/RemoteStoreImpl.h"

#include "models/io/RESTClientRails.h"
#include "models/io/TransferBounds.h"
#include "platform/net/HttpClient.h"
#include "platform/net/UrlEncoding.h"

namespace qwd {

using Bytes = std::vector<std::uint8_t>;
using platform::Error;
using platform::HttpResponse;

platform::Promise<Bytes> RemoteStoreImpl::get(std::string_view fileName) {
  // The folders stay as they are; each name between them is encoded as one
  // path segment.
  platform::HttpRequest req;
  req.url = baseUrl;
  for (std::string_view rest = fileName;;) {
    const size_t slash = rest.find('/');
    req.url += platform::UrlEncoding::encodeComponent(rest.substr(0, slash));
    if (slash == std::string_view::npos) break;
    req.url += '/';
    rest = rest.substr(slash + 1);
  }
  // A large file on a slow line may take long: only a download that stops
  // moving fails.
  req.idleTimeoutMs = idleTimeoutMs;
  req.timeoutMs = timeLimitMs;
  req.maxBodyBytes = TransferBounds::kResource;
  std::string where = platform::UrlEncoding::forLog(req.url);
  return platform::HttpClient::sendWithCurrent(std::move(req)).then(
      [where](const HttpResponse& res) {
        // An error page is not the picture: storing it would keep it for good.
        if (!res.ok())
          throw Error(RESTClientRails::IO_ERROR,
                      platform::Record{{"status", static_cast<double>(res.status)}, {"url", where}});
        return res.bytes();
      },
      [where](const Error& e) -> Bytes {
        if (platform::HttpClient::isTimeout(e)) throw Error(RESTClientRails::TIMEOUT_ERROR, platform::Record{{"url", where}});
        if (platform::HttpClient::isTooLarge(e)) throw Error(e.message());
        throw Error(RESTClientRails::IO_ERROR, platform::Record{{"url", where}});
      });
}

}  // namespace qwd
