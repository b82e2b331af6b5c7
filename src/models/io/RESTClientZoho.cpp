/*
 * Sends create, read, update and delete requests to an online database and turns its CSV replies
 * into lists of records. The four public methods differ in HTTP method and arguments and meet in
 * call, which builds the address, adds the criteria, sends the request and hands the reply to
 * readRows. The token and both address parts are class-wide strings read at the moment of each
 * call, so they must be set before the first request.
 */
#include "models/io/RESTClientZoho.h"

#include "connector/Utils.h"
#include "models/io/RESTClientRails.h"
#include "models/io/TransferBounds.h"
#include "models/io/ShiftJIS.h"
#include "platform/net/HttpClient.h"
#include "platform/net/UrlEncoding.h"

namespace qwd {

namespace {

// Copied during static initialisation, so resetClassState can restore the postfix after a setting
// has replaced it.
const std::string kStartEndpointPostfix = RESTClientZoho::endpointPostfix;

}  // namespace

void RESTClientZoho::resetClassState() {
  zohoAuthToken.clear();
  endpointPrefix.clear();
  endpointPostfix = kStartEndpointPostfix;
}

using platform::Error;
using platform::HttpRequest;
using platform::HttpResponse;
using platform::Promise;
using platform::UrlEncoding;
using platform::Value;

namespace {

// The criteria of `where`, empty when there are none.
std::string criteriaOf(const Value& where) {
  // Text "fire" gives "staticID == fire"; a record with a = "1", b absent and c = "2" gives "a ==
  // 1 && c == 2". When nothing is selected the result is empty and call adds no criteria
  // parameter.
  if (where.isText()) return "staticID == " + where.asText();
  std::string out;
  if (where.isRecord()) {
    for (const auto& [name, value] : where.asRecord()) {
      if (value.isAbsent()) continue;
      if (!out.empty()) out += " && ";
      out += name + " == " + value.toText();
    }
  }
  return out;
}

Value readRows(const HttpResponse& res) {
  // An empty body is judged by its status: a success becomes an absent value, a failure becomes
  // IO_ERROR with the status as detail.
  if (res.body.empty()) {
    if (!res.ok()) throw Error(RESTClientRails::IO_ERROR, platform::Record{{"status", static_cast<double>(res.status)}});
    return Value();
  }
  try {
    // The reader works on UTF-8, so a Shift_JIS reply is converted before it is split into lines.
    // A failed conversion ends as UNREADABLE, like a failed parse.
    const std::string text = ShiftJIS::isCharsetOf(res.contentType) ? ShiftJIS::toUTF8(res.body) : res.body;
    Value::List rows;
    for (auto& row : Utils::csv2RawObjsWithRegExp(Utils::splitLines(text))) rows.emplace_back(std::move(row));
    return Value(std::move(rows));
  } catch (...) {
    throw Error(RESTClientZoho::UNREADABLE);
  }
}

}  // namespace

std::string RESTClientZoho::getApiPath(std::string_view collectionName) {
  // The default postfix already opens the query with "?", so the token here and the criteria in
  // call are joined with "&". A replacement postfix must keep that form.
  return endpointPrefix + UrlEncoding::encodeComponent(collectionName) + endpointPostfix +
         "&authtoken=" + UrlEncoding::encodeComponent(zohoAuthToken);
}

Promise<Value> RESTClientZoho::call(HttpRequest::Method method, std::string_view name, const Value& payload,
                                    const Value& where) {
  HttpRequest req;
  req.method = method;
  req.url = getApiPath(name);
  const std::string criteria = criteriaOf(where);
  // The criteria travel as the value of one query parameter, never as part
  // of the address itself.
  if (!criteria.empty()) req.url += "&criteria=" + UrlEncoding::encodeComponent(criteria);
  req.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
  req.noCache = true;
  req.maxBodyBytes = TransferBounds::kCollection;
  if (!payload.isNullish()) req.body = payload.toJson(false);
  // The second handler covers a failed send; errors thrown by readRows keep their own text.
  return platform::HttpClient::sendWithCurrent(std::move(req)).then(
      [](const HttpResponse& res) { return readRows(res); },
      [](const Error&) -> Value { throw Error(RESTClientRails::IO_ERROR); });
}

Promise<Value> RESTClientZoho::Get(std::string_view collectionName, const Value& where) {
  return call(HttpRequest::Method::Get, collectionName, Value(), where);
}

Promise<Value> RESTClientZoho::Post(std::string_view collectionName, const Value& payload) {
  return call(HttpRequest::Method::Post, collectionName, payload, Value());
}

Promise<Value> RESTClientZoho::Put(std::string_view collectionName, const Value& payload, const Value& where) {
  return call(HttpRequest::Method::Put, collectionName, payload, where);
}

Promise<Value> RESTClientZoho::Delete(std::string_view collectionName, const Value& where) {
  return call(HttpRequest::Method::Delete, collectionName, Value(), where);
}

}  // namespace qwd
