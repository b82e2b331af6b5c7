/*
 * Builds, enciphers and sends the HTTP requests to the game server and the static endpoint, and
 * reads their replies. `call` assembles the request and makes sure of a usable key, `send` adds
 * the key, enciphers the payload and deciphers the reply, and `makeTryToParse` turns the text into
 * a value. Request keys tie the calls together: a parsed reply may replace `reqKey`, while
 * `keysInDoubt` tracks POSTs whose outcome is unknown. A POST may therefore have to wait for a
 * sign-in before it leaves.
 */
#include "models/io/RESTClientRails.h"

#include <utility>

#include "connector/Utils.h"
#include "models/io/Crypt.h"
#include "models/io/TransferBounds.h"
#include "platform/net/HttpClient.h"
#include "platform/net/UrlEncoding.h"

namespace qwd {

using platform::Error;
using platform::HttpClient;
using platform::HttpRequest;
using platform::HttpResponse;
using platform::Promise;
using platform::Value;

namespace {

// The plain text of one field in a form body.
std::string formValue(const Value& v) { return v.isNullish() ? "" : v.toText(); }

// Absent fields are dropped, but null ones are kept with an empty text: of a = "x", b = null and
// an absent c, the pairs are a with "x" and b with "". A payload that is no record gives no
// fields.
std::string formText(const Value& payload) {
  std::vector<std::pair<std::string, std::string>> fields;
  if (payload.isRecord()) {
    for (const auto& [name, value] : payload.asRecord()) {
      if (!value.isAbsent()) fields.emplace_back(name, formValue(value));
    }
  }
  return platform::UrlEncoding::formText(fields);
}

// A text becomes one more path segment: "/v1/items" with "42" gives "/v1/items/42", and an address
// already ending in a slash gets no second one. A record becomes the whole query string, as
// encoded JSON. Any other value leaves the address as it is.
std::string withWhere(std::string address, const Value& where) {
  if (where.isText()) {
    if (address.empty() || address.back() != '/') address += '/';
    address += where.asText();
  } else if (where.isRecord()) {
    address += '?';
    address += platform::UrlEncoding::encodeComponent(where.toJson(false));
  }
  return address;
}

}  // namespace

// No payload is passed, yet once a request key exists `send` makes a record for it, and its
// enciphered form text ends up in the query string.
Promise<Value> RESTClientRails::Get(std::string_view collectionName, const Value& where) {
  return makeTryToParse(call(endpointStatic + std::string(collectionName) + ".csvc", Value(), where,
                             HttpRequest::Method::Get, "form", false),
                        parseIfCSV);
}

Promise<std::shared_ptr<const CsvDocument>> RESTClientRails::GetTable(std::string_view collectionName) {
  using Table = std::shared_ptr<const CsvDocument>;
  return call(endpointStatic + std::string(collectionName) + ".csvc", Value(), Value(), HttpRequest::Method::Get,
              "form", false)
      .then([](const std::optional<std::string>& text) -> Table {
        // An empty reply is a null table and not an error; callers must check for it before use.
        if (!text || text->empty()) return nullptr;
        try {
          return std::make_shared<const CsvDocument>(*text);
        } catch (...) {
          throw Error(PARSE_ERROR);
        }
      });
}

Promise<Value> RESTClientRails::Post(std::string_view path, const Value& payload, std::string_view contentKind,
                                     bool disableCookie) {
  return makeTryToParse(
      call(endpoint + std::string(path), payload, Value(), HttpRequest::Method::Post, contentKind, disableCookie),
      parseIfJSON);
}

Promise<Value> RESTClientRails::Put(std::string_view path, const Value& payload, const Value& where) {
  return makeTryToParse(call(endpoint + std::string(path), payload, where, HttpRequest::Method::Put, "json", false),
                        parseIfJSON);
}

Promise<Value> RESTClientRails::Delete(std::string_view path, const Value& where) {
  return makeTryToParse(
      call(endpoint + std::string(path), Value(), where, HttpRequest::Method::Delete, "json", false), parseIfJSON);
}

Promise<std::optional<std::string>> RESTClientRails::call(std::string address, Value payload, const Value& where,
                                                          HttpRequest::Method method, std::string_view contentKind,
                                                          bool disableCookie) {
  // Emptied first of all, so that the sign-in which `renewKey` may start below, or any later call,
  // does not report to this call's listener.
  auto hears = std::exchange(sending, nullptr);
  HttpRequest req;
  req.method = method;
  req.url = withWhere(std::move(address), where);
  req.headers.emplace_back("X-QWD-VERSION", appVersion);
  if (method == HttpRequest::Method::Post) req.headers.emplace_back("Accept", "application/json");
  req.withoutCookies = disableCookie;
  req.noCache = true;
  req.timeoutMs = timeoutMs;
  // A redirect is reported as the status it is: the enciphered body and
  // the session go to no other place.
  req.followRedirects = false;
  req.maxBodyBytes = method == HttpRequest::Method::Get ? TransferBounds::kCollection : TransferBounds::kPlayerCall;

  // Only player calls (POST) spend keys; a sign-in brings its own.
  std::string request;
  // Identifies the request by its address and its payload before the key is added. Sending the
  // same path and payload again gives the same text, which is how a repeat is recognised.
  if (method == HttpRequest::Method::Post) request = req.url + "\n" + payload.toJson(false);
  const bool spends = !request.empty() && !disableCookie;
  // Without a `renewKey` function the request goes out directly, even if a fresh key would be
  // needed.
  if (spends && renewKey && keysInDoubt.needsFreshKey(request, reqKey)) {
    // The local copy keeps the function alive while it runs, even if the static is replaced or
    // cleared meanwhile.
    auto renew = renewKey;
    return renew().then([req = std::move(req), payload = std::move(payload), request = std::move(request),
                         kind = std::string(contentKind), hears = std::move(hears)](const Value&) mutable {
      // Asked again because a sign-in can succeed without bringing a new key. Sending anyway would
      // put a different request under a key that the server may already have used.
      if (keysInDoubt.needsFreshKey(request, reqKey))
        throw Error(IO_ERROR, platform::Record{{"reason", "no fresh request key"}});
      return send(std::move(req), std::move(payload), std::move(request), kind, hears);
    });
  }
  // An empty request text tells `send` to leave `keysInDoubt` alone, as for GET, PUT, DELETE and
  // sign-ins.
  return send(std::move(req), std::move(payload), spends ? std::move(request) : std::string(), contentKind, hears);
}

Promise<std::optional<std::string>> RESTClientRails::send(HttpRequest req, Value payload, std::string request,
                                                          std::string_view contentKind,
                                                          const std::function<void(const Value&)>& hears) {
  using Reply = std::optional<std::string>;
  // Requests outside the bookkeeping take the current key, if there is one. For the others
  // `keysInDoubt` chooses, since a repeat must carry the key it first went out with.
  const std::optional<std::string> key = request.empty() ? reqKey : keysInDoubt.keyFor(request, reqKey);
  if (key) {
    if (!payload.isRecord()) payload = platform::Record{};
    payload.set("r", *key);
  }
  // Placed after the key is set and before enciphering, so the listener gets the readable payload
  // with its final "r".
  if (hears) hears(payload);
  // With neither a record payload nor a key, nothing is enciphered and the request has no body.
  if (payload.isRecord()) {
    std::string cipher;
    try {
      cipher = contentKind == "form" ? Crypt::encryptSimple(formText(payload))
                                     : Crypt::encryptSimple(payload.toJson(false));
    } catch (...) {
      // Nothing has left yet, so the key is not marked as in doubt, and the caller gets the
      // failure through the promise as usual.
      return Promise<Reply>::rejected(platform::detail::currentExceptionAsError());
    }
    if (contentKind != "form") req.headers.emplace_back("Content-Type", "application/json");
    if (req.method == HttpRequest::Method::Get) {
      // `withWhere` may already have started a query, in which case the cipher text is joined with
      // an ampersand.
      req.url += req.url.find('?') == std::string::npos ? '?' : '&';
      req.url += platform::UrlEncoding::encodeComponent(cipher);
    } else {
      req.body = std::move(cipher);
    }
  }

  // A reply that never came, or does not read, leaves the key in doubt.
  auto inDoubt = [request, key] {
    if (!request.empty() && key) keysInDoubt.lost(request, *key);
  };
  // Must be taken before `req` is moved into the client; the error details use this form of the
  // address.
  std::string shown = platform::UrlEncoding::forLog(req.url);
  return HttpClient::sendWithCurrent(std::move(req)).then(
      [shown, request, inDoubt](const HttpResponse& res) -> Reply {
        // A failing status is a failure of the exchange, whatever the body
        // holds (an error page, nothing, or a record). With a body the
        // server has answered; with none the request may have been applied.
        if (!res.ok()) {
          if (res.body.empty()) inDoubt();
          else if (!request.empty()) keysInDoubt.answered(request);
          throw statusError(res.status, shown, failureReply(res.body));
        }
        // A success status without a body still counts as an answer, so the key is settled
        // although there is no text to return.
        if (res.body.empty()) {
          if (!request.empty()) keysInDoubt.answered(request);
          return std::nullopt;
        }
        try {
          std::string plain = Crypt::decryptSimple(res.body);
          // Reached only when deciphering did not throw. An unreadable reply goes to the handler
          // below and leaves the key in doubt.
          if (!request.empty()) keysInDoubt.answered(request);
          return plain;
        } catch (const Error& e) {
          inDoubt();
          throw Error(DECRYPT_ERROR, e.detail());
        }
      },
      [shown, inDoubt](const Error& e) -> Reply {
        // Every failure of the exchange lands here, including a reply that was too large: the
        // server may have applied the request in each case. The oversize error keeps its own
        // message, while anything but a time-out or that becomes IO_ERROR.
        inDoubt();
        if (HttpClient::isTimeout(e)) throw Error(TIMEOUT_ERROR, platform::Record{{"url", shown}});
        if (HttpClient::isTooLarge(e)) throw Error(e.message());
        throw Error(IO_ERROR, platform::Record{{"url", shown}});
      });
}

Error RESTClientRails::statusError(long status, const std::string& shownUrl, const Value& reply) {
  platform::Record detail{{"status", static_cast<double>(status)}, {"url", shownUrl}};
  if (reply.isRecord()) detail.set("reply", reply);
  return Error(std::string(STATUS_ERROR) + std::to_string(status), std::move(detail));
}

// Swallows every failure on purpose: a plain error page does not decipher, and that must not hide
// the status error being built.
Value RESTClientRails::failureReply(const std::string& body) {
  if (body.empty()) return Value();
  try {
    Value reply = Value::fromJson(Crypt::decryptSimple(body));
    return reply.isRecord() ? reply : Value();
  } catch (...) {
    return Value();
  }
}

// Replaces whatever the parser throws with PARSE_ERROR. Failures of the request itself skip this
// handler and reach the caller unchanged.
Promise<Value> RESTClientRails::makeTryToParse(const Promise<std::optional<std::string>>& reply, Parser parser) {
  return reply.then([parser = std::move(parser)](const std::optional<std::string>& text) {
    try {
      return parser(text);
    } catch (...) {
      throw Error(PARSE_ERROR);
    }
  });
}

Value RESTClientRails::parseIfCSV(const std::optional<std::string>& text) {
  if (!text || text->empty()) return Value();
  Value::List rows;
  for (auto& row : Utils::csv2RawObjsWithRegExp(Utils::splitLines(*text))) rows.emplace_back(std::move(row));
  return Value(std::move(rows));
}

Value RESTClientRails::parseIfJSON(const std::optional<std::string>& text) {
  if (!text || text->empty()) return Value();
  Value v = Value::fromJson(*text);
  // Keeps a literal JSON null apart from an empty reply, which is absent. Through `makeTryToParse`
  // the caller sees it as PARSE_ERROR.
  if (v.isNullish()) throw Error("null reply");
  // Both fields are needed, and an empty key never overwrites the current one. A reply
  // {"enableReqKey": true, "reqKey": "k2", "hp": 5} sets `reqKey` to "k2" and is returned with
  // only `enableReqKey` and `hp`.
  if (v.isRecord() && v["enableReqKey"].truthy() && v["reqKey"].isText() && !v["reqKey"].asText().empty()) {
    reqKey = v["reqKey"].asText();
    v.mutableRecord().erase("reqKey");
  }
  return v;
}

// Clears the pending hook and the doubtful keys along with the settings, so that nothing from an
// earlier run affects the next request. The time-out returns to 20000 ms.
void RESTClientRails::resetClassState() {
  endpoint.clear();
  endpointStatic.clear();
  appVersion.clear();
  reqKey.reset();
  keysInDoubt.clear();
  renewKey = nullptr;
  sending = nullptr;
  timeoutMs = TIMEOUT_MS;
}

}  // namespace qwd
