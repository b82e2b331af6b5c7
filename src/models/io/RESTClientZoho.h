#pragma once

#include <string>
#include <string_view>

#include "platform/core/Promise.h"
#include "platform/core/Value.h"
#include "platform/net/HttpRequest.h"

namespace qwd {

// A development source of the master data: the CSV views of the online
// database where the master data is edited. Class-level only; requests go
// through the current HTTP client, with no wire cipher, no version header, no
// request key and no timer of their own.
//
// Every call fulfils on a later turn with the raw rows of the reply (a list
// of records) or absent for an empty reply, or fails with IO_ERROR (the
// database unreachable) or UNREADABLE (a reply that does not read).
class RESTClientZoho {
 public:
  RESTClientZoho() = delete;

  static constexpr const char* UNREADABLE = "the response data was not in valid JSON format";

  // Settings, copied in by `Configurator::init` and never written to any
  // output: the token, and the database's address (the setting
  // "zohoEndpointPrefix", ending in "/api/csv/qwd-master/view/").
  static inline std::string zohoAuthToken;
  static inline std::string endpointPrefix;
  static inline std::string endpointPostfix = "_csv?raw=true&scope=creatorapi";

  // The settings back to their values at process start.
  static void resetClassState();

  // `where`: a text selects the row whose staticID is that text; a record
  // selects rows by each of its fields ("name == value" joined by " && ").
  static platform::Promise<platform::Value> Get(std::string_view collectionName, const platform::Value& where = {});
  static platform::Promise<platform::Value> Post(std::string_view collectionName, const platform::Value& payload);
  static platform::Promise<platform::Value> Put(std::string_view collectionName, const platform::Value& payload,
                                                const platform::Value& where = {});
  static platform::Promise<platform::Value> Delete(std::string_view collectionName, const platform::Value& where = {});

 private:
  static std::string getApiPath(std::string_view collectionName);
  static platform::Promise<platform::Value> call(platform::HttpRequest::Method method, std::string_view name,
                                                 const platform::Value& payload, const platform::Value& where);
};

}  // namespace qwd
