#include "models/io/RESTClientRails.h"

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

std::string formText(const Value& payload) {
  std::vector<std::pair<std::string, std::string>> fields;
  if (payload.isRecord()) {
    for (const auto& [name, value] : payload.asRecord()) {
      if (!value.isAbsent()) fields.emplace_back(name, formValue(value));
    }
  }
  return platform::UrlEncoding::formText(fields);
}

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

Promise<Value> RESTClientRails::Get(std::string_view collectionName, const Value& where) {
  return makeTryToParse(call(endpointStatic + std::string(collectionName) + ".csvc", Value(), where,
                             HttpRequest::Method::Get, "form", false),
                        parseIfCSV);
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
  using Reply = std::optional<std::string>;
  HttpRequest req;
  req.method = method;
  req.url = withWhere(std::move(address), where);
  req.headers.emplace_back("X-QWD-VERSION", appVersion);
  if (method == HttpRequest::Method::Post) req.headers.emplace_back("Accept", "application/json");
  req.withoutCookies = disableCookie;
  req.noCache = true;
  req.timeoutMs = TIMEOUT_MS;
  // A redirect is reported as the status it is: the enciphered body and
  // the session go to no other place.
  req.followRedirects = false;
  req.maxBodyBytes = method == HttpRequest::Method::Get ? TransferBounds::kCollection : TransferBounds::kPlayerCall;

  if (reqKey) {
    if (!payload.isRecord()) payload = platform::Record{};
    payload.set("r", *reqKey);
  }
  if (payload.isRecord()) {
    std::string cipher;
    try {
      cipher = contentKind == "form" ? Crypt::encryptSimple(formText(payload))
                                     : Crypt::encryptSimple(payload.toJson(false));
    } catch (...) {
      return Promise<Reply>::rejected(platform::detail::currentExceptionAsError());
    }
    if (contentKind != "form") req.headers.emplace_back("Content-Type", "application/json");
    if (method == HttpRequest::Method::Get) {
      req.url += req.url.find('?') == std::string::npos ? '?' : '&';
      req.url += platform::UrlEncoding::encodeComponent(cipher);
    } else {
      req.body = std::move(cipher);
    }
  }

  std::string shown = platform::UrlEncoding::forLog(req.url);
  return HttpClient::sendWithCurrent(std::move(req)).then(
      [shown](const HttpResponse& res) -> Reply {
        // A failing status is a failure of the exchange, whatever the body
        // holds (an error page, nothing, or a record).
        if (!res.ok()) throw statusError(res.status, shown);
        if (res.body.empty()) return std::nullopt;
        try {
          return Crypt::decryptSimple(res.body);
        } catch (const Error& e) {
          throw Error(DECRYPT_ERROR, e.detail());
        }
      },
      [shown](const Error& e) -> Reply {
        if (HttpClient::isTimeout(e)) throw Error(TIMEOUT_ERROR, platform::Record{{"url", shown}});
        if (HttpClient::isTooLarge(e)) throw Error(e.message());
        throw Error(IO_ERROR, platform::Record{{"url", shown}});
      });
}

Error RESTClientRails::statusError(long status, const std::string& shownUrl) {
  return Error(std::string(STATUS_ERROR) + std::to_string(status),
               platform::Record{{"status", static_cast<double>(status)}, {"url", shownUrl}});
}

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
  if (v.isNullish()) throw Error("null reply");
  if (v.isRecord() && v["enableReqKey"].truthy() && v["reqKey"].isText() && !v["reqKey"].asText().empty()) {
    reqKey = v["reqKey"].asText();
    v.mutableRecord().erase("reqKey");
  }
  return v;
}

void RESTClientRails::resetClassState() {
  endpoint.clear();
  endpointStatic.clear();
  appVersion.clear();
  reqKey.reset();
}

}  // namespace qwd
