#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "connector/CsvTable.h"
#include "models/io/KeysInDoubt.h"
#include "platform/core/Promise.h"
#include "platform/core/Value.h"
#include "platform/net/HttpRequest.h"

namespace qwd {

// The HTTP transport to the game server and the static content endpoint:
// addresses, headers, the request key, the wire cipher (`Crypt`), the
// 20-second time-out and the reading of replies. Class-level only; requests
// go through the HTTP client current on the event thread.
//
// Every call returns at once; its promise settles on a later turn with the
// parsed reply, with absent for an empty reply, or with one of the failure
// texts below.
class RESTClientRails {
 public:
  RESTClientRails() = delete;

  // Settings, copied in by `Configurator::init`.
  static inline std::string endpoint;        // API base, ends in "/v1/"
  static inline std::string endpointStatic;  // static base, ends in "/collections/"
  static inline std::string appVersion;      // the "X-QWD-VERSION" header

  // The request key: absent until a login reply or a reply with
  // `enableReqKey` brings one; every request carries it from then on.
  static inline std::optional<std::string> reqKey;

  // A POST whose reply never came leaves its key in doubt: the server may
  // have used it. Its repeat carries that key again; a different POST while
  // the latest key is in doubt first gets a fresh one from `renewKey` (a
  // sign-in, sent without cookies, which brings its own key), and fails with
  // the sign-in's failure.
  static inline KeysInDoubt keysInDoubt;
  static inline std::function<platform::Promise<platform::Value>()> renewKey;
  // Hears the next call's payload as it leaves, with the request key it
  // really carries ("r": a repeat's own key, or the fresh one a sign-in
  // brought): set just before the call, taken by it. Event thread only.
  static inline std::function<void(const platform::Value& sent)> sending;

  // The settings empty and no request key, as at process start.
  static void resetClassState();

  // A call (player or collection) with no reply this long fails with
  // TIMEOUT_ERROR; the setting requestTimeoutMs replaces the default.
  static constexpr int64_t TIMEOUT_MS = 20000;
  static inline int64_t timeoutMs = TIMEOUT_MS;

  static constexpr const char* IO_ERROR = "an error occured due to I/O failure or security reason.";
  static constexpr const char* TIMEOUT_ERROR = "network timeout";
  static constexpr const char* DECRYPT_ERROR = "サーバーからの応答の復号に失敗しました";
  static constexpr const char* PARSE_ERROR = "サーバーからの応答をパースすることに失敗しました";
  // Followed by the status of a reply outside 200-299 (redirects included:
  // none is followed). The error's detail holds "status" and "url" (the
  // address without user name, password or query), and "reply": the body
  // when it deciphers to a JSON object (the game server's own refusal, for
  // example of a repeated request).
  static constexpr const char* STATUS_ERROR = "the server answered with status ";
  // A failing status, as every client of these servers reports it, with the
  // reply that came with it (absent when none reads).
  static platform::Error statusError(long status, const std::string& shownUrl, const platform::Value& reply = {});
  // The JSON object that the body of a failing reply deciphers to; absent
  // for anything else.
  static platform::Value failureReply(const std::string& body);

  // GET of `endpointStatic` + name + ".csvc": the collection's raw rows (a
  // list of records), or absent for an empty reply.
  static platform::Promise<platform::Value> Get(std::string_view collectionName,
                                                const platform::Value& where = {});
  // The same GET, the reply kept as its CSV table (whose raw rows `Get`
  // gives); null for an empty reply.
  static platform::Promise<std::shared_ptr<const CsvDocument>> GetTable(std::string_view collectionName);
  // POST of `endpoint` + path, the reply read as JSON. `contentKind` is
  // "json" or "form"; `disableCookie` sends an empty "Cookie" header instead
  // of the kept cookies.
  static platform::Promise<platform::Value> Post(std::string_view path, const platform::Value& payload = {},
                                                 std::string_view contentKind = "json", bool disableCookie = false);
  static platform::Promise<platform::Value> Put(std::string_view path, const platform::Value& payload,
                                                const platform::Value& where = {});
  static platform::Promise<platform::Value> Delete(std::string_view path, const platform::Value& where = {});

  // Reads a deciphered reply text as JSON: absent for no text or an empty
  // one; a reply that names a request key (`enableReqKey` and `reqKey`) sets
  // `reqKey` and loses the key. Throws platform::Error for malformed JSON
  // and for a null reply.
  static platform::Value parseIfJSON(const std::optional<std::string>& text);

 private:
  using Parser = std::function<platform::Value(const std::optional<std::string>&)>;

  // Sends one request; fulfils with the deciphered reply text, or nothing
  // for an empty body with a success status. A reply past its bound
  // (collections, player calls) fails with a text naming the address.
  static platform::Promise<std::optional<std::string>> call(std::string address, platform::Value payload,
                                                            const platform::Value& where,
                                                            platform::HttpRequest::Method method,
                                                            std::string_view contentKind, bool disableCookie);
  // `call` once the request carries a key the server has not spent.
  static platform::Promise<std::optional<std::string>> send(platform::HttpRequest req, platform::Value payload,
                                                            std::string request, std::string_view contentKind,
                                                            const std::function<void(const platform::Value&)>& hears);
  static platform::Promise<platform::Value> makeTryToParse(const platform::Promise<std::optional<std::string>>& reply,
                                                           Parser parser);
  static platform::Value parseIfCSV(const std::optional<std::string>& text);
};

}  // namespace qwd
